/*
 * Parses a page of identity checks in three layers: the response reads its payload, the payload
 * its rows, and a row its own fields. Each layer makes its own reader and returns nothing unless
 * that reader is ok. There is no way back to JSON.
 */
#include "id_verification_activity_list_response.h"

#include "data/model/json_field_reader.h"

std::optional<IdVerificationActivityData>
IdVerificationActivityData::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    IdVerificationActivityData d;
    d.noRef = r.text("noRef");
    d.noKtp = r.text("noKtp");
    d.namaLengkap = r.text("namaLengkap");
    d.tglLahir = r.text("tglLahir");
    d.waktuPengajuan = r.text("waktuPengajuan");
    d.status = static_cast<int>(r.integer("status"));
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<IdVerificationActivityListResponse::Payload>
IdVerificationActivityListResponse::Payload::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Payload d;
    // The page numbers are read but not kept; the calls put the two fields before the reader ahead
    // of the ok() test.
    r.integer("page");
    r.integer("pageSize");
    d.total = static_cast<int>(r.integer("total"));
    std::optional<QList<IdVerificationActivityData>> rows =
        r.list<IdVerificationActivityData>("data", true);
    // Must stay ahead of *rows, since dereferencing an empty optional is undefined behaviour.
    if (!r.ok())
        return std::nullopt;
    d.data = std::move(*rows);
    return d;
}

std::optional<IdVerificationActivityListResponse>
IdVerificationActivityListResponse::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    IdVerificationActivityListResponse d;
    r.text("status");
    r.text("message");
    d.payload = r.model<Payload>("payload", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}

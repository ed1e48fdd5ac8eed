/*
 * Decodes one page of tax-id checks from the outside in: the envelope reads its payload, and the
 * payload reads its rows. Each level tests its reader once after the last read, so one bad row
 * leaves no page rather than a shorter one.
 */
#include "npwp_activity_list_response.h"

#include "data/model/json_field_reader.h"

std::optional<NpwpActivityData> NpwpActivityData::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    NpwpActivityData d;
    d.noRef = r.text("noRef");
    d.noIdentitas = r.text("noIdentitas");
    d.jenisIdentitas = r.text("jenisIdentitas");
    d.namaNasabah = r.text("namaNasabah");
    d.waktuPengajuan = r.text("waktuPengajuan");
    // Any integer is accepted and narrowed to int; a code other than 1 or 2 is not an error at
    // this point.
    d.status = static_cast<int>(r.integer("status"));
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<NpwpActivityPayload> NpwpActivityPayload::fromJson(const QJsonObject &json,
                                                                 QString *error)
{
    JsonFieldReader r(json, error);
    NpwpActivityPayload d;
    // Read only so that a malformed value fails the page; neither number is kept.
    r.integer("page");
    r.integer("pageSize");
    d.total = static_cast<int>(r.integer("total"));
    std::optional<QList<NpwpActivityData>> rows = r.list<NpwpActivityData>("data", true);
    if (!r.ok())
        return std::nullopt;
    // The list is required, so rows holds a value once r.ok() has passed; dereferencing it before
    // that test could hit an empty optional.
    d.data = std::move(*rows);
    return d;
}

std::optional<NpwpActivityListResponse> NpwpActivityListResponse::fromJson(const QJsonObject &json,
                                                                           QString *error)
{
    JsonFieldReader r(json, error);
    NpwpActivityListResponse d;
    d.status = r.text("status");
    d.message = r.text("message");
    d.payload = r.model<NpwpActivityPayload>("payload", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}

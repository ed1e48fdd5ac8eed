/*
 * Turns the JSON reply about one tax-id check into typed structs, the outer reply handing its
 * "data" object to the payload's own fromJson.
 */
#include "npwp_detail_response.h"

#include "data/model/json_field_reader.h"

std::optional<NpwpDetailPayload> NpwpDetailPayload::fromJson(const QJsonObject &json,
                                                             QString *error)
{
    JsonFieldReader r(json, error);
    NpwpDetailPayload d;
    d.verificationId = r.optText("verificationId");
    d.userName = r.optText("userName");
    d.verificationType = r.optText("verificationType");
    d.verificationStatus = r.optText("verificationStatus");
    d.nomorNpwp = r.optText("nomorNpwp");
    d.nomorKtp = r.optText("nomorKtp");
    d.namaLengkap = r.optText("namaLengkap");
    d.alamat = r.optText("alamat");
    d.statusWp = r.optText("statusWp");
    d.statusSpt = r.optText("statusSpt");
    d.referenceId = r.optText("referenceId");
    d.createdAt = r.optText("createdAt");
    // One test after the reads is enough, because the reader remembers a failure; a half-filled
    // payload is never returned.
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<NpwpDetailResponse> NpwpDetailResponse::fromJson(const QJsonObject &json,
                                                               QString *error)
{
    JsonFieldReader r(json, error);
    NpwpDetailResponse d;
    d.status = r.text("status");
    d.message = r.optText("message");
    // The false makes "data" optional: a reply holding only "status" still parses and leaves data
    // empty.
    d.data = r.model<NpwpDetailPayload>("data", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}

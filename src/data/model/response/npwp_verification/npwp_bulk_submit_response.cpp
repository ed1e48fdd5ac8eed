/*
 * Decodes the reply to a bulk submission, whose payload carries the verification ids; a payload
 * without that list fails, while an envelope without a payload is accepted.
 */
#include "npwp_bulk_submit_response.h"

#include "data/model/json_field_reader.h"

std::optional<NpwpBulkSubmitPayload> NpwpBulkSubmitPayload::fromJson(const QJsonObject &json,
                                                                     QString *error)
{
    JsonFieldReader r(json, error);
    NpwpBulkSubmitPayload d;
    d.message = r.optText("message");
    const std::optional<QStringList> ids = r.optTextList("verificationIds");
    d.totalRecords = static_cast<int>(r.integer("totalRecords"));
    if (!r.ok())
        return std::nullopt;
    // optTextList may return nothing without failing the reader, so the missing list is reported
    // here, after r.ok() has let any reader error through first. The test is for presence, not
    // length. error defaults to null, hence the guard before writing to it.
    if (!ids) {
        if (error)
            *error = QStringLiteral("verificationIds is missing");
        return std::nullopt;
    }
    d.verificationIds = *ids;
    return d;
}

std::optional<NpwpBulkSubmitResponse> NpwpBulkSubmitResponse::fromJson(const QJsonObject &json,
                                                                       QString *error)
{
    JsonFieldReader r(json, error);
    NpwpBulkSubmitResponse d;
    d.status = r.text("status");
    d.message = r.optText("message");
    d.payload = r.model<NpwpBulkSubmitPayload>("payload", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}

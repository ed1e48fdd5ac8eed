/*
 * Decodes the results of a bulk submission; each entry of "results" goes through the same
 * NpwpDetailPayload that the single check's header provides.
 */
#include "npwp_bulk_detail_response.h"

#include "data/model/json_field_reader.h"

std::optional<NpwpBulkDetailPayload> NpwpBulkDetailPayload::fromJson(const QJsonObject &json,
                                                                     QString *error)
{
    JsonFieldReader r(json, error);
    NpwpBulkDetailPayload d;
    d.submittedBy = r.text("submittedBy");
    d.submissionTime = r.text("submissionTime");
    // Taken as sent and not compared with the number of results, so the two may differ.
    d.totalSubmitted = static_cast<int>(r.integer("totalSubmitted"));
    std::optional<QList<NpwpDetailPayload>> results = r.list<NpwpDetailPayload>("results", true);
    if (!r.ok())
        return std::nullopt;
    // Must stay below the r.ok() test: only then is the required list sure to be there. Moving it
    // out avoids copying the entries.
    d.results = std::move(*results);
    return d;
}

std::optional<NpwpBulkDetailResponse> NpwpBulkDetailResponse::fromJson(const QJsonObject &json,
                                                                       QString *error)
{
    JsonFieldReader r(json, error);
    NpwpBulkDetailResponse d;
    d.status = r.text("status");
    d.message = r.optText("message");
    d.data = r.model<NpwpBulkDetailPayload>("data", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}

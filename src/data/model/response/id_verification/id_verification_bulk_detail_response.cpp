/*
 * Reads and writes the result of one bulk submission. The outer response holds the payload, and
 * the payload holds a list of the same IdVerificationDetailPayloadData records that the single
 * check returns, so their parsing and writing stay in one place. Each fromJson reads all its
 * fields first and asks its reader for the verdict once.
 */
#include "id_verification_bulk_detail_response.h"

#include "data/model/json_field_reader.h"

using JsonFields::modelList;
using JsonFields::modelOrNull;
using JsonFields::orNull;

std::optional<IdVerificationBulkDetailPayload>
IdVerificationBulkDetailPayload::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    IdVerificationBulkDetailPayload d;
    d.submittedBy = r.text("submittedBy");
    d.submissionTime = r.text("submissionTime");
    d.totalSubmitted = static_cast<int>(r.integer("totalSubmitted"));
    std::optional<QList<IdVerificationDetailPayloadData>> results =
        r.list<IdVerificationDetailPayloadData>("results", true);
    if (!r.ok())
        return std::nullopt;
    // The list is unwrapped and moved only after ok(), because *results on an empty optional is
    // undefined behaviour.
    d.results = std::move(*results);
    return d;
}

QJsonObject IdVerificationBulkDetailPayload::toJson() const
{
    return QJsonObject{{QStringLiteral("submittedBy"), submittedBy},
                       {QStringLiteral("submissionTime"), submissionTime},
                       {QStringLiteral("totalSubmitted"), totalSubmitted},
                       {QStringLiteral("results"), modelList(results)}};
}

std::optional<IdVerificationBulkDetailResponse>
IdVerificationBulkDetailResponse::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    IdVerificationBulkDetailResponse d;
    d.status = r.text("status");
    d.message = r.optText("message");
    // The payload stays optional, so callers must test it before use even when parsing succeeded.
    d.payload = r.model<IdVerificationBulkDetailPayload>("payload", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject IdVerificationBulkDetailResponse::toJson() const
{
    // An unset message or payload goes through a null helper, while status is a plain text and is
    // written directly.
    return QJsonObject{{QStringLiteral("status"), status},
                       {QStringLiteral("message"), orNull(message)},
                       {QStringLiteral("payload"), modelOrNull(payload)}};
}

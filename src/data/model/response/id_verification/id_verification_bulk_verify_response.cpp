/*
 * Reads and writes the answer to a bulk upload. Both payload fields are optional and keep "not
 * given" apart from zero or an empty list, in both directions, while the outer status and message
 * are plain texts.
 */
#include "id_verification_bulk_verify_response.h"

#include "data/model/json_field_reader.h"

#include <QJsonArray>

using JsonFields::modelOrNull;

std::optional<IdVerificationBulkVerifyPayload>
IdVerificationBulkVerifyPayload::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    IdVerificationBulkVerifyPayload d;
    // Tests whether a number is present, not whether it is non-zero: a total of 0 is stored as 0,
    // and only an absent one leaves the field unset.
    if (const std::optional<qint64> total = r.optInt("totalRecords"))
        d.totalRecords = static_cast<int>(*total);
    d.verificationIds = r.optTextList("verificationIds");
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject IdVerificationBulkVerifyPayload::toJson() const
{
    const QJsonValue total =
        totalRecords ? QJsonValue(*totalRecords) : QJsonValue(QJsonValue::Null);
    // An empty list is written as [] and an unset one as null.
    const QJsonValue ids = verificationIds
                               ? QJsonValue(QJsonArray::fromStringList(*verificationIds))
                               : QJsonValue(QJsonValue::Null);
    return QJsonObject{{QStringLiteral("totalRecords"), total},
                       {QStringLiteral("verificationIds"), ids}};
}

std::optional<IdVerificationBulkVerifyResponse>
IdVerificationBulkVerifyResponse::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    IdVerificationBulkVerifyResponse d;
    d.status = r.text("status");
    d.message = r.text("message");
    // A response may parse well and still have no payload.
    d.payload = r.model<IdVerificationBulkVerifyPayload>("payload", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject IdVerificationBulkVerifyResponse::toJson() const
{
    return QJsonObject{{QStringLiteral("status"), status},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("payload"), modelOrNull(payload)}};
}

/*
 * Reads and writes the result of one identity check, from the outer response through the checked
 * identity to the liveness record of its selfie. The identity record is also the row type of the
 * bulk results, so a key changed here changes both replies. Each fromJson reads all its fields and
 * then returns the full record or nothing; each toJson uses the same keys as its reader.
 */
#include "id_verification_detail_response.h"

#include "data/model/json_field_reader.h"

using JsonFields::modelOrNull;
using JsonFields::orNull;

namespace {

// Adds a bool overload beside the text one from JsonFields. Calls below see both, since this
// namespace is unnamed and the other name comes in by a using declaration, and the argument type
// picks: similarityStatus lands here, nik in the other.
QJsonValue orNull(const std::optional<bool> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

} // namespace

std::optional<IdVerificationDetailSelfieImageData>
IdVerificationDetailSelfieImageData::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    IdVerificationDetailSelfieImageData d;
    d.score = static_cast<int>(r.integer("score"));
    // This key is written with an underscore, unlike the camel-case keys of the enclosing record,
    // and toJson has to match it.
    d.isLive = r.boolean("is_live");
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject IdVerificationDetailSelfieImageData::toJson() const
{
    return QJsonObject{{QStringLiteral("score"), score}, {QStringLiteral("is_live"), isLive}};
}

std::optional<IdVerificationDetailPayloadData>
IdVerificationDetailPayloadData::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    IdVerificationDetailPayloadData d;
    d.verificationId = r.optText("verificationId");
    d.nik = r.optText("nik");
    // The three "is...Verified" flags are plain bools with no unset state, whereas
    // similarityStatus further down is read with optBool and can stay unset.
    d.isNikVerified = r.boolean("isNikVerified");
    d.name = r.optText("name");
    d.userName = r.optText("userName");
    d.isNameVerified = r.boolean("isNameVerified");
    d.dob = r.optText("dob");
    d.isBirthDateVerified = r.boolean("isBirthDateVerified");
    d.selfieImageUrl = r.optText("selfieImageUrl");
    d.selfieImageName = r.optText("selfieImageName");
    d.ktpImageUrl = r.optText("ktpImageUrl");
    d.similarityStatus = r.optBool("similarityStatus");
    // Parsed by the record's own fromJson; the field is optional, so a check can be held without a
    // liveness result.
    d.selfieImageLiveness =
        r.model<IdVerificationDetailSelfieImageData>("selfieImageLiveness", false);
    d.idVerificationStatus = r.optText("idVerificationStatus");
    d.verificationResult = r.optText("verificationResult");
    d.createdAt = r.optText("createdAt");
    d.updatedAt = r.optText("updatedAt");
    // One test covers the seventeen reads above, so a new field has to be read before it.
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject IdVerificationDetailPayloadData::toJson() const
{
    // Unset fields are written under their keys as null instead of being left out. A
    // similarityStatus of false gives false, an unset one gives null.
    return QJsonObject{{QStringLiteral("verificationId"), orNull(verificationId)},
                       {QStringLiteral("nik"), orNull(nik)},
                       {QStringLiteral("isNikVerified"), isNikVerified},
                       {QStringLiteral("name"), orNull(name)},
                       {QStringLiteral("userName"), orNull(userName)},
                       {QStringLiteral("isNameVerified"), isNameVerified},
                       {QStringLiteral("dob"), orNull(dob)},
                       {QStringLiteral("isBirthDateVerified"), isBirthDateVerified},
                       {QStringLiteral("selfieImageUrl"), orNull(selfieImageUrl)},
                       {QStringLiteral("selfieImageName"), orNull(selfieImageName)},
                       {QStringLiteral("ktpImageUrl"), orNull(ktpImageUrl)},
                       {QStringLiteral("similarityStatus"), orNull(similarityStatus)},
                       {QStringLiteral("selfieImageLiveness"), modelOrNull(selfieImageLiveness)},
                       {QStringLiteral("idVerificationStatus"), orNull(idVerificationStatus)},
                       {QStringLiteral("verificationResult"), orNull(verificationResult)},
                       {QStringLiteral("createdAt"), orNull(createdAt)},
                       {QStringLiteral("updatedAt"), orNull(updatedAt)}};
}

std::optional<IdVerificationDetailResponse>
IdVerificationDetailResponse::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    IdVerificationDetailResponse d;
    d.status = r.text("status");
    // Read as a plain text here, while the bulk detail response reads its message with optText, so
    // the two outer types are not interchangeable.
    d.message = r.text("message");
    d.payload = r.model<IdVerificationDetailPayloadData>("payload", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject IdVerificationDetailResponse::toJson() const
{
    // Status and message need no null handling because the struct holds them as plain texts.
    return QJsonObject{{QStringLiteral("status"), status},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("payload"), modelOrNull(payload)}};
}

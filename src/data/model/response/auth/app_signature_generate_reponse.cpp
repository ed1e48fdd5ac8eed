/*
 * Maps the credential answer to and from JSON, keeping absence through the round trip: a missing
 * or null field is read as nullopt and written back as null. The outer object decodes "data"
 * through Data::fromJson, and a wrong type at either level fails the whole answer.
 */
#include "app_signature_generate_reponse.h"

#include "data/model/json_field_reader.h"

using JsonFields::modelOrNull;
using JsonFields::orNull;

std::optional<AppSignatureGenerateReponse::Data>
AppSignatureGenerateReponse::Data::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Data d;
    d.signature = r.optText("signature");
    d.token = r.optText("token");
    d.appId = r.optText("appId");
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject AppSignatureGenerateReponse::Data::toJson() const
{
    // Absent values keep their keys, so an empty object read and written again has three nulls.
    return QJsonObject{{QStringLiteral("signature"), orNull(signature)},
                       {QStringLiteral("token"), orNull(token)},
                       {QStringLiteral("appId"), orNull(appId)}};
}

std::optional<AppSignatureGenerateReponse>
AppSignatureGenerateReponse::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    AppSignatureGenerateReponse d;
    d.responseCode = r.optText("responseCode");
    d.responseMessage = r.optText("responseMessage");
    // An absent and an invalid "data" both give nullopt here; only the invalid one fails r.
    d.data = r.model<Data>("data", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject AppSignatureGenerateReponse::toJson() const
{
    return QJsonObject{{QStringLiteral("responseCode"), orNull(responseCode)},
                       {QStringLiteral("responseMessage"), orNull(responseMessage)},
                       {QStringLiteral("data"), modelOrNull(data)}};
}

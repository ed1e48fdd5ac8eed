/*
 * Maps the bank list reply to MasterBankResponse and back, asking the reader once, after all the
 * fields, whether the result may be returned.
 */
#include "master_bank_response.h"

#include "data/model/json_field_reader.h"

std::optional<MasterBankResponse> MasterBankResponse::fromJson(const QJsonObject &json,
                                                               QString *error)
{
    JsonFieldReader r(json, error);
    MasterBankResponse d;
    // Without a list the payload becomes empty, so "no payload" and "no banks" look the same to
    // callers.
    d.payload = r.list<MasterBankDetail>("payload", false).value_or(QList<MasterBankDetail>());
    d.success = r.optBool("success");
    d.message = r.optText("message");
    // Returning d without this test would hand out half-read fields.
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject MasterBankResponse::toJson() const
{
    return QJsonObject{
        {QStringLiteral("payload"), JsonFields::modelList(payload)},
        {QStringLiteral("success"), success ? QJsonValue(*success) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("message"), JsonFields::orNull(message)}};
}

/*
 * Reads and writes the user block shared by the sign-in and refresh payloads. No field is
 * required, so an empty object reads as a User with nothing set, and callers must test a field
 * before using it.
 */
#include "user.h"

#include "data/model/json_field_reader.h"

using JsonFields::orNull;

std::optional<User> User::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    User d;
    d.userId = r.optText("userId");
    d.userName = r.optText("userName");
    d.bizId = r.optText("bizId");
    d.roleCode = r.optText("roleCode");
    d.bankCode = r.optText("bankCode");
    d.bizName = r.optText("bizName");
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject User::toJson() const
{
    // The order here does not reach the output: QJsonObject sorts its keys, from "bankCode" to
    // "userName".
    return QJsonObject{{QStringLiteral("userId"), orNull(userId)},
                       {QStringLiteral("userName"), orNull(userName)},
                       {QStringLiteral("bizId"), orNull(bizId)},
                       {QStringLiteral("roleCode"), orNull(roleCode)},
                       {QStringLiteral("bankCode"), orNull(bankCode)},
                       {QStringLiteral("bizName"), orNull(bizName)}};
}

/*
 * Converts the sign-out payload between JSON and its struct; a missing user id makes fromJson give
 * nullopt, not an empty id.
 */
#include "logout_response.h"

std::optional<LogoutResponseData> LogoutResponseData::fromJson(const QJsonObject &json,
                                                               QString *error)
{
    JsonFieldReader r(json, error);
    LogoutResponseData d;
    d.userId = r.text("userId");
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject LogoutResponseData::toJson() const
{
    return QJsonObject{{QStringLiteral("userId"), userId}};
}

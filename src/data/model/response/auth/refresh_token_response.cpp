/*
 * Reads and writes the token refresh payload, using the same app and user models as the sign-in.
 * Both tokens are required texts, so a reply with only one of them gives nullopt instead of a
 * half-renewed pair.
 */
#include "refresh_token_response.h"

std::optional<RefreshTokenResponseData> RefreshTokenResponseData::fromJson(const QJsonObject &json,
                                                                           QString *error)
{
    JsonFieldReader r(json, error);
    RefreshTokenResponseData d;
    d.accessToken = r.text("accessToken");
    d.refreshToken = r.text("refreshToken");
    // The empty list only completes the assignment; ok() below decides whether the struct is
    // returned.
    d.apps = r.list<AppsLoginResponseData>("apps", true).value_or(QList<AppsLoginResponseData>());
    d.user = r.model<User>("user", true).value_or(User());
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject RefreshTokenResponseData::toJson() const
{
    return QJsonObject{{QStringLiteral("accessToken"), accessToken},
                       {QStringLiteral("refreshToken"), refreshToken},
                       {QStringLiteral("apps"), JsonFields::modelList(apps)},
                       {QStringLiteral("user"), user.toJson()}};
}

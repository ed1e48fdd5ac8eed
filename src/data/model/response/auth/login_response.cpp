/*
 * Reads and writes the sign-in payload: LoginResponseData leaves the apps, the user and the
 * version gate to their own models and handles the tokens itself. JsonFieldReader and the
 * JsonFields helpers come in through login_response.h. Both readers test ok() once, after the last
 * field, so a half-filled value is not returned.
 */
#include "login_response.h"

using JsonFields::modelList;
using JsonFields::orNull;

std::optional<AppFeVersion> AppFeVersion::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    AppFeVersion d;
    d.appName = r.optText("appName");
    d.versionCode = r.optText("versionCode");
    d.accessible = r.boolean("accessible");
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject AppFeVersion::toJson() const
{
    return QJsonObject{{QStringLiteral("appName"), orNull(appName)},
                       {QStringLiteral("versionCode"), orNull(versionCode)},
                       {QStringLiteral("accessible"), accessible}};
}

std::optional<LoginResponseData> LoginResponseData::fromJson(const QJsonObject &json,
                                                             QString *error)
{
    JsonFieldReader r(json, error);
    LoginResponseData d;
    d.accessToken = r.text("accessToken");
    d.refreshToken = r.text("refreshToken");
    // The apps, user and version members are not optionals, so value_or supplies an empty value
    // when a read yields none. That filler leaves the function only if ok() holds.
    d.apps = r.list<AppsLoginResponseData>("apps", true).value_or(QList<AppsLoginResponseData>());
    d.user = r.model<User>("user", true).value_or(User());
    d.appFeVersion = r.model<AppFeVersion>("appFeVersion", true).value_or(AppFeVersion());
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject LoginResponseData::toJson() const
{
    return QJsonObject{{QStringLiteral("accessToken"), accessToken},
                       {QStringLiteral("refreshToken"), refreshToken},
                       {QStringLiteral("apps"), modelList(apps)},
                       {QStringLiteral("user"), user.toJson()},
                       {QStringLiteral("appFeVersion"), appFeVersion.toJson()}};
}

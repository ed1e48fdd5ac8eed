#pragma once

#include "data/model/response/auth/apps_login_response_data.h"
#include "data/model/response/auth/user.h"
#include "data/model/response/main_backend_response.h"

#include <QList>

// Whether this client's version may be used; false shows the app-not-accessible popup.
struct AppFeVersion
{
    std::optional<QString> appName;
    std::optional<QString> versionCode;
    bool accessible = false;

    static std::optional<AppFeVersion> fromJson(const QJsonObject &json, QString *error = nullptr);
    QJsonObject toJson() const;
};

// The payload of a successful sign-in.
struct LoginResponseData
{
    QString accessToken;
    QString refreshToken;
    QList<AppsLoginResponseData> apps;
    User user;
    AppFeVersion appFeVersion;

    static std::optional<LoginResponseData> fromJson(const QJsonObject &json,
                                                     QString *error = nullptr);
    QJsonObject toJson() const;
};

using LoginResponse = MainBackendResponse<LoginResponseData>;

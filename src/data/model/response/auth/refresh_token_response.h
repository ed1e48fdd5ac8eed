#pragma once

#include "data/model/response/auth/apps_login_response_data.h"
#include "data/model/response/auth/user.h"
#include "data/model/response/main_backend_response.h"

#include <QList>

// The payload of a successful token refresh: the sign-in payload without the version gate.
struct RefreshTokenResponseData
{
    QString accessToken;
    QString refreshToken;
    QList<AppsLoginResponseData> apps;
    User user;

    static std::optional<RefreshTokenResponseData> fromJson(const QJsonObject &json,
                                                            QString *error = nullptr);
    QJsonObject toJson() const;
};

using RefreshTokenResponse = MainBackendResponse<RefreshTokenResponseData>;

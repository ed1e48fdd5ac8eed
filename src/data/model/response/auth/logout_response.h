/*
 * Describes the sign-out reply as the shared main-backend envelope around a payload that holds
 * just the user's id.
 */
#pragma once

#include "data/model/response/main_backend_response.h"

struct LogoutResponseData
{
    QString userId;

    static std::optional<LogoutResponseData> fromJson(const QJsonObject &json,
                                                      QString *error = nullptr);
    QJsonObject toJson() const;
};

// "200004003" means the sign-out was done.
using LogoutResponse = MainBackendResponse<LogoutResponseData>;

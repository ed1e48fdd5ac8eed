#pragma once

#include "data/model/response/main_backend_response.h"

struct ForgotPasswordResponseData
{
    QString email;

    static std::optional<ForgotPasswordResponseData> fromJson(const QJsonObject &json,
                                                              QString *error = nullptr);
    QJsonObject toJson() const;
};

// A "responseCode" holding "404" means that no account has the e-mail.
using ForgotPasswordResponse = MainBackendResponse<ForgotPasswordResponseData>;

/*
 * Converts the forgot-password payload between JSON and its struct; the e-mail is a required text,
 * so without it fromJson gives nullopt.
 */
#include "forgot_password_response.h"

std::optional<ForgotPasswordResponseData>
ForgotPasswordResponseData::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    ForgotPasswordResponseData d;
    d.email = r.text("email");
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject ForgotPasswordResponseData::toJson() const
{
    return QJsonObject{{QStringLiteral("email"), email}};
}

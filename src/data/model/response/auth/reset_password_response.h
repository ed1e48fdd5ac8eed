#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

/*
 * The reply to a password reset. Outcomes are compared whole: "200004004"
 * done, "401004004" wrong code, "422004004" the new password breaks the rule.
 * The backend may echo the request's fields under "context"."body".
 */
struct ResetPasswordResponse
{
    struct Body
    {
        std::optional<QString> email;
        std::optional<QString> otp;
        std::optional<QString> password;
        std::optional<QString> passwordConfirm;

        static std::optional<Body> fromJson(const QJsonObject &json, QString *error = nullptr);
        QJsonObject toJson() const;
    };

    struct Context
    {
        std::optional<Body> body;

        static std::optional<Context> fromJson(const QJsonObject &json, QString *error = nullptr);
        QJsonObject toJson() const;
    };

    std::optional<QString> responseCode;
    std::optional<QString> responseCodeName;
    std::optional<QString> responseMessage;
    std::optional<Context> context;

    static std::optional<ResetPasswordResponse> fromJson(const QJsonObject &json,
                                                         QString *error = nullptr);
    QJsonObject toJson() const;
};

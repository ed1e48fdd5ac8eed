/*
 * Reads and writes the password reset reply, which nests three levels deep: the envelope holds a
 * Context, and that holds a Body. Reading goes down through r.model and writing through
 * modelOrNull, one level at a time. No field is required at any level, so an empty object reads as
 * a response with nothing set, and callers must allow for a missing responseCode.
 */
#include "reset_password_response.h"

#include "data/model/json_field_reader.h"

using JsonFields::modelOrNull;
using JsonFields::orNull;

std::optional<ResetPasswordResponse::Body>
ResetPasswordResponse::Body::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Body d;
    d.email = r.optText("email");
    d.otp = r.optText("otp");
    d.password = r.optText("password");
    d.passwordConfirm = r.optText("passwordConfirm");
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject ResetPasswordResponse::Body::toJson() const
{
    return QJsonObject{{QStringLiteral("email"), orNull(email)},
                       {QStringLiteral("otp"), orNull(otp)},
                       {QStringLiteral("password"), orNull(password)},
                       {QStringLiteral("passwordConfirm"), orNull(passwordConfirm)}};
}

std::optional<ResetPasswordResponse::Context>
ResetPasswordResponse::Context::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Context d;
    // The false goes with an optional member: a context without "body" is accepted and leaves the
    // member empty.
    d.body = r.model<Body>("body", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject ResetPasswordResponse::Context::toJson() const
{
    return QJsonObject{{QStringLiteral("body"), modelOrNull(body)}};
}

std::optional<ResetPasswordResponse> ResetPasswordResponse::fromJson(const QJsonObject &json,
                                                                     QString *error)
{
    JsonFieldReader r(json, error);
    ResetPasswordResponse d;
    d.responseCode = r.optText("responseCode");
    d.responseCodeName = r.optText("responseCodeName");
    d.responseMessage = r.optText("responseMessage");
    d.context = r.model<Context>("context", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject ResetPasswordResponse::toJson() const
{
    // QJsonObject sorts its keys, so "context" comes first in the written text although it is
    // listed last here.
    return QJsonObject{{QStringLiteral("responseCode"), orNull(responseCode)},
                       {QStringLiteral("responseCodeName"), orNull(responseCodeName)},
                       {QStringLiteral("responseMessage"), orNull(responseMessage)},
                       {QStringLiteral("context"), modelOrNull(context)}};
}

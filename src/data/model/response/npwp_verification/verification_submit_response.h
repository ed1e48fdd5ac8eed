/*
 * Declares the typed answer to one submitted check, an outer status and message around an optional
 * payload.
 */
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

struct VerificationSubmitPayload
{
    QString verificationId; // the new check

    static std::optional<VerificationSubmitPayload> fromJson(const QJsonObject &json,
                                                             QString *error = nullptr);
};

// The answer to one tax-id check sent.
struct VerificationSubmitResponse
{
    QString status;
    std::optional<QString> message;
    // Empty when the answer has no payload, so test it before reading verificationId.
    std::optional<VerificationSubmitPayload> payload;

    static std::optional<VerificationSubmitResponse> fromJson(const QJsonObject &json,
                                                              QString *error = nullptr);
};

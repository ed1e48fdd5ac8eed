#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

struct IdVerificationVerifyPayloadData
{
    std::optional<QString> id; // the verification id of the finished check

    static std::optional<IdVerificationVerifyPayloadData> fromJson(const QJsonObject &json,
                                                                   QString *error = nullptr);
};

// The answer to one verification; a refused one comes without payload.
struct IdVerificationVerifyResponse
{
    std::optional<IdVerificationVerifyPayloadData> payload;

    static std::optional<IdVerificationVerifyResponse> fromJson(const QJsonObject &json,
                                                                QString *error = nullptr);
};

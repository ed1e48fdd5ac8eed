#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The answer to a new user's registration; the caller reads responseCode.
struct RegisterCmsUserResponse
{
    struct Payload
    {
        QString userId;

        static std::optional<Payload> fromJson(const QJsonObject &json, QString *error = nullptr);
    };

    QString responseCode;
    QString responseMessage;
    std::optional<Payload> data;

    static std::optional<RegisterCmsUserResponse> fromJson(const QJsonObject &json,
                                                           QString *error = nullptr);
};

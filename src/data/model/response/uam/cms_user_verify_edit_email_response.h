#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The answer to a change of a user's e-mail; the caller shows responseMessage.
struct CmsUserVerifyEditEmailResponse
{
    struct Payload
    {
        std::optional<QString> userId;

        static std::optional<Payload> fromJson(const QJsonObject &json, QString *error = nullptr);
    };

    QString responseCode;
    QString responseMessage;
    std::optional<Payload> data;

    static std::optional<CmsUserVerifyEditEmailResponse> fromJson(const QJsonObject &json,
                                                                  QString *error = nullptr);
};

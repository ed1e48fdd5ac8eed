#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The answer to a change of a user's status; data must be there (the change is done
// when its userId is not empty).
struct UpdateCmsUserStatusResponse
{
    struct Payload
    {
        QString userId;

        static std::optional<Payload> fromJson(const QJsonObject &json, QString *error = nullptr);
    };

    QString responseCode;
    QString responseMessage;
    std::optional<Payload> data;

    static std::optional<UpdateCmsUserStatusResponse> fromJson(const QJsonObject &json,
                                                               QString *error = nullptr);
};

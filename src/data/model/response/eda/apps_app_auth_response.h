#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

/*
 * The partner's answer to the bank's sign-in: accepted when responseCode
 * starts with "200"; on refusal responseMessage is shown to the user.
 */
struct AppsAppAuthResponse
{
    struct Data
    {
        QString customerRefId;

        static std::optional<Data> fromJson(const QJsonObject &json, QString *error = nullptr);
    };

    QString responseCode;
    QString responseMessage;
    std::optional<Data> data;

    bool isAccepted() const { return responseCode.startsWith(QLatin1String("200")); }

    static std::optional<AppsAppAuthResponse> fromJson(const QJsonObject &json,
                                                       QString *error = nullptr);
};

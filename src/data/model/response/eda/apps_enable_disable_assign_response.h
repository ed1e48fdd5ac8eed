#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The answer to switching an app on or off for the bank; data present means accepted.
struct AppsEnableDisableAssignResponse
{
    struct Data
    {
        QString appId;
        QString bizId;

        static std::optional<Data> fromJson(const QJsonObject &json, QString *error = nullptr);
    };

    QString responseCode;
    QString responseMessage;
    std::optional<Data> data;

    static std::optional<AppsEnableDisableAssignResponse> fromJson(const QJsonObject &json,
                                                                   QString *error = nullptr);
};

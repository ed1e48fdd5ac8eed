/*
 * Holds the reply that describes one app: a code and a message around an optional Data with the
 * app.
 */
#pragma once

#include "data/model/response/eda/app_detail.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One app of the bank with its last connection.
struct AppsEnableDisableDetailResponse
{
    struct Data
    {
        // The "app" key is required inside a body, hence no optional here.
        AppEnableDisableDetail app;

        static std::optional<Data> fromJson(const QJsonObject &json, QString *error = nullptr);
    };

    QString responseCode;
    QString responseMessage;
    std::optional<Data> data;

    static std::optional<AppsEnableDisableDetailResponse> fromJson(const QJsonObject &json,
                                                                   QString *error = nullptr);
};

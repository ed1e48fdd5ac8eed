/*
 * Holds the reply that lists the bank's apps: a code and a message around an optional Data with
 * paging numbers and the list.
 */
#pragma once

#include "data/model/response/eda/app_detail.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The bank's marketplace apps, all in one page.
struct AppsEnableDisableListResponse
{
    struct Data
    {
        // The zeros are only starting values: the decoder requires all three numbers.
        qint64 page = 0;
        qint64 perPage = 0;
        qint64 total = 0;
        QList<AppDetail> app;

        static std::optional<Data> fromJson(const QJsonObject &json, QString *error = nullptr);
    };

    QString responseCode;
    QString responseMessage;
    std::optional<Data> data;

    static std::optional<AppsEnableDisableListResponse> fromJson(const QJsonObject &json,
                                                                 QString *error = nullptr);
};

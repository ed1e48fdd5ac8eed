/*
 * Holds the reply that lists an app's benefits: a code and a message around an optional Data with
 * the list, whose entries are made of optional fields.
 */
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One benefit of an app: a plain-text description and the address of an SVG icon.
struct AppBenefit
{
    std::optional<QString> appBenefitId;
    std::optional<QString> appId;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> imagePath;
    // Kept for the caller to use; decoding does not sort the list by it.
    std::optional<qint64> order;
    std::optional<QString> createdAt;
    std::optional<QString> modifiedAt;
    std::optional<QString> deletedAt;

    static std::optional<AppBenefit> fromJson(const QJsonObject &json, QString *error = nullptr);
};

struct AppsAppBenefitsListResponse
{
    struct Data
    {
        // Not optional, because the decoder requires the list. A missing body shows as an empty
        // data member instead.
        QList<AppBenefit> appBenefits;

        static std::optional<Data> fromJson(const QJsonObject &json, QString *error = nullptr);
    };

    // EdaEnvelope::read fills these three members by name.
    QString responseCode;
    QString responseMessage;
    std::optional<Data> data;

    static std::optional<AppsAppBenefitsListResponse> fromJson(const QJsonObject &json,
                                                               QString *error = nullptr);
};

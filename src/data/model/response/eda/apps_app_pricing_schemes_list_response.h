/*
 * Holds the reply that lists an app's pricing schemes: a code and a message around an optional
 * Data with the list, whose entries are made of optional fields.
 */
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One pricing scheme of an app; its description is HTML.
struct AppPricingScheme
{
    std::optional<QString> appPricingSchemeId;
    std::optional<QString> appId;
    std::optional<QString> title;
    std::optional<QString> description;
    // Kept for the caller to use; decoding does not sort by it.
    std::optional<qint64> order;
    std::optional<QString> createdAt;
    std::optional<QString> modifiedAt;
    std::optional<QString> deletedAt;

    static std::optional<AppPricingScheme> fromJson(const QJsonObject &json,
                                                    QString *error = nullptr);
};

struct AppsAppPricingSchemesListResponse
{
    struct Data
    {
        // Not optional, because the decoder requires the list inside a body.
        QList<AppPricingScheme> appPricingSchemes;

        static std::optional<Data> fromJson(const QJsonObject &json, QString *error = nullptr);
    };

    QString responseCode;
    QString responseMessage;
    // Empty when the reply carries no body, which alone does not make decoding fail.
    std::optional<Data> data;

    static std::optional<AppsAppPricingSchemesListResponse> fromJson(const QJsonObject &json,
                                                                     QString *error = nullptr);
};

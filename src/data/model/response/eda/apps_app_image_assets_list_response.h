#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One picture of an app (type "LOGO_LANDSCAPE" or "PREVIEW"), SVG or raster, kept in the
// server's order.
struct AppImageAsset
{
    std::optional<QString> appImageAssetId;
    std::optional<QString> appId;
    std::optional<QString> imagePath;
    std::optional<qint64> order;
    std::optional<QString> type;
    std::optional<QString> createdAt;
    std::optional<QString> modifiedAt;
    std::optional<QString> deletedAt;

    static std::optional<AppImageAsset> fromJson(const QJsonObject &json, QString *error = nullptr);
};

struct AppsAppImageAssetsListResponse
{
    struct Data
    {
        QList<AppImageAsset> appImageAssets; // "AppImageAssets", with a capital A

        static std::optional<Data> fromJson(const QJsonObject &json, QString *error = nullptr);
    };

    QString responseCode;
    QString responseMessage;
    std::optional<Data> data;

    static std::optional<AppsAppImageAssetsListResponse> fromJson(const QJsonObject &json,
                                                                  QString *error = nullptr);
};

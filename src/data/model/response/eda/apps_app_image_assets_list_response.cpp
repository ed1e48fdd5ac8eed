/*
 * Decodes the list of an app's pictures. The shared envelope reads the outer texts, Data reads the
 * list, and AppImageAsset reads an entry, whose keys may all be missing.
 */
#include "apps_app_image_assets_list_response.h"

#include "data/model/json_field_reader.h"
#include "data/model/response/eda/eda_envelope.h"

std::optional<AppImageAsset> AppImageAsset::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    AppImageAsset d;
    d.appImageAssetId = r.optText("appImageAssetId");
    d.appId = r.optText("appId");
    d.imagePath = r.optText("imagePath");
    d.order = r.optInt("order");
    // Kept as plain text, so an unfamiliar type does not refuse the entry here.
    d.type = r.optText("type");
    d.createdAt = r.optText("createdAt");
    d.modifiedAt = r.optText("modifiedAt");
    d.deletedAt = r.optText("deletedAt");
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<AppsAppImageAssetsListResponse::Data>
AppsAppImageAssetsListResponse::Data::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Data d;
    // JSON keys are case-sensitive, so the capital A must stay although the member starts with a
    // small one. The empty list is a filler; ok() decides below.
    d.appImageAssets =
        r.list<AppImageAsset>("AppImageAssets", true).value_or(QList<AppImageAsset>());
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<AppsAppImageAssetsListResponse>
AppsAppImageAssetsListResponse::fromJson(const QJsonObject &json, QString *error)
{
    return EdaEnvelope::read<AppsAppImageAssetsListResponse>(json, error);
}

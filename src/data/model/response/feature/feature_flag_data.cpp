/*
 * Converts a business's feature-flag record from and to JSON. The create, get-detail and update
 * replies share one reader, FeatureFlagData::read, whose withBiz switch tells whether the business
 * is looked for. Writing goes the other way and nests the business's own JSON when there is one.
 */
#include "feature_flag_data.h"

#include "data/model/json_field_reader.h"

using JsonFields::orNull;

std::optional<FeatureFlagBiz> FeatureFlagBiz::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    FeatureFlagBiz d;
    d.bizId = r.text("bizId");
    d.name = r.text("name");
    d.address = r.optText("address");
    d.province = r.optText("province");
    d.createdAt = r.text("createdAt");
    d.modifiedAt = r.text("modifiedAt");
    d.deletedAt = r.optText("deletedAt");
    d.bankCode = r.optText("bankCode");
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject FeatureFlagBiz::toJson() const
{
    // All eight keys are written whatever is set; the optional texts go through orNull instead of
    // being dropped.
    return QJsonObject{{QStringLiteral("bizId"), bizId},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("address"), orNull(address)},
                       {QStringLiteral("province"), orNull(province)},
                       {QStringLiteral("createdAt"), createdAt},
                       {QStringLiteral("modifiedAt"), modifiedAt},
                       {QStringLiteral("deletedAt"), orNull(deletedAt)},
                       {QStringLiteral("bankCode"), orNull(bankCode)}};
}

std::optional<FeatureFlagData>
FeatureFlagData::read(const QJsonObject &json, QString *error, bool withBiz)
{
    JsonFieldReader r(json, error);
    FeatureFlagData d;
    d.featureFlagId = r.text("featureFlagId");
    // The flags object is required. The empty object only fills the member, and ok() below refuses
    // the record.
    d.featureJson = r.object("featureJson", true).value_or(QJsonObject());
    d.createdAt = r.text("createdAt");
    d.modifiedAt = r.text("modifiedAt");
    // With withBiz false the "biz" key is not looked at, so biz stays empty and its content cannot
    // make the read fail.
    if (withBiz)
        d.biz = r.model<FeatureFlagBiz>("biz", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<FeatureFlagData> FeatureFlagData::fromJson(const QJsonObject &json, QString *error)
{
    return read(json, error, true);
}

QJsonObject FeatureFlagData::toJson() const
{
    QJsonObject json{{QStringLiteral("featureFlagId"), featureFlagId},
                     {QStringLiteral("featureJson"), featureJson},
                     {QStringLiteral("createdAt"), createdAt},
                     {QStringLiteral("modifiedAt"), modifiedAt}};
    // A missing business leaves the key out altogether, unlike the optional texts inside
    // FeatureFlagBiz, which keep their keys.
    if (biz)
        json.insert(QStringLiteral("biz"), biz->toJson());
    return json;
}

std::optional<UpdatedFeatureFlagData> UpdatedFeatureFlagData::fromJson(const QJsonObject &json,
                                                                       QString *error)
{
    const std::optional<FeatureFlagData> data = read(json, error, false);
    if (!data)
        return std::nullopt;
    UpdatedFeatureFlagData d;
    // read returns the base type, so its result is assigned to the base part of d. This fills the
    // whole record only as long as UpdatedFeatureFlagData adds no fields of its own.
    static_cast<FeatureFlagData &>(d) = *data;
    return d;
}

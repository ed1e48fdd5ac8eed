#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The business a feature-flag record belongs to.
struct FeatureFlagBiz
{
    QString bizId;
    QString name;
    std::optional<QString> address;
    std::optional<QString> province;
    QString createdAt;
    QString modifiedAt;
    std::optional<QString> deletedAt;
    std::optional<QString> bankCode;

    static std::optional<FeatureFlagBiz> fromJson(const QJsonObject &json,
                                                  QString *error = nullptr);
    QJsonObject toJson() const;
};

/*
 * A business's feature flags: one record whose featureJson maps flag names to
 * values. The get-detail and create replies also name the business.
 */
struct FeatureFlagData
{
    QString featureFlagId;
    QJsonObject featureJson;
    QString createdAt;
    QString modifiedAt;
    std::optional<FeatureFlagBiz> biz;

    static std::optional<FeatureFlagData> fromJson(const QJsonObject &json,
                                                   QString *error = nullptr);
    QJsonObject toJson() const;

protected:
    static std::optional<FeatureFlagData>
    read(const QJsonObject &json, QString *error, bool withBiz);
};

// The update reply's record, which carries no business.
struct UpdatedFeatureFlagData : FeatureFlagData
{
    static std::optional<UpdatedFeatureFlagData> fromJson(const QJsonObject &json,
                                                          QString *error = nullptr);
};

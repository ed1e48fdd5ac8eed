#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

/*
 * One of the business's apps as the sign-in and refresh replies list it, and as
 * the store keeps it. Every field may be null; the link type is derived from
 * which of them are present.
 */
struct AppsLoginResponseData
{
    std::optional<QString> code;
    std::optional<QString> appId;
    std::optional<QString> bizAppId;
    std::optional<QString> appUserId;

    // Fails (nullopt, with a reason) when a field holds something other than a
    // text or null.
    static std::optional<AppsLoginResponseData> fromJson(const QJsonObject &json,
                                                         QString *error = nullptr)
    {
        AppsLoginResponseData d;
        const auto field = [&](const char *name, std::optional<QString> &out) {
            const QJsonValue v = json.value(QLatin1String(name));
            if (v.isUndefined() || v.isNull())
                return true;
            if (!v.isString()) {
                if (error)
                    *error = QStringLiteral("field \"%1\" is not a text").arg(QLatin1String(name));
                return false;
            }
            out = v.toString();
            return true;
        };
        if (!field("code", d.code) || !field("appId", d.appId) || !field("bizAppId", d.bizAppId) ||
            !field("appUserId", d.appUserId))
            return std::nullopt;
        return d;
    }

    // Keys in the order "code", "appId", "bizAppId", "appUserId"; absent values are null.
    // (QJsonObject sorts its keys; writers that must keep this order use toJsonText.)
    QJsonObject toJson() const
    {
        const auto val = [](const std::optional<QString> &v) {
            return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
        };
        return QJsonObject{{QStringLiteral("code"), val(code)},
                           {QStringLiteral("appId"), val(appId)},
                           {QStringLiteral("bizAppId"), val(bizAppId)},
                           {QStringLiteral("appUserId"), val(appUserId)}};
    }

    // The entry as compact JSON text with its keys in the order above, as the store
    // keeps it.
    QString toJsonText() const
    {
        const auto val = [](const std::optional<QString> &v) {
            if (!v)
                return QStringLiteral("null");
            // A one-element array gives the string with JSON's own escaping.
            const QByteArray a = QJsonDocument(QJsonArray{*v}).toJson(QJsonDocument::Compact);
            return QString::fromUtf8(a.mid(1, a.size() - 2));
        };
        return QStringLiteral("{\"code\":%1,\"appId\":%2,\"bizAppId\":%3,\"appUserId\":%4}")
            .arg(val(code), val(appId), val(bizAppId), val(appUserId));
    }

    bool operator==(const AppsLoginResponseData &) const = default;
};

#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

/*
 * The main backend's answers about the bank's billed usage: the paged history
 * (one row per service and month) and the detail of one service in one month.
 *
 * The history is read strictly: every field must be there with its JSON type
 * (the amounts are texts, never numbers), or the whole answer is rejected. The
 * detail is read leniently: a missing member gives its default, and an
 * integer may come as a JSON number or as a text of digits.
 */

struct ServiceUsageHistory
{
    QString lastUpdated; // ISO 8601; its month is the row's period
    QString serviceName;
    QString serviceType;
    QString estimatedUsage;    // decimal number as text
    QString estimatedEachCost; // decimal number as text
    QString actualTotalCost;   // decimal number as text
    QString currency;
    QString usageUnit;

    static std::optional<ServiceUsageHistory> fromJson(const QJsonObject &json,
                                                       QString *error = nullptr);
    QJsonObject toJson() const;
    bool operator==(const ServiceUsageHistory &) const = default;
};

struct ServiceType
{
    QString type;
    QString name;

    static std::optional<ServiceType> fromJson(const QJsonObject &json, QString *error = nullptr);
    QJsonObject toJson() const;
    bool operator==(const ServiceType &) const = default;
};

struct ServiceUsageListData
{
    qint64 page = 0;
    qint64 perPage = 0;
    qint64 total = 0; // rows over all pages
    QList<ServiceUsageHistory> histories;
    QList<ServiceType> serviceList;

    static std::optional<ServiceUsageListData> fromJson(const QJsonObject &json,
                                                        QString *error = nullptr);
    QJsonObject toJson() const;
};

struct ServiceUsageListResponse
{
    QString responseCode;
    QString responseMessage;
    std::optional<ServiceUsageListData> data;

    static std::optional<ServiceUsageListResponse> fromJson(const QJsonObject &json,
                                                            QString *error = nullptr);
    QJsonObject toJson() const;
};

struct ServiceUsageHistoryDetail
{
    QString lastUpdated;
    qint64 estimatedUsage = 0;
    qint64 estimatedEachCost = 0;
    qint64 actualTotalCost = 0;

    static std::optional<ServiceUsageHistoryDetail> fromJson(const QJsonObject &json,
                                                             QString *error = nullptr);
    QJsonObject toJson() const;
    bool operator==(const ServiceUsageHistoryDetail &) const = default;
};

struct ServiceUsageDetailResponse
{
    QList<ServiceUsageHistoryDetail> historyDetails;
    qint64 page = 0;
    qint64 perPage = 0;
    qint64 total = 0;
    qint64 totalUsage = 0;
    qint64 totalPrice = 0;
    QString serviceName;
    QString serviceType;
    QString usageUnit;
    QString currency;

    static std::optional<ServiceUsageDetailResponse> fromJson(const QJsonObject &json,
                                                              QString *error = nullptr);
    QJsonObject toJson() const;
};

namespace ServiceUsageReading {

/*
 * An integer of the detail answer: a JSON number without a fractional part
 * (1500 and 1500.0 alike) or a text of decimal digits; anything else is 0.
 */
qint64 lenientInteger(const QJsonValue &value);

} // namespace ServiceUsageReading

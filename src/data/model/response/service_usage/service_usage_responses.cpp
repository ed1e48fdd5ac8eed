/*
 * Reads and writes the JSON of the usage history and of one service's usage detail, under two sets
 * of rules. The history types go through JsonFieldReader, which remembers a failure while the
 * fields are read, and okOrNothing turns that into nullopt at the end. The detail types read the
 * object directly through lenientText and lenientInteger, passing an ok flag along so that the
 * first error text survives. Each toJson uses the same keys as its fromJson, so a key changed in
 * one must change in the other.
 */
#include "service_usage_responses.h"

#include "data/model/json_field_reader.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace {

// Call this after the last read: a field read later could fail unnoticed. The value is taken by
// copy or move, so callers hand over their finished struct with std::move.
template<typename T>
std::optional<T> okOrNothing(const JsonFieldReader &reader, T value)
{
    if (!reader.ok())
        return std::nullopt;
    return value;
}

// A text of the lenient reader: absent or null is "", any other type fails.
QString lenientText(const QJsonObject &json, const char *key, QString *error, bool *ok)
{
    // The ok flag is only ever lowered here, so the caller starts it at true and may test it once
    // after several reads.
    const QJsonValue v = json.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isString()) {
        // The error is written only while ok is still true. If serviceName is 5 and currency is 7,
        // the text names serviceName, the first one read.
        if (*ok && error)
            *error = QStringLiteral("field \"%1\" is not a text").arg(QLatin1String(key));
        *ok = false;
        return {};
    }
    return v.toString();
}

} // namespace

// Never reports a failure, so a caller cannot tell a real 0 from a value that was refused. A
// missing member arrives as an undefined value and falls through to the last return.
qint64 ServiceUsageReading::lenientInteger(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // 2^63 is the first double beyond the range of qint64.
        constexpr double limit = 9223372036854775808.0;
        // The range is tested before the cast because converting a double outside qint64 is
        // undefined behaviour. 1500.0 passes and gives 1500; 12.5 differs from its truncated 12
        // and gives 0. Both bounds are exclusive.
        if (std::isfinite(number) && std::trunc(number) == number && number > -limit &&
            number < limit)
            return qint64(number);
        return 0;
    }
    if (value.isString()) {
        bool ok = false;
        // Base 10 is fixed, so "010" is 10 and "0x1F" is 0. A text with a fraction, such as
        // "12.5", or one too large for qint64 clears ok and also gives 0.
        const qint64 parsed = value.toString().toLongLong(&ok, 10);
        return ok ? parsed : 0;
    }
    return 0;
}

std::optional<ServiceUsageHistory> ServiceUsageHistory::fromJson(const QJsonObject &json,
                                                                 QString *error)
{
    JsonFieldReader reader(json, error);
    ServiceUsageHistory out;
    out.lastUpdated = reader.text("lastUpdated");
    out.serviceName = reader.text("serviceName");
    out.serviceType = reader.text("serviceType");
    out.estimatedUsage = reader.text("estimatedUsage");
    out.estimatedEachCost = reader.text("estimatedEachCost");
    out.actualTotalCost = reader.text("actualTotalCost");
    out.currency = reader.text("currency");
    out.usageUnit = reader.text("usageUnit");
    return okOrNothing(reader, std::move(out));
}

// The amounts go out as the texts that came in, so "12.50" keeps its last zero.
QJsonObject ServiceUsageHistory::toJson() const
{
    return {{QStringLiteral("lastUpdated"), lastUpdated},
            {QStringLiteral("serviceName"), serviceName},
            {QStringLiteral("serviceType"), serviceType},
            {QStringLiteral("estimatedUsage"), estimatedUsage},
            {QStringLiteral("estimatedEachCost"), estimatedEachCost},
            {QStringLiteral("actualTotalCost"), actualTotalCost},
            {QStringLiteral("currency"), currency},
            {QStringLiteral("usageUnit"), usageUnit}};
}

std::optional<ServiceType> ServiceType::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader reader(json, error);
    ServiceType out;
    out.type = reader.text("type");
    out.name = reader.text("name");
    return okOrNothing(reader, std::move(out));
}

QJsonObject ServiceType::toJson() const
{
    return {{QStringLiteral("type"), type}, {QStringLiteral("name"), name}};
}

std::optional<ServiceUsageListData> ServiceUsageListData::fromJson(const QJsonObject &json,
                                                                   QString *error)
{
    JsonFieldReader reader(json, error);
    ServiceUsageListData out;
    out.page = reader.integer("page");
    out.perPage = reader.integer("perPage");
    out.total = reader.integer("total");
    // Both lists are required, though they may be empty. The value_or fallback only gives the
    // struct something to hold after a failed read, and okOrNothing then discards it.
    out.histories =
        reader.list<ServiceUsageHistory>("histories", true).value_or(QList<ServiceUsageHistory>());
    out.serviceList = reader.list<ServiceType>("serviceList", true).value_or(QList<ServiceType>());
    return okOrNothing(reader, std::move(out));
}

QJsonObject ServiceUsageListData::toJson() const
{
    return {{QStringLiteral("page"), page},
            {QStringLiteral("perPage"), perPage},
            {QStringLiteral("total"), total},
            {QStringLiteral("histories"), JsonFields::modelList(histories)},
            {QStringLiteral("serviceList"), JsonFields::modelList(serviceList)}};
}

std::optional<ServiceUsageListResponse> ServiceUsageListResponse::fromJson(const QJsonObject &json,
                                                                           QString *error)
{
    JsonFieldReader reader(json, error);
    ServiceUsageListResponse out;
    out.responseCode = reader.text("responseCode");
    out.responseMessage = reader.text("responseMessage");
    // The member must be there: an object, or null for an answer without data.
    if (!json.contains(QLatin1String("data"))) {
        // A failure from the two reads above keeps its own message; the missing member is named
        // only when nothing failed before it.
        if (error && reader.ok())
            *error = QStringLiteral("field \"data\" is missing");
        return std::nullopt;
    }
    // With presence already settled, false lets a null through as empty data, while an object that
    // does not parse still fails the answer.
    out.data = reader.model<ServiceUsageListData>("data", false);
    return okOrNothing(reader, std::move(out));
}

// fromJson refuses an answer without the "data" key, so empty data has to be written as null and
// not left out.
QJsonObject ServiceUsageListResponse::toJson() const
{
    return {{QStringLiteral("responseCode"), responseCode},
            {QStringLiteral("responseMessage"), responseMessage},
            {QStringLiteral("data"), JsonFields::modelOrNull(data)}};
}

// Only a lastUpdated of a wrong type rejects the row. A null lastUpdated with an estimatedUsage of
// "12.5" is accepted as "" and 0.
std::optional<ServiceUsageHistoryDetail>
ServiceUsageHistoryDetail::fromJson(const QJsonObject &json, QString *error)
{
    using ServiceUsageReading::lenientInteger;
    bool ok = true;
    ServiceUsageHistoryDetail out;
    out.lastUpdated = lenientText(json, "lastUpdated", error, &ok);
    out.estimatedUsage = lenientInteger(json.value(QLatin1String("estimatedUsage")));
    out.estimatedEachCost = lenientInteger(json.value(QLatin1String("estimatedEachCost")));
    out.actualTotalCost = lenientInteger(json.value(QLatin1String("actualTotalCost")));
    if (!ok)
        return std::nullopt;
    return out;
}

// Amounts are written as JSON numbers even if they were read from texts: "1500" comes back out as
// 1500.
QJsonObject ServiceUsageHistoryDetail::toJson() const
{
    return {{QStringLiteral("lastUpdated"), lastUpdated},
            {QStringLiteral("estimatedUsage"), estimatedUsage},
            {QStringLiteral("estimatedEachCost"), estimatedEachCost},
            {QStringLiteral("actualTotalCost"), actualTotalCost}};
}

// Rows are read first and the first bad one rejects the answer. The totals are taken as sent and
// are not compared with the rows.
std::optional<ServiceUsageDetailResponse>
ServiceUsageDetailResponse::fromJson(const QJsonObject &json, QString *error)
{
    using ServiceUsageReading::lenientInteger;
    bool ok = true;
    ServiceUsageDetailResponse out;
    const QJsonValue rows = json.value(QLatin1String("historyDetails"));
    // A historyDetails that is absent, null or not an array counts as no rows and raises no error.
    if (rows.isArray()) {
        const QJsonArray array = rows.toArray();
        for (qsizetype i = 0; i < array.size() && ok; ++i) {
            // This default serves an entry that is no object; for an object, the row's fromJson
            // replaces it with its own reason.
            QString inner = QStringLiteral("is not an object");
            std::optional<ServiceUsageHistoryDetail> row;
            if (array.at(i).isObject())
                row = ServiceUsageHistoryDetail::fromJson(array.at(i).toObject(), &inner);
            if (!row) {
                // The index counts from 0, so a number as second entry gives: field
                // "historyDetails" entry 1 is not an object.
                if (error)
                    *error =
                        QStringLiteral("field \"historyDetails\" entry %1 %2").arg(i).arg(inner);
                ok = false;
                break;
            }
            out.historyDetails.append(*row);
        }
    }
    out.page = lenientInteger(json.value(QLatin1String("page")));
    out.perPage = lenientInteger(json.value(QLatin1String("perPage")));
    out.total = lenientInteger(json.value(QLatin1String("total")));
    out.totalUsage = lenientInteger(json.value(QLatin1String("totalUsage")));
    out.totalPrice = lenientInteger(json.value(QLatin1String("totalPrice")));
    // These reads also run after a bad row, but ok is then false, so they cannot overwrite the
    // row's error.
    out.serviceName = lenientText(json, "serviceName", error, &ok);
    out.serviceType = lenientText(json, "serviceType", error, &ok);
    out.usageUnit = lenientText(json, "usageUnit", error, &ok);
    out.currency = lenientText(json, "currency", error, &ok);
    if (!ok)
        return std::nullopt;
    return out;
}

// Field order here has no meaning, as QJsonObject looks members up by key.
QJsonObject ServiceUsageDetailResponse::toJson() const
{
    return {{QStringLiteral("historyDetails"), JsonFields::modelList(historyDetails)},
            {QStringLiteral("page"), page},
            {QStringLiteral("perPage"), perPage},
            {QStringLiteral("total"), total},
            {QStringLiteral("totalUsage"), totalUsage},
            {QStringLiteral("totalPrice"), totalPrice},
            {QStringLiteral("serviceName"), serviceName},
            {QStringLiteral("serviceType"), serviceType},
            {QStringLiteral("usageUnit"), usageUnit},
            {QStringLiteral("currency"), currency}};
}

/*
 * Reads one activity-log entry from JSON and writes it back. MainBackendResponse calls
 * LogUserActivityData::fromJson for its "data" member, and that in turn calls Payload::fromJson
 * for the states before and after the activity. The members are read as optional, so an absent one
 * leaves its field empty, while a failed read gives no entry at all.
 */
#include "log_user_activity_response.h"

using JsonFields::modelOrNull;
using JsonFields::orNull;

std::optional<LogUserActivityData::Payload>
LogUserActivityData::Payload::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Payload d;
    d.status = r.optText("status");
    d.lastLogin = r.optDateTime("lastLogin");
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject LogUserActivityData::Payload::toJson() const
{
    // lastLogin is written with milliseconds because plain Qt::ISODate would cut them off, and the
    // time would change when written and read again.
    return QJsonObject{{QStringLiteral("status"), orNull(status)},
                       {QStringLiteral("lastLogin"),
                        lastLogin ? QJsonValue(lastLogin->toString(Qt::ISODateWithMs))
                                  : QJsonValue(QJsonValue::Null)}};
}

std::optional<LogUserActivityData> LogUserActivityData::fromJson(const QJsonObject &json,
                                                                 QString *error)
{
    JsonFieldReader r(json, error);
    LogUserActivityData d;
    d.collection = r.optText("collection");
    d.executionId = r.optText("execution_id");
    // Kept as text and not parsed, unlike lastLogin; code that needs a point in time here must
    // parse it first.
    d.dateExecution = r.optText("date_execution");
    d.createdAt = r.optText("created_at");
    d.eventType = r.optText("event_type");
    // Either state may be missing on its own, so an entry can hold one, both or neither.
    d.payloadAfter = r.model<Payload>("payload_after", false);
    d.payloadBefore = r.model<Payload>("payload_before", false);
    d.userId = r.optText("user_id");
    d.userName = r.optText("user_name");
    if (!r.ok())
        return std::nullopt;
    return d;
}

QJsonObject LogUserActivityData::toJson() const
{
    return QJsonObject{{QStringLiteral("collection"), orNull(collection)},
                       {QStringLiteral("execution_id"), orNull(executionId)},
                       {QStringLiteral("date_execution"), orNull(dateExecution)},
                       {QStringLiteral("created_at"), orNull(createdAt)},
                       {QStringLiteral("event_type"), orNull(eventType)},
                       {QStringLiteral("payload_after"), modelOrNull(payloadAfter)},
                       {QStringLiteral("payload_before"), modelOrNull(payloadBefore)},
                       {QStringLiteral("user_id"), orNull(userId)},
                       {QStringLiteral("user_name"), orNull(userName)}};
}

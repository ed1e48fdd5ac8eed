#pragma once

#include "data/model/response/main_backend_response.h"

#include <QDateTime>

// One activity-log entry as the main backend recorded it. No caller reads it yet.
struct LogUserActivityData
{
    // The state before or after the activity, as far as the log keeps it.
    struct Payload
    {
        std::optional<QString> status;
        std::optional<QDateTime> lastLogin; // ISO 8601 in the reply

        static std::optional<Payload> fromJson(const QJsonObject &json, QString *error = nullptr);
        QJsonObject toJson() const;
    };

    std::optional<QString> collection;
    std::optional<QString> executionId;   // "execution_id"
    std::optional<QString> dateExecution; // "date_execution"
    std::optional<QString> createdAt;     // "created_at"
    std::optional<QString> eventType;     // "event_type"
    std::optional<Payload> payloadAfter;  // "payload_after"
    std::optional<Payload> payloadBefore; // "payload_before"
    std::optional<QString> userId;        // "user_id"
    std::optional<QString> userName;      // "user_name"

    static std::optional<LogUserActivityData> fromJson(const QJsonObject &json,
                                                       QString *error = nullptr);
    QJsonObject toJson() const;
};

using LogUserActivityResponse = MainBackendResponse<LogUserActivityData>;

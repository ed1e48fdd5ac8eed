#pragma once

#include "utils/ordered_json_object.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QNetworkAccessManager;

/*
 * Sends analytics events and user properties to the analytics service's public
 * ingestion API ("/track" and "/engage" under the host setting
 * MIXPANEL_API_HOST). One instance for the run.
 *
 * Nothing is sent before init() and before a user was identified with
 * setUserId(): such events are dropped, not queued. There is no batching and no
 * retry; a refused request is only reported to the debug console, and no
 * failure reaches the user. The user id is never cleared: after sign-out,
 * events carry the last one until the next sign-in.
 */
class AppAnalyticsService
{
public:
    static AppAnalyticsService &instance();

    // The start-up passes the project token (an empty one still initialises).
    QCoro::Task<> init(QString token);
    // Remembers the user and sends "User Identified"; ignored before init().
    QCoro::Task<> setUserId(QString userId);
    // The properties replace the user's stored ones ("$set").
    QCoro::Task<> setUserProperties(OrderedJsonObject properties);
    // The event's properties start with "token" and "distinct_id" (a caller's
    // own value of either replaces them), then the caller's in their order.
    QCoro::Task<> trackEvent(QString eventName, OrderedJsonObject properties = {});

    // Back to the state at start (tests).
    void resetForTests();
    // The events and updates sent and not yet answered or failed: a test
    // waits for none before it forgets what the server has received.
    int requestsInFlight() const { return m_inFlight; }

private:
    AppAnalyticsService();
    ~AppAnalyticsService();

    QCoro::Task<> post(QString path, QByteArray body, QString failureHeading);

    std::unique_ptr<QNetworkAccessManager> m_network;
    QString m_token;
    std::optional<QString> m_userId;
    bool m_initialized = false;
    int m_inFlight = 0;
};

/*
 * Sends one event to analytics and then to the activity log, and builds the property values that
 * go with it. The two sends run in sequence, so the log entry is written only after the analytics
 * call has finished.
 */
#include "ktp_event_recorder.h"

#include "data/api/repository/log_user_activity_repository.h"
#include "system/services/app_local_storage.h"
#include "system/services/mixpanel_helper.h"
#include "utils/app_clock.h"

namespace KtpEventRecorder {

QString orNa(const std::optional<QString> &value)
{
    // Only a missing value is replaced; a stored empty string is returned as it is.
    return value.value_or(QStringLiteral("N/A"));
}

OrderedJsonObject userProperties(const AppLocalStorage &store)
{
    OrderedJsonObject properties;
    properties.insert(QStringLiteral("Nama BPR"), orNa(store.getBizName()))
        .insert(QStringLiteral("Email"), orNa(store.getUserEmail()))
        .insert(QStringLiteral("Nama Lengkap"), orNa(store.getUserName()));
    return properties;
}

QString localTimestamp()
{
    const QDateTime now = AppClock::now().toLocalTime();
    // The clock gives milliseconds, and the three zeros are literal padding to six digits: 42 ms
    // is written as ".042000".
    return now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000"));
}

QCoro::Task<> record(QString eventName, QString pageName, OrderedJsonObject properties)
{
    co_await MixpanelHelper::trackUserEvent(eventName, properties, pageName);
    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    // With no stored business id the path becomes "activity_record.N/A.activity".
    const std::optional<QString> collection =
        QStringLiteral("activity_record.") + orNa(store->getBizId()) + QStringLiteral(".activity");
    const OrderedJsonObject before;
    const QString userId = orNa(store->getUserId());
    const QString userName = orNa(store->getUserName());
    LogUserActivityRepository repository;
    co_await repository.logUserActivity(
        collection, eventName, properties, before, userId, userName);
}

} // namespace KtpEventRecorder

/*
 * Assembles analytics events and hands them to AppAnalyticsService. trackMenuAccess() supplies a
 * fixed event name and page to trackUserEvent(), which starts from standardProperties(), adds the
 * page and merges the caller's properties last. Awaiting either method covers gathering the
 * properties, not the outcome of the request.
 */
#include "mixpanel_helper.h"

#include "system/services/app_analytics_service.h"
#include "system/services/app_local_storage.h"

#include <QSysInfo>

namespace {

const QString kNotAvailable = QStringLiteral("N/A");

} // namespace

QString MixpanelHelper::operatingSystem()
{
#if defined(Q_OS_WIN)
    const QString family = QStringLiteral("windows");
#elif defined(Q_OS_LINUX)
    const QString family = QStringLiteral("linux");
#elif defined(Q_OS_MACOS)
    const QString family = QStringLiteral("macos");
#else
    // On a system not listed above, the kernel type found at run time serves as the family.
    const QString family = QSysInfo::kernelType();
#endif
    return family + QStringLiteral(" (") + QSysInfo::prettyProductName() + QLatin1Char(')');
}

QCoro::Task<OrderedJsonObject> MixpanelHelper::standardProperties()
{
    // The store is asked again for each event, so a change of user between two events shows in the
    // second.
    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    co_return OrderedJsonObject{
        {QStringLiteral("userId"), store->getUserId().value_or(kNotAvailable)},
        {QStringLiteral("userName"), store->getUserName().value_or(kNotAvailable)},
        {QStringLiteral("email"), store->getUserEmail().value_or(kNotAvailable)},
        {QStringLiteral("bizId"), store->getBizId().value_or(kNotAvailable)},
        {QStringLiteral("bizName"), store->getBizName().value_or(kNotAvailable)},
        {QStringLiteral("roleCode"), store->getRoleCode().value_or(kNotAvailable)},
        {QStringLiteral("deviceType"), QStringLiteral("Desktop")},
        {QStringLiteral("operatingSystem"), operatingSystem()},
        {QStringLiteral("geoId"), kNotAvailable}};
}

QCoro::Task<>
MixpanelHelper::trackUserEvent(QString eventName, OrderedJsonObject properties, QString pageName)
{
    OrderedJsonObject all = co_await standardProperties();
    all.insert(QStringLiteral("pageName"), pageName);
    // Merged last so that the caller's keys win, even over the page: a "pageName" among the
    // properties replaces the pageName argument.
    all.merge(properties);
    // Not awaited: the caller goes on while the request is out.
    AppAnalyticsService::instance().trackEvent(eventName, all);
}

QCoro::Task<> MixpanelHelper::trackMenuAccess(OrderedJsonObject properties)
{
    co_await trackUserEvent(QStringLiteral("Access Menu Access Menu Getting Started"),
                            std::move(properties),
                            QStringLiteral("Getting Started Page"));
}

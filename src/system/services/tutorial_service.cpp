/*
 * Opens the guide that fits the current page after recording the visit. navigateToTutorial() notes
 * the route, awaits trackTutorialAccess() and then pushes the page. The recording sends the
 * analytics event first and the activity-log entry second, and reports an error text only as a
 * warning, so the push still follows. navigator() and recorder() choose between an installed
 * object and the app's own one at each call.
 */
#include "tutorial_service.h"

#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"
#include "system/services/app_tutorial_access_recorder.h"
#include "system/services/tutorial_config.h"
#include "utils/app_clock.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTutorial, "talvyn.tutorial")

TutorialService &TutorialService::instance()
{
    static TutorialService service;
    return service;
}

AppNavigator &TutorialService::navigator() const
{
    return m_navigator ? *m_navigator : AppNavigator::instance();
}

TutorialAccessRecorder &TutorialService::recorder() const
{
    // Constructed on the first call even when another recorder is installed, and kept until the
    // program ends.
    static AppTutorialAccessRecorder appRecorder;
    return m_recorder ? *m_recorder : appRecorder;
}

std::optional<QString> TutorialService::guideKeyFromCurrentRoute() const
{
    // Nothing comes back for a route without a guide; navigateToTutorial() then opens
    // kAllTutorials.
    const std::optional<TutorialConfig> config =
        TutorialGuides::getTutorialConfig(navigator().getCurrentRoutePath());
    if (!config)
        return std::nullopt;
    return config->guideKey;
}

QCoro::Task<> TutorialService::navigateToTutorial()
{
    // Guide and route name are both read before the wait. The user may change pages while the
    // visit is being recorded, and both must describe the page where help was asked for.
    const std::optional<QString> guideKey = guideKeyFromCurrentRoute();
    const QString routeName = navigator().getCurrentRouteName();
    // The service lives for the run, so `this` is still there after the wait.
    co_await trackTutorialAccess(routeName);
    // Not awaited: the push runs the leave question and the sign-in check, and
    // its task would only end when the tutorial page closes.
    navigator().push(GettingStartedRoute(guideKey.value_or(TutorialGuides::kAllTutorials)));
}

QCoro::Task<> TutorialService::trackTutorialAccess(QString routeName)
{
    // Picked before the first suspension, so both steps of one visit go to the same recorder even
    // if setRecorder() is called in between. Only a raw pointer is held, so the recorder must
    // outlive the wait.
    TutorialAccessRecorder *const recorder = &this->recorder();
    AppLocalStorage *storage = co_await AppLocalStorage::instance();
    if (!storage) {
        qCWarning(lcTutorial, "err track activity: the sign-in store is not available");
        co_return;
    }
    const QString bizId = storage->getBizId().value_or(QString());
    const QString userId = storage->getUserId().value_or(QStringLiteral("N/A"));

    // Local time, milliseconds, no zone designator.
    const QString date =
        AppClock::now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const TutorialAccessRecorder::Properties properties{
        {QStringLiteral("Source Page"), routeName},
        {QStringLiteral("Date"), date},
    };

    // An error here ends the recording: no activity-log entry is written for a visit whose
    // analytics event failed.
    if (const std::optional<QString> error = co_await recorder->trackMenuAccess(properties)) {
        qCWarning(lcTutorial, "err track activity: %s", qPrintable(*error));
        co_return;
    }
    // The user name is read only now, after the analytics call.
    const QString userName = storage->getUserName().value_or(QStringLiteral("N/A"));
    const std::optional<QString> error =
        co_await recorder->logUserActivity(QStringLiteral("activity_record.%1.activity").arg(bizId),
                                           kEventType,
                                           properties,
                                           userId,
                                           userName);
    if (error)
        qCWarning(lcTutorial, "err track activity: %s", qPrintable(*error));
}

#pragma once

#include "system/services/tutorial_access_recorder.h"

#include <QCoro/QCoroTask>

#include <optional>

class AppNavigator;

/*
 * Opens the getting-started page at the guide of the page the user is on and
 * records the visit first (analytics event and activity-log entry). A failed
 * recording is only written to the console: it never keeps the page from
 * opening. One instance for the run; the top bar's "Tutorial" link and the
 * floating help button call it.
 */
class TutorialService
{
public:
    static TutorialService &instance();

    TutorialService(const TutorialService &) = delete;
    TutorialService &operator=(const TutorialService &) = delete;

    // Records the visit and waits for that, then asks the navigator for the
    // tutorial page (the push itself is not awaited). Ends once the page has
    // been requested.
    QCoro::Task<> navigateToTutorial();

    // Not owned; nullptr returns to the analytics and activity-log recorder.
    void setRecorder(TutorialAccessRecorder *recorder) { m_recorder = recorder; }
    // Not owned; nullptr returns to AppNavigator::instance() (tests give their own).
    void setNavigator(AppNavigator *navigator) { m_navigator = navigator; }

    static inline const QString kEventType = QStringLiteral("Access Menu Getting Started");

private:
    TutorialService() = default;

    AppNavigator &navigator() const;
    TutorialAccessRecorder &recorder() const;
    std::optional<QString> guideKeyFromCurrentRoute() const;
    QCoro::Task<> trackTutorialAccess(QString routeName);

    TutorialAccessRecorder *m_recorder = nullptr;
    AppNavigator *m_navigator = nullptr;
};

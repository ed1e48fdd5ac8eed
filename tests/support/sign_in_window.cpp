#include "sign_in_window.h"

#include "app/after_first_frame.h"
#include "app/app_view.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/external_url_opener.h"
#include "app/components/shared/modal_layer.h"
#include "app/page_stack_router.h"
#include "app/screen/dashboard/dashboard_screen.h"
#include "app/screen/placeholder/placeholder_screen.h"
#include "app/widgets/button.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "style_kit/system/style/text_style/app_fonts.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/route/session_bridge.h"
#include "system/services/app_analytics_service.h"
#include "system/state/context_manager.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>

namespace {

QStringList g_messages;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_messages << message;
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

void SignInWindowTestCase::prepare()
{
    static const bool once = [] {
        AppFonts::registerAll();
        SessionBridge::install();
        g_previous = qInstallMessageHandler(collect);
        return true;
    }();
    Q_UNUSED(once)
    QVERIFY(m_translations.changeLanguage(QStringLiteral("id")));
    g_messages.clear();
    m_logs = std::make_unique<TestSupport::LogCapture>();
    // The last row's timers go first: a new source installed before the old
    // one's end would be taken away again by it, and the screens' delays
    // would then run in real time.
    m_timers.reset();
    m_timers = std::make_unique<ManualTimers>();
    m_opened.clear();
    ExternalUrlOpener::setOpenerForTests([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
    // Service logos and thumbnails load as in the app (a fresh cache per test).
    if (!m_images) {
        m_images = std::make_unique<NetworkImageLoader>(m_imageCache.path());
        AppImageLoader::install(m_images.get());
        TutorialCardServices::install(&m_tutorialCards);
    }
    ContextManager::resetForTests();
    AppNavigator::instance().replaceAll({});
    AppAnalyticsService::instance().resetForTests();
    QCoro::waitFor(AppAnalyticsService::instance().init(QStringLiteral("analytics-test-token")));
}

SignInWindowTestCase::~SignInWindowTestCase()
{
    dropView();
}

void SignInWindowTestCase::dropView()
{
    m_view.reset();
    // The page stack hands the pushes still waiting on its pages their ending
    // as queued calls; after a test's last row no event loop would run them,
    // and each waiting push would stay suspended for good.
    QCoreApplication::sendPostedEvents();
}

void SignInWindowTestCase::cleanup()
{
    dropView();
    // A sign-in's analytics are sent beside it, not awaited: on a loaded
    // machine they can reach the server after the next test forgot its log,
    // and be counted as that test's.
    QVERIFY2(QTest::qWaitFor([] { return AppAnalyticsService::instance().requestsInFlight() == 0; },
                             30000),
             "analytics requests still unanswered");
    AppNavigator::instance().replaceAll({});
    ExternalUrlOpener::setOpenerForTests(nullptr);
    m_timers.reset();
    m_logs.reset();
}

void SignInWindowTestCase::openApp(QSize size)
{
    m_view = std::make_unique<AppView>();
    m_view->resize(size);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    QVERIFY(passSplash());
}

void SignInWindowTestCase::openAppAsStarted(QSize size)
{
    AppFonts::resetForTests();
    m_view = std::make_unique<AppView>();
    m_view->resize(size);
    new AfterFirstFrame(m_view.get(), [] { AppFonts::useAsApplicationDefault(); });
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    QVERIFY(passSplash());
    QTRY_VERIFY(!AppFonts::families().isEmpty());
}

void SignInWindowTestCase::closeApp()
{
    if (!m_view)
        return;
    m_view->close();
    m_view.reset();
}

bool SignInWindowTestCase::passSplash()
{
    // Stepped time carries the splash's own waits; the store and the session
    // check answer in real time, under a deadline sized for a loaded machine.
    const QDeadlineTimer deadline(30000);
    while (currentPageName() == QLatin1String("splashScreen")) {
        if (deadline.hasExpired())
            return false;
        m_timers->advance(100);
        QTest::qWait(20);
    }
    return true;
}

QWidget *SignInWindowTestCase::currentPage() const
{
    return m_view ? m_view->router()->currentWidget() : nullptr;
}

QString SignInWindowTestCase::currentPageName() const
{
    QWidget *page = currentPage();
    if (qobject_cast<DashboardScreen *>(page))
        return DashboardRoute::name();
    if (auto *placeholder = qobject_cast<PlaceholderScreen *>(page))
        return placeholder->routeName();
    // A page of a service not built yet: its placeholder inside the frame.
    if (auto *frame = qobject_cast<GlobalLayout *>(page)) {
        if (auto *placeholder = qobject_cast<PlaceholderScreen *>(frame->body()))
            return placeholder->routeName();
    }
    return page ? page->objectName() : QString();
}

QWidget *SignInWindowTestCase::topDialog() const
{
    return m_view ? m_view->modalLayer()->topDialog() : nullptr;
}

int SignInWindowTestCase::questions() const
{
    int open = 0;
    if (!m_view)
        return open;
    for (QWidget *dialog :
         m_view->modalLayer()->findChildren<QWidget *>(QStringLiteral("alertDialogView"))) {
        if (dialog->isVisible())
            ++open;
    }
    return open;
}

QStringList SignInWindowTestCase::waitingIndicators() const
{
    QStringList found;
    if (!m_view)
        return found;
    for (const Button *button : m_view->findChildren<Button *>()) {
        if (button->isVisible() && button->params().isLoading)
            found << button->objectName();
    }
    for (const QWidget *spinner : m_view->findChildren<TcircularProgressIndicator *>()) {
        if (spinner->isVisible())
            found << QStringLiteral("spinner in ") + spinner->parentWidget()->objectName();
    }
    if (m_view->modalLayer()->count() > 0)
        found << QStringLiteral("dialog ") + m_view->modalLayer()->topDialog()->objectName();
    if (currentPageName() == QLatin1String("splashScreen"))
        found << QStringLiteral("splash");
    return found;
}

void SignInWindowTestCase::typeInto(const QString &fieldName, const QString &text)
{
    auto *field = pageChild<QLineEdit>(fieldName);
    QVERIFY2(field, qPrintable(fieldName));
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field, text);
}

QStringList SignInWindowTestCase::output() const
{
    return m_logs->lines() + g_messages;
}

void SignInWindowTestCase::clearOutput()
{
    m_logs->clear();
    g_messages.clear();
}

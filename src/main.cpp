#include "app/after_first_frame.h"
#include "app/app_memory.h"
#include "app/app_view.h"
#include "app/components/internal/webview/webview.h"
#include "app/components/shared/image/network_image_loader.h"
#include "app/components/shared/page_navigation.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/first_show_probe.h"
#include "app/native_splash.h"
#include "app/route_pages.h"
#include "app/screen/getting_started/app_tutorial_card_services.h"
#include "app/widgets/window_loss_watch.h"
#include "style_kit/system/localization/translation_loader.h"
#include "style_kit/system/style/text_style/app_fonts.h"
#include "system/config/app_environment.h"
#include "system/config/dot_env.h"
#include "system/route/app_navigator.h"
#include "system/route/session_bridge.h"
#include "system/services/app_analytics_service.h"
#include "system/services/private_files.h"
#include "system/services/single_instance.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLoggingCategory>
#include <QScreen>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcMain, "talvyn.main")

namespace {

// The footer and the sign-in header name the page they lead to; the route
// pages table knows every page by its route's name.
void navigateByName(const QString &routeName, PageNavigation::Mode mode)
{
    const std::optional<PageRouteInfo> route = RoutePages::routeNamed(routeName);
    if (!route) {
        qCWarning(lcMain, "no page named %s", qPrintable(routeName));
        return;
    }
    if (mode == PageNavigation::Mode::clearAndPush)
        AppNavigator::instance().clearAndPush(*route);
    else
        AppNavigator::instance().push(*route);
}

} // namespace

int main(int argc, char *argv[])
{
    // No shared GL context here: the web screens' engine module is loaded,
    // with the context it needs, when the first of them opens.
    QApplication app(argc, argv);
    AppMemory::applyLimits();
    QApplication::setApplicationName(QStringLiteral("talvyn-connect"));
    QApplication::setOrganizationName(QStringLiteral("Talvyn"));
    QApplication::setApplicationVersion(QStringLiteral(TALVYN_VERSION));
    // Before anything is written, and once the names that place the app's
    // folders are set: what the app keeps is its user's alone.
    PrivateFiles::applyToProcess();
    // The start-up cover stays over the window until the splash page has
    // drawn itself, so the user never sees an empty window.
    NativeSplash::instance().preserve();

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption envFile(QStringLiteral("env-file"),
                                     QStringLiteral("Read the deployment settings from <path>."),
                                     QStringLiteral("path"));
    parser.addOption(envFile);
    // For the start-up benchmark: report the first frame and quit.
    QCommandLineOption exitAfterFirstShow(QStringLiteral("exit-after-first-show"),
                                          QStringLiteral("Quit once the window has been shown."));
    exitAfterFirstShow.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(exitAfterFirstShow);
    // For the memory benchmark of a signed-in start: report once the dashboard has settled.
    QCommandLineOption exitAfterDashboard(QStringLiteral("exit-after-dashboard"),
                                          QStringLiteral("Quit once the dashboard has settled."));
    exitAfterDashboard.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(exitAfterDashboard);
    parser.process(app);

    // One running copy per user: a later launch brings the first one's window
    // forward and leaves before it reads or writes the user's files.
    // The lock in the runtime folder: a full config folder must not let a
    // second copy open beside the first.
    SingleInstance instance(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    if (instance.claim() == SingleInstance::Claim::another) {
        QObject::connect(
            &instance, &SingleInstance::handedOver, &app, [] { QCoreApplication::quit(); });
        instance.askFirstToShow();
        return app.exec();
    }

    // The translations ("id" and "en_US", falling back to Indonesian, from
    // ":/assets/i18n") before anything that shows a text; the root view hands
    // them to the lookup and they stay for the whole run. Without the
    // Indonesian table no page has a text to show, so start-up stops here.
    // (No orientation lock: a desktop window has none to lock.)
    TranslationLoader translations;
    if (!translations.changeLanguage(translations.fallbackLanguage())) {
        qCCritical(lcMain, "translations in %s not readable", qPrintable(translations.directory()));
        return 1;
    }

    // The deployment settings before the services: the backends' addresses,
    // the portals and the analytics token are all read from them.
    const QString envPath =
        parser.isSet(envFile) ? parser.value(envFile) : QStringLiteral(":/.env");
    if (!DotEnv::instance().loadFromFile(envPath))
        qCWarning(
            lcMain, "settings file %s not readable; using built-in defaults", qPrintable(envPath));
    for (const QString &w : DotEnv::instance().warnings())
        qCWarning(lcMain, "settings file: %s", qPrintable(w));

    // Analytics is initialised even without a token (an empty one): before
    // init() it ignores every event, sign-in's included. It completes at once (QCoro tasks start
    // eagerly and this one never suspends), so nothing waits on it; nothing is sent before a user
    // signs in.
    AppAnalyticsService::instance().init(AppEnvironment::instance().mixPanelProjectToken());

    // The navigator's sign-in check and the backend's expired sign-in meet here.
    SessionBridge::install();

    // Shared page furniture leaves its page by route name.
    PageNavigation::setHandler(&navigateByName);

    // Logos and thumbnails: one loader with its disk cache for the whole run.
    NetworkImageLoader images;
    AppImageLoader::install(&images);
    // Tutorial cards: thumbnails, view records and the video player.
    AppTutorialCardServices tutorialCards;
    TutorialCardServices::install(&tutorialCards);
    // Portal downloads are reported as toasts.
    AppWebView::setToastPresenter(
        [](QWidget *context, const QString &text) { ToastHelper::show(context, text); });

    // The root view is the app's one window: every page and dialog lives in it.
    AppView view;
    if (const QScreen *screen = view.screen())
        view.resize(AppView::initialSize(screen->availableGeometry().size()));
    else
        view.resize(1366, 768);
    // The first frame is the start-up cover, without a letter: the app's
    // fonts (fontconfig reads every face whole, some milliseconds) are
    // registered and made the default just after it, before any page shows a
    // text; the widgets made until then take the default as it changes.
    new AfterFirstFrame(&view, [] { AppFonts::useAsApplicationDefault(); });
    if (parser.isSet(exitAfterFirstShow))
        FirstShowProbe::install(&view);
    else if (parser.isSet(exitAfterDashboard))
        FirstShowProbe::install(&view, QStringLiteral("dashboardScreen"), 3000);
    view.show();
    // A window destroyed from outside is gone for good: the run ends, and the
    // single-instance lock with it, so the next launch opens a window.
    WindowLossWatch windowLoss(&view);
    QObject::connect(&windowLoss, &WindowLossWatch::lost, &app, [] { QCoreApplication::quit(); });
    QObject::connect(&instance, &SingleInstance::showRequested, &view, [&view] {
        view.setWindowState((view.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        view.show();
        view.raise();
        view.activateWindow();
    });
    return app.exec();
}

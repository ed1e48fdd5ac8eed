#include "app/app_view.h"
#include "app/app_vm.h"
#include "app/components/shared/alert_dialog/alert_dialog_view.h"
#include "app/components/shared/modal_layer.h"
#include "app/native_splash.h"
#include "app/page_stack_router.h"
#include "app/screen/placeholder/placeholder_screen.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/localization/translation_loader.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/theme/app_theme.h"
#include "support/fake_navigation.h"
#include "support/kit_metrics.h"
#include "support/test_support.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/device_info_service.h"
#include "system/services/device_info_source.h"
#include "system/state/app_providers.h"
#include "system/state/context_manager.h"
#include "system/state/responsive_breakpoints.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

namespace {

// A machine whose facility answers at once and has no UUID query program.
class FixedDeviceSource : public DeviceInfoSource
{
public:
    QCoro::Task<PlatformDeviceIds> readPlatformIds() override
    {
        co_return PlatformDeviceIds{true, {}, QStringLiteral("product-7"), std::nullopt};
    }
    QCoro::Task<MachineUuidQuery> queryMachineUuid() override { co_return MachineUuidQuery{}; }
};

} // namespace

class TestAppView : public QObject
{
    Q_OBJECT

    FakeSessionValidator m_validator;
    // What start-up makes before the root view: the app's own translations.
    TranslationLoader m_translations;
    FixedDeviceSource m_device;
    std::unique_ptr<AppView> m_view;

    AppNavigator &nav() { return AppNavigator::instance(); }

    QString currentPageName() const
    {
        auto *page = qobject_cast<PlaceholderScreen *>(m_view->router()->currentWidget());
        if (page)
            return page->routeName();
        // A page of its own (dashboard, information pages): the route it was built for.
        const std::optional<PageRouteInfo> route = m_view->router()->currentRoute();
        return route ? route->routeName() : m_view->router()->currentWidget()->objectName();
    }

    // The splash page moves on by itself; every test starts after it did.
    void openPastTheSplash()
    {
        m_view = std::make_unique<AppView>();
        m_view->resize(1366, 768);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QTRY_COMPARE(nav().history().size(), 1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_translations.changeLanguage(QStringLiteral("id")));
        DeviceInfoService::setSource(&m_device);
    }
    void cleanupTestCase() { DeviceInfoService::setSource(nullptr); }

    void init()
    {
        m_validator = {};
        ContextManager::resetForTests();
        nav().setSessionValidator(&m_validator);
        nav().replaceAll({}); // the navigator outlives every window; start from nothing
    }
    void cleanup()
    {
        m_view.reset();
        nav().setSessionValidator(nullptr);
    }

    void startsOnTheSplashUnderTheStartupCover()
    {
        NativeSplash::instance().preserve();
        m_validator.signedIn = false;
        m_view = std::make_unique<AppView>();
        m_view->show();
        QCOMPARE(m_view->windowTitle(), QStringLiteral("Talvyn Connect"));
        QVERIFY(AppVm::instance().lifecycleHandler());
        QCOMPARE(m_view->router()->stackSize(), 1);
        QCOMPARE(m_view->router()->currentRoute()->routeName(), SplashRoute::name());
        QCOMPARE(m_view->router()->currentWidget()->objectName(), QStringLiteral("splashScreen"));
        QVERIFY(nav().history().isEmpty()); // the splash never enters the history
        auto *cover = m_view->findChild<QWidget *>(QStringLiteral("startupCover"));
        QVERIFY(cover && cover->isVisible());

        // Signed out: the splash's way to the dashboard ends on the login page.
        QTRY_COMPARE(routeNames(nav().history()), QStringList{LoginRoute::name()});
        QVERIFY(!cover->isVisible());
        QCOMPARE(m_view->router()->stackSize(), 1);
        QCOMPARE(currentPageName(), LoginRoute::name());
    }

    void pushAndPopPages()
    {
        openPastTheSplash();
        QCOMPARE(currentPageName(), DashboardRoute::name());
        nav().push(ContactUsRoute());
        QCOMPARE(currentPageName(), ContactUsRoute::name());
        QCOMPARE(m_view->router()->stackSize(), 2);
        nav().pop();
        QCOMPARE(currentPageName(), DashboardRoute::name());
        nav().pop(); // the last page stays
        QCOMPARE(m_view->router()->stackSize(), 1);
    }

    void leaveDialogLivesAboveThePages()
    {
        openPastTheSplash();
        nav().push(ContactUsRoute());
        ContextManager::setCustomContext(true);
        nav().push(PrivacyPolicyRoute());

        ModalLayer *layer = m_view->modalLayer();
        QPointer<QWidget> dialog = layer->topDialog();
        QVERIFY(qobject_cast<AlertDialogView *>(dialog));
        QVERIFY(dialog->isVisible());
        QCOMPARE(currentPageName(), ContactUsRoute::name()); // nothing pushed yet

        // Closing a page leaves the dialog on top alone.
        nav().pop();
        QCOMPARE(currentPageName(), DashboardRoute::name());
        QCOMPARE(layer->topDialog(), dialog.data());

        QTest::mouseClick(
            dialog->findChild<QAbstractButton *>(QStringLiteral("alertDialogConfirmButton")),
            Qt::LeftButton);
        QCOMPARE(layer->count(), 0);
        QCOMPARE(currentPageName(), PrivacyPolicyRoute::name());
        QCOMPARE(ContextManager::getCustomContext()->value, false);
    }

    void breakpointsFollowTheWindowWidth()
    {
        openPastTheSplash();
        ResponsiveBreakpoints *breakpoints =
            ResponsiveBreakpoints::of(m_view->router()->currentWidget());
        QCOMPARE(breakpoints, m_view->breakpoints());
        QCOMPARE(breakpoints->activeName(), QStringLiteral("DESKTOP"));
        // The breakpoints' own rule, below the window's minimum size.
        m_view->setMinimumSize(0, 0);
        m_view->resize(420, 700);
        QTRY_COMPARE(breakpoints->activeName(), QStringLiteral("MOBILE"));
        m_view->resize(800, 700);
        QTRY_COMPARE(breakpoints->activeName(), QStringLiteral("TABLET"));
        QCOMPARE(AppProviders::of(m_view->router()->currentWidget()), m_view->providers());
    }

    void closingTheWindowWhileAsking()
    {
        openPastTheSplash();
        ContextManager::setCustomContext(true);
        auto pushed = nav().push(ContactUsRoute());
        QWidget *question = m_view->modalLayer()->topDialog();
        QVERIFY(question);
        // The question on screen stands for the close too.
        QVERIFY(!m_view->close());
        QCOMPARE(m_view->modalLayer()->topDialog(), question);
        QVERIFY(!pushed.isReady());
        // Left there, the window goes; the push on its way hears it at the
        // close, while the event loop that would run anything queued still runs.
        QTest::mouseClick(
            question->findChild<QAbstractButton *>(QStringLiteral("alertDialogConfirmButton")),
            Qt::LeftButton);
        QTRY_VERIFY(!m_view->isVisible());
        QVERIFY(pushed.isReady());
        QCOMPARE(m_view->modalLayer()->count(), 0);
        m_view.reset();
        QVERIFY(!nav().routerHost());
        QCOMPARE(ContextManager::getCustomContext()->value, false);
        // The navigator outlives the window and does nothing without one.
        nav().push(DashboardRoute());
        nav().goBack();
    }

    void splashFixesTheScreenMetricsOnce()
    {
        KitMetrics::reset();
        m_view = std::make_unique<AppView>();
        m_view->resize(1280, 700);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QVERIFY(AppQuery::instance().isInitialized());
        QCOMPARE(AppQuery::instance().width(), 1280.0);
        QCOMPARE(AppQuery::instance().height(), 700.0);
        QCOMPARE(AppSpacer::instance().screenFactor(), 0.85); // not above 700 high

        // Neither a resize nor a second window's splash takes new metrics.
        m_view->resize(1366, 768);
        m_view.reset();
        openPastTheSplash();
        QCOMPARE(AppQuery::instance().width(), 1280.0);
        QCOMPARE(AppSpacer::instance().sm(), 13.6);
    }

    void themeHolderIsFirstAndInstalled()
    {
        openPastTheSplash();
        AppProviders *providers = m_view->providers();
        QVERIFY(providers->size() >= 1);
        QVERIFY(providers->isCreated<AppTheme>());
        QPointer<AppTheme> theme = providers->get<AppTheme>();
        QCOMPARE(AppTheme::active(), theme.data());
        QCOMPARE(m_view->palette().color(QPalette::Window), QColor(0xFFFFFFFF));

        // The lookup was handed start-up's translations and speaks Indonesian.
        QVERIFY(AppCopy::instance().isInitialised());
        QCOMPARE(AppCopy::instance().currentLocale(), std::optional(QStringLiteral("id")));
        QCOMPARE(AppCopy::instance().tr(QStringLiteral("alert_dialog.cancel")),
                 QStringLiteral("Batal"));

        // The holder goes with the root view; the kit falls back to its built-in one.
        m_view.reset();
        QVERIFY(!theme);
        QVERIFY(AppTheme::active());
        QVERIFY(!AppTheme::active()->isDark());
    }

    void themeChangeRepaintsAndKeepsThePages()
    {
        openPastTheSplash();
        nav().push(ContactUsRoute());
        const QStringList history = routeNames(nav().history());
        QWidget *page = m_view->router()->currentWidget();
        AppTheme *theme = m_view->providers()->get<AppTheme>();

        // The gallery may switch the language; a rebuild of the root view keeps it.
        AppCopy::instance().changeLanguage(QStringLiteral("en_US"));
        theme->toggleTheme();
        QCOMPARE(m_view->palette().color(QPalette::Window), QColor(0xFF121212));
        QCOMPARE(AppCopy::instance().currentLocale(), std::optional(QStringLiteral("en_US")));
        QCOMPARE(m_view->router()->stackSize(), 2);
        QCOMPARE(m_view->router()->currentWidget(), page);
        QCOMPARE(routeNames(nav().history()), history);

        theme->toggleTheme();
        QCOMPARE(m_view->palette().color(QPalette::Window), QColor(0xFFFFFFFF));
        AppCopy::instance().changeLanguage(QStringLiteral("id"));
    }

    void readsTheDeviceInformationForDiagnosticsOnly()
    {
        TestSupport::LogCapture log;
        m_view = std::make_unique<AppView>();
        QTRY_VERIFY(log.lines().contains(QStringLiteral("Device ID: null")));
        QVERIFY(log.lines().contains(QStringLiteral("Product ID: product-7")));
    }
};

QTEST_MAIN(TestAppView)
#include "tst_app_view.moc"

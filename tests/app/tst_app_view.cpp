#include "app/app_view.h"
#include "app/app_vm.h"
#include "app/components/shared/alert_dialog/alert_dialog_view.h"
#include "app/components/shared/modal_layer.h"
#include "app/native_splash.h"
#include "app/page_stack_router.h"
#include "app/screen/placeholder/placeholder_screen.h"
#include "support/fake_navigation.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/state/app_providers.h"
#include "system/state/context_manager.h"
#include "system/state/responsive_breakpoints.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

class TestAppView : public QObject
{
    Q_OBJECT

    FakeSessionValidator m_validator;
    std::unique_ptr<AppView> m_view;

    AppNavigator &nav() { return AppNavigator::instance(); }

    QString currentPageName() const
    {
        auto *page = qobject_cast<PlaceholderScreen *>(m_view->router()->currentWidget());
        return page ? page->routeName() : m_view->router()->currentWidget()->objectName();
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
        QCOMPARE(m_view->router()
                     ->currentWidget()
                     ->findChild<QLabel *>(QStringLiteral("placeholderRouteName"))
                     ->text(),
                 LoginRoute::name());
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
        QVERIFY(m_view->modalLayer()->topDialog());
        m_view->close();
        m_view.reset();
        QVERIFY(pushed.isReady()); // the question went unanswered
        QVERIFY(!nav().routerHost());
        QCOMPARE(ContextManager::getCustomContext()->value, true);
        // The navigator outlives the window and does nothing without one.
        nav().push(DashboardRoute());
        nav().goBack();
    }
};

QTEST_MAIN(TestAppView)
#include "tst_app_view.moc"

// The framed pages in the app's own window after a real sign-in: the top
// bar's Tutorial link follows the page on top, the tutorial sidebar shows a
// picture per topic, and the portal pages show their logos. Pictures of the
// tutorial page (sidebar open and closed) and of the portal pages go under
// the build folder (framed_pages/).
#include "support/settle.h"
#include "support/sign_in_window.h"

#include "app/components/global/app_bar_view.h"
#include "app/components/global/app_drawer.h"
#include "app/components/global/global_action_header.h"
#include "app/components/global/global_layout.h"
#include "app/components/internal/webview/web_controller_factory.h"
#include "app/components/shared/image/image_fluid.h"
#include "app/screen/dashboard/dashboard_sections.h"
#include "app/screen/getting_started/getting_started_vm.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/bool_notifier.h"

#include <QDir>
#include <QTest>

class TstFramedPages : public SignInWindowTestCase
{
    Q_OBJECT

    void prepare() override
    {
        SignInWindowTestCase::prepare();
        const QByteArray base = backend().baseUrl().toUtf8();
        env().addSettings("CLIENT_ORVANE_P2P_BASE_URL=" + base + "portal/p2p\n" +
                          "CLIENT_ADMIN_BPR_BASE_URL=" + base + "portal/tessaro\n" +
                          "CLIENT_SYNDICATION_BASE_URL=" + base + "portal/syndication\n");
        GettingStartedVM::clearCacheForTests();
        WebControllerFactory::setFactory(nullptr);
        env().signIn(env().admin());
    }

    void save(const QString &name)
    {
        Settle::all();
        const QString dir = QStringLiteral(FRAMED_PAGES_DIR);
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(view()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    // The top bar of the page on top, once its sign-in check has ended.
    AppBarView *topBar()
    {
        AppBarView *bar = currentPage() ? currentPage()->findChild<AppBarView *>() : nullptr;
        if (bar) // the line below reads the outcome
            static_cast<void>(
                QTest::qWaitFor([bar] { return bar->accountMenu() != nullptr; }, 10000));
        return bar && bar->accountMenu() ? bar : nullptr;
    }

    void open(const PageRouteInfo &route)
    {
        const int depth = AppNavigator::instance().history().size();
        AppNavigator::instance().push(route);
        QTRY_COMPARE(AppNavigator::instance().history().size(), depth + 1);
    }

private Q_SLOTS:
    void tutorialLinkFollowsThePageOnTop()
    {
        openApp({1366, 768});
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);

        // From the dashboard to the tutorial page: no link there.
        open(GettingStartedRoute());
        AppBarView *bar = topBar();
        QVERIFY(bar);
        QVERIFY(!bar->tutorialButton());
        // A page of a service: the link is there.
        AppNavigator::instance().clearAndPush(DashboardRoute());
        open(LinkageSubmissionRoute());
        bar = topBar();
        QVERIFY(bar);
        QVERIFY(bar->tutorialButton());
        QVERIFY(bar->tutorialButton()->isVisible());
        // From there to a portal page: no link again.
        open(DashboardCards::portalCards().first().linkedRoute());
        bar = topBar();
        QVERIFY(bar);
        QVERIFY(!bar->tutorialButton());
        // Back to the service page: the link shows again.
        AppNavigator::instance().goBack();
        QTRY_VERIFY(currentPage()->findChild<AppBarView *>() &&
                    currentPage()->findChild<AppBarView *>()->tutorialButton());
    }

    void tutorialSidebarShowsTopicIcons_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1366") << QSize(1366, 768);
        QTest::newRow("1920") << QSize(1920, 1080);
        QTest::newRow("minimum") << AppView::kMinimumSize;
    }
    void tutorialSidebarShowsTopicIcons()
    {
        QFETCH(QSize, window);
        GlobalLayoutState::resetSidebarState();
        openApp(window);
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        open(GettingStartedRoute());
        auto *drawer = currentPage()->findChild<AppDrawer *>();
        QVERIFY(drawer);
        QTRY_VERIFY_WITH_TIMEOUT(drawer->items().size() >= 2, 10000);
        for (const DrawerItem &item : drawer->items()) {
            QVERIFY2(item.icon && item.activeIcon, qPrintable(item.key));
            QVERIFY2(QFile::exists(QStringLiteral(":/") + *item.icon), qPrintable(*item.icon));
            QVERIFY2(QFile::exists(QStringLiteral(":/") + *item.activeIcon),
                     qPrintable(*item.activeIcon));
        }
        const QString size = QStringLiteral("%1x%2").arg(window.width()).arg(window.height());
        save(QStringLiteral("tutorial_expanded_") + size);
        // The header is drawn anew with every change of the sidebar state.
        const auto toggle = [this] {
            auto *header = currentPage()->findChild<GlobalActionHeader *>();
            QVERIFY(header);
            header->toggleButton()->click();
        };
        toggle();
        QTRY_VERIFY(!GlobalLayoutState::isSidebarExpanded().value());
        Settle::all(); // the sidebar's width animation ends
        save(QStringLiteral("tutorial_collapsed_") + size);
        toggle();
        QTRY_VERIFY(GlobalLayoutState::isSidebarExpanded().value());
    }

    void portalPagesShowTheirLogos()
    {
        openApp({1366, 768});
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 10000);
        for (const DashboardServiceCard::CardLook &card : DashboardCards::portalCards()) {
            open(card.linkedRoute());
            AppBarView *bar = topBar();
            QVERIFY(bar);
            auto *logo = bar->findChild<ImageFluid *>(QStringLiteral("appBarServiceLogo"));
            QVERIFY(logo);
            QVERIFY(logo->isVisible());
            // The logo's mark, left of its name, is filled, not an empty frame.
            const QImage picture = logo->grab().toImage();
            const QRgb mark = picture.pixel(picture.height() / 2, picture.height() * 15 / 100);
            QVERIFY2(qAlpha(mark) > 128 && qGray(mark) < 160, qPrintable(card.appCode));
            // The portal box's corners are closed: outside its rounded border lies the page.
            QWidget *box = currentPage()->findChild<QWidget *>(QStringLiteral("appWebviewBox"));
            QVERIFY(box);
            Settle::all();
            const QImage corner =
                view()->grab(QRect(box->mapTo(view(), QPoint()), QSize(4, 4))).toImage();
            QCOMPARE(corner.pixelColor(0, 0).rgb(),
                     box->parentWidget()->palette().color(QPalette::Window).rgb());
            save(QStringLiteral("portal_") + card.appCode.toLower() + QStringLiteral("_1366x768"));
            AppNavigator::instance().goBack();
            QTRY_COMPARE(currentPageName(), DashboardRoute::name());
        }
    }
};

QTEST_MAIN(TstFramedPages)
#include "tst_framed_pages.moc"

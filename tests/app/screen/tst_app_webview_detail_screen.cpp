// The sibling-portal page's own decisions against a fake browser: sidebar
// items, Back before and after the portal's sign-in, Forward, Refresh.
#include "app/components/global/global_layout.h"
#include "app/components/internal/webview/web_controller_factory.h"
#include "app/components/internal/webview/webview.h"
#include "app/screen/app_webview_detail/app_webview_detail_screen.h"
#include "app/screen/page_frame_seam.h"
#include "support/backend_test_environment.h"
#include "support/component_env.h"
#include "support/fake_navigation.h"
#include "support/fake_web_controller.h"
#include "system/route/app_navigator.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Drives one detail screen per case with a fake browser, fake router and fake session, and checks
// what the screen asks of them. The fixture installs these fakes before a screen is built, so the
// browser created for it lands in a shared pointer. The cases wait for its first load, then emit
// its signals or call the callbacks the screen put in its frame's arguments. Results are read from
// the fake's counters, the screen's current address and the tap counter declared here.
int s_routeTaps = 0;

namespace {

constexpr char kPortal[] = "https://tessaro.example/";

// Gives one sidebar group with two children: the first has an address in its key and no tap of its
// own, the second has a plain key and a tap that adds to the counter.
AppWebviewDetailRouteArgs portalArgs()
{
    AppWebviewDetailRouteArgs args;
    args.initialUrl = QString::fromLatin1(kPortal);
    args.appType = AppWebView::appTypeTessaro();
    args.pageTitle = QStringLiteral("Tessaro");
    DrawerItem web;
    web.key = QStringLiteral("see https://tessaro.example/deposito");
    DrawerItem route;
    route.key = QStringLiteral("deposit-report");
    route.onTap = [](QWidget *) { ++s_routeTaps; };
    DrawerItem group;
    group.key = QStringLiteral("group");
    group.children = {web, route};
    args.drawerItems = {group};
    return args;
}

} // namespace

class TstAppWebviewDetailScreen : public BackendTestCase
{
    Q_OBJECT

    FakeWebController *m_controller = nullptr;
    FakeRouterHost m_router;
    FakeSessionValidator m_session;

    void prepare() override
    {
        ComponentEnv::init();
        s_routeTaps = 0;
        // Must be set before a screen is constructed, since the lambda is what fills m_controller.
        // The pointer follows the newest controller, and the parent passed in owns it.
        WebControllerFactory::setFactory([this](QObject *parent) {
            m_controller = new FakeWebController(WebController::State::ready, parent);
            return m_controller;
        });
        // Delayed work runs at once inside the call that asked for it, so no case waits for real
        // time.
        AppWebView::setDelay([](int, std::function<void()> fn) { fn(); });
        AppNavigator::instance().setRouterHost(&m_router);
        AppNavigator::instance().setSessionValidator(&m_session);
    }

private Q_SLOTS:
    void sidebarItemsLoadHttpKeysAndRunTheirOwnTaps()
    {
        AppWebviewDetailScreen screen(portalArgs());
        QTRY_VERIFY(!m_controller->loads.isEmpty());
        const QList<DrawerItem> items = screen.frame()->args().drawerItems;
        QCOMPARE(screen.frame()->args().drawerModelKey, QStringLiteral("iframeDrawerModel"));
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().children.size(), 2);
        // portalArgs() left this item without a tap, so the callback called here was supplied by
        // the screen.
        items.first().children.at(0).onTap(nullptr);
        QCOMPARE(screen.currentUrl(), QStringLiteral("see https://tessaro.example/deposito"));
        QCOMPARE(screen.frame()->args().activeKey, screen.currentUrl());
        items.first().children.at(1).onTap(nullptr);
        QCOMPARE(s_routeTaps, 1);
        // The same address chosen again is loaded again.
        const qsizetype loads = m_controller->loads.size();
        screen.onWebviewItemTap(screen.currentUrl());
        QCOMPARE(m_controller->loads.size(), loads + 1);
        // A key without an address adds no load: the count stays at loads + 1 from the tap before.
        screen.onWebviewItemTap(QStringLiteral("deposit-report"));
        QCOMPARE(m_controller->loads.size(), loads + 1);
    }

    void backLeavesThePageUntilThePortalSignedIn()
    {
        AppWebviewDetailScreen screen(portalArgs());
        QTRY_VERIFY(!m_controller->loads.isEmpty());
        // The browser reports history in both directions, yet the first Back must not use it,
        // because the portal has not signed in.
        Q_EMIT m_controller->historyChanged(true, true);
        QVERIFY(screen.frame()->layoutFrame()->isForwardButtonEnabled());
        screen.frame()->args().onBack();
        QCOMPARE(m_controller->backs, 0); // left through the navigator instead

        Q_EMIT m_controller->webMessage(QJsonObject{{"eventMessage", "LoggedInTessaro"}},
                                        QStringLiteral("https://tessaro.example"));
        QTRY_VERIFY(screen.autoLoginDone());
        screen.frame()->args().onBack();
        QCOMPARE(m_controller->backs, 1);
        // With no history left, Back stops reaching the browser even after the sign-in, so the
        // count stays at 1.
        Q_EMIT m_controller->historyChanged(false, false);
        screen.frame()->args().onBack();
        QCOMPARE(m_controller->backs, 1);
        QVERIFY(!screen.frame()->layoutFrame()->isForwardButtonEnabled());

        screen.frame()->args().iframeController(QStringLiteral("go-forward"));
        // An unknown command is ignored: forwards ends at 1 although two commands were sent.
        screen.frame()->args().iframeController(QStringLiteral("other"));
        screen.frame()->args().onRefresh();
        QCOMPARE(m_controller->forwards, 1);
        QCOMPARE(m_controller->reloads, 1);
    }

    void aReportedAddressIsKeptOnce()
    {
        AppWebviewDetailScreen screen(portalArgs());
        QTRY_VERIFY(!m_controller->loads.isEmpty());
        Q_EMIT m_controller->urlChanged(QStringLiteral("https://tessaro.example/deposito"));
        QCOMPARE(screen.currentUrl(), QStringLiteral("https://tessaro.example/deposito"));
        QCOMPARE(screen.frame()->args().activeKey, screen.currentUrl());
    }

    void noAddressShowsTheHint()
    {
        AppWebviewDetailRouteArgs args = portalArgs();
        args.initialUrl.clear();
        args.drawerItems.clear();
        AppWebviewDetailScreen screen(args);
        // isVisible() is true only when the parents are shown too, so the screen has to be shown
        // before the hint is checked.
        screen.show();
        QVERIFY(screen.findChild<QLabel *>("appWebviewEmpty")->isVisible());
        QVERIFY(screen.frame()->args().drawerItems.isEmpty());
    }
};

QTEST_MAIN(TstAppWebviewDetailScreen)
#include "tst_app_webview_detail_screen.moc"

/*
 * Tests the portal view by playing the browser's part: a fake controller emits load states, page
 * messages, address changes and downloads, and the tests read back the veil, the loads, the
 * scripts and the callbacks. Waits run on manual timers that move only when a test advances them,
 * so limits such as 250 ms are checked to the millisecond. prepare() must have installed those
 * timers, the opener hook and the settings before a view is built. QTRY macros appear where the
 * view gets to its result through the event loop rather than within the emitted signal.
 */
#include "app/components/internal/webview/portal_scripts.h"
#include "app/components/internal/webview/services/p2p_webview_service.h"
#include "app/components/internal/webview/webview.h"
#include "app/components/shared/external_url_opener.h"
#include "app/components/shared/load_failure_panel.h"
#include "data/model/response/auth/app_token_response.h"
#include "support/backend_test_environment.h"
#include "support/component_env.h"
#include "support/fake_web_controller.h"
#include "support/manual_timers.h"
#include "support/settle.h"
#include "system/services/app_local_storage.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QTest>

namespace {

// Serves both as the portal's base address and as the origin of genuine messages, so it carries no
// path and no trailing slash.
constexpr char kBase[] = "https://portal.example";

// Builds the one message shape these tests send as a page answer: an object with the event's name
// under eventMessage.
QJsonObject pageEvent(const char *name)
{
    return {{"eventMessage", name}};
}

} // namespace

class TstAppWebView : public BackendTestCase
{
    Q_OBJECT

    struct Harness
    {
        // Declared before the view, and so destroyed after it: the view holds a plain pointer to
        // this controller and must not outlive it.
        FakeWebController controller;
        QStringList changedUrls;
        int autoLoginCalls = 0;
        // Held by pointer so that a test can close the view early with reset() and still inspect
        // the controller.
        std::unique_ptr<AppWebView> view;

        // The callbacks capture this harness, so it has to stay where it was built for as long as
        // the view lives.
        Harness(const QString &appType, const QString &url = QString::fromLatin1(kBase) + "/home")
        {
            view = std::make_unique<AppWebView>(
                QString::fromLatin1(kBase),
                url,
                appType,
                [this](const QString &u) { changedUrls << u; },
                std::nullopt,
                &controller,
                [this] { ++autoLoginCalls; });
        }
        // The signal is handled before this returns: tests count the pending timers right after
        // it, without running the event loop.
        void message(const QJsonObject &m, const QString &origin = QString::fromLatin1(kBase))
        {
            Q_EMIT controller.webMessage(m, origin);
        }
    };

    std::unique_ptr<ManualTimers> m_timers;
    // Addresses handed to the opener hook in place of a real browser.
    QList<QUrl> m_opened;

    void prepare() override
    {
        // The failure notices read in the app's own words.
        ComponentEnv::init();
        m_timers.reset(); // the old set uninstalls itself: before the new one comes
        m_timers = std::make_unique<ManualTimers>();
        m_opened.clear();
        // Returning true reports the address as opened. The hook replaces the real opener, so no
        // test starts a browser unless it removes the hook itself.
        ExternalUrlOpener::setOpenerForTests([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
        // p2pCartCleanUp() depends on this address: it is what tells a P2P page from another
        // portal's page.
        env().addSettings("CLIENT_ORVANE_P2P_BASE_URL=https://p2p.example\n");
    }

private Q_SLOTS:
    // A page whose document did not load shows the app's notice over the
    // browser's own error page: the reason in the app's words, no address,
    // and "Coba Lagi", which loads the same address again. A later load
    // (the frame's reload) takes the notice away.
    void failedPageShowsTheAppsNotice_data()
    {
        // A status of 0 stands for a load that got no HTTP answer; timedOut then separates a
        // timeout from a dropped connection.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<QString>("reason");
        QTest::newRow("HTTP 500") << 500 << false << "kode 500";
        QTest::newRow("HTTP 404") << 404 << false << "kode 404";
        QTest::newRow("dropped connection") << 0 << false << "tidak dapat dihubungi";
        // An empty reason means that only the presence of some text is checked, not its wording.
        QTest::newRow("timed out") << 0 << true << "";
    }
    void failedPageShowsTheAppsNotice()
    {
        QFETCH(int, status);
        QFETCH(bool, timedOut);
        QFETCH(QString, reason);
        // The query is there on purpose: the retry must load the complete address, not just the
        // path.
        const QString address = QString::fromLatin1(kBase) + "/home?tab=1";
        Harness h(AppWebView::appTypeTessaro(), address);
        // The retry button is clicked at its centre further down, so the view needs a real size
        // and layout.
        h.view->resize(1000, 700);
        h.view->show();
        QTRY_COMPARE(h.controller.loads, QStringList{address});
        // isVisibleTo() asks about visibility within the view, so the answer does not depend on
        // the state of the window itself.
        QVERIFY(!h.view->failurePanel()->isVisibleTo(h.view.get()));

        Q_EMIT h.controller.loadFailed(address, status, timedOut);
        Settle::events();
        QVERIFY(h.view->loadHasFailed());
        QVERIFY(h.view->veil()->isVisibleTo(h.view.get()));
        QVERIFY(h.view->failurePanel()->isVisibleTo(h.view.get()));
        QVERIFY2(!h.view->findChild<QWidget *>("appWebViewSpinner")->isVisibleTo(h.view.get()),
                 "a spinner beside the notice says it is still loading");
        const QString text = h.view->failurePanel()->text();
        QVERIFY2(!text.isEmpty(), "the notice gives no reason");
        if (!reason.isEmpty())
            QVERIFY2(text.contains(reason), qPrintable(text));
        // Neither the host nor the technical term may reach the user, although the status number
        // may, as in "kode 500".
        QVERIFY2(!text.contains("portal.example") && !text.contains("HTTP"), qPrintable(text));

        QAbstractButton *retry = h.view->failurePanel()->retryButton();
        QVERIFY(retry && retry->isVisibleTo(h.view.get()));
        // The click acts at once: the second load, the cleared failure and the hidden notice are
        // all checked without waiting.
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        QCOMPARE(h.controller.loads, (QStringList{address, address}));
        QVERIFY(!h.view->loadHasFailed());
        QVERIFY(!h.view->failurePanel()->isVisibleTo(h.view.get()));
        QVERIFY2(h.view->veil()->isVisibleTo(h.view.get()), "the page loads under the veil again");

        // Failed again, then the frame's own reload starts another load.
        Q_EMIT h.controller.loadFailed(address, status, timedOut);
        QVERIFY(h.view->failurePanel()->isVisibleTo(h.view.get()));
        Q_EMIT h.controller.loadingStateChanged(WebLoadingState::started);
        QVERIFY(!h.view->failurePanel()->isVisibleTo(h.view.get()));
    }

    void veilNeedsBothAnswersOutsideP2p_data()
    {
        QTest::addColumn<QString>("appType");
        QTest::addColumn<bool>("navbarFirst");
        QTest::newRow("deposit, sign-in first") << AppWebView::appTypeTessaro() << false;
        QTest::newRow("deposit, navbar first") << AppWebView::appTypeTessaro() << true;
        QTest::newRow("syndication, navbar first") << AppWebView::appTypeDadezedar() << true;
        QTest::newRow("unknown type as deposit") << QStringLiteral("OTHER") << false;
    }
    // The sign-in and the hidden navbar are separate answers that may come in either order. Each
    // starts its own 250 ms wait, and the veil lifts only when both waits have ended.
    void veilNeedsBothAnswersOutsideP2p()
    {
        QFETCH(QString, appType);
        QFETCH(bool, navbarFirst);
        Harness h(appType);
        QVERIFY(h.view->isLoading());
        const QJsonObject first =
            navbarFirst ? pageEvent("doneHideNavbar") : pageEvent("LoggedInTessaro");
        const QJsonObject second =
            navbarFirst ? pageEvent("LoggedInTessaro") : pageEvent("doneHideNavbar");
        h.message(first);
        // advance() returns how many timers fired, so 249 ms giving 0 and 1 ms more giving 1 pins
        // the wait at exactly 250 ms.
        QCOMPARE(m_timers->advance(249), 0);
        QCOMPARE(m_timers->advance(1), 1);
        QVERIFY2(h.view->isLoading(), "one answer alone keeps the veil");
        h.message(second);
        QVERIFY(h.view->isLoading());
        QCOMPARE(m_timers->advance(250), 1);
        QVERIFY(!h.view->isLoading());
        QVERIFY(!h.view->veil()->isVisibleTo(h.view.get()));
        // Only the sign-in answer runs the auto-login callback; the navbar answer does not.
        QCOMPARE(h.autoLoginCalls, 1);
    }

    // The P2P portal has to reload once after sign-in before its page is shown. The sequence is
    // the message, 250 ms, the reload flag, 2000 ms, the reload script and then the completed
    // navigation, which lifts the veil.
    void p2pReloadsOnceAndLiftsAfterTheReload()
    {
        Harness h(AppWebView::appTypeP2p(), QStringLiteral("https://portal.example/app"));
        h.message(pageEvent("LoggedInP2p"));
        m_timers->advance(250);
        // The flag is already set when the reload is scheduled, two seconds before the script
        // runs, so it does not prove that the page has reloaded.
        QVERIFY(h.view->p2pReloaded());
        QVERIFY2(h.view->isLoading(), "the veil waits for the reload");
        m_timers->advance(1999);
        QCOMPARE(h.controller.count("location.reload()"), 0);
        QCOMPARE(m_timers->advance(1), 1);
        QCOMPARE(h.controller.count("location.reload()"), 1);
        Q_EMIT h.controller.loadingStateChanged(WebLoadingState::navigationCompleted);
        QTRY_VERIFY(!h.view->isLoading());
        // Once down, a later sign-in message causes no second reload.
        h.message(pageEvent("LoggedInP2p"));
        m_timers->advance(250);
        // No timer fires in the full two seconds, so the second sign-in has not scheduled a reload
        // at all. The callback still runs for it, hence the count of 2 below.
        QCOMPARE(m_timers->advance(2000), 0);
        QCOMPARE(h.controller.count("location.reload()"), 1);
        QCOMPARE(h.autoLoginCalls, 2);
    }

    void waitsDoNothingOnceTheViewIsClosed()
    {
        int autoLogin = 0;
        FakeWebController controller;
        // Created by hand so that it can be deleted while the controller lives on and keeps
        // emitting.
        auto *view = new AppWebView(QString::fromLatin1(kBase),
                                    QString::fromLatin1(kBase) + "/x",
                                    AppWebView::appTypeP2p(),
                                    {},
                                    std::nullopt,
                                    &controller,
                                    [&autoLogin] { ++autoLogin; });
        Q_EMIT controller.webMessage(pageEvent("LoggedInP2p"), QString::fromLatin1(kBase));
        Q_EMIT controller.webMessage(pageEvent("doneHideNavbar"), QString::fromLatin1(kBase));
        // One wait for each of the two messages.
        QCOMPARE(m_timers->pendingCount(), 2);
        delete view;
        // Counted after the delete, so the comparison covers only what late timers might send.
        const int before = int(controller.scripts.size());
        // Closing the view removes its waits altogether; they do not stay behind to fire and be
        // ignored.
        QCOMPARE(m_timers->pendingCount(), 0);
        // 2250 ms covers the 250 ms sign-in wait plus the 2000 ms before a P2P reload.
        QCOMPARE(m_timers->advance(2250), 0);
        QCOMPARE(autoLogin, 0);
        QCOMPARE(int(controller.scripts.size()), before);
        // Messages after the close reach nothing either.
        Q_EMIT controller.webMessage(pageEvent("LoggedInP2p"), QString::fromLatin1(kBase));
        QCOMPARE(m_timers->pendingCount(), 0);
    }

    // A syndication page gets one second after navigation before the login check and the navbar
    // script are sent, and then a second wait of three seconds begins. Closing the view must end
    // the sequence in the middle of that second wait.
    void syndicationWaitsOneThenThreeSeconds()
    {
        Harness h(AppWebView::appTypeDadezedar());
        Q_EMIT h.controller.loadingStateChanged(WebLoadingState::navigationCompleted);
        QTRY_COMPARE(m_timers->pendingCount(), 1);
        QCOMPARE(m_timers->advance(999), 0);
        QCOMPARE(h.controller.count("checkIsLoggedIn"), 0);
        QCOMPARE(m_timers->advance(1), 1);
        QCOMPARE(h.controller.count("checkIsLoggedIn"), 1);
        QCOMPARE(h.controller.count("hideNavbar"), 1);
        // Dropdown scripts may already have been sent by now, so the test compares with this count
        // instead of expecting 0.
        const int fixes = h.controller.count("fixDropdowns");
        QCOMPARE(m_timers->pendingCount(), 1);
        h.view.reset(); // closed during the 3 s wait
        QCOMPARE(m_timers->pendingCount(), 0);
        QCOMPARE(m_timers->advance(3000), 0);
        QCOMPARE(h.controller.count("fixDropdowns"), fixes);
    }

    void messagesOfOtherOriginsOrShapesAreIgnored_data()
    {
        QTest::addColumn<QJsonValue>("message");
        QTest::addColumn<QString>("origin");
        QTest::newRow("other origin")
            << QJsonValue(pageEvent("LoggedInTessaro")) << QStringLiteral("https://evil.example");
        // An origin includes the port, so the same host on 8443 counts as a stranger.
        QTest::newRow("other port") << QJsonValue(pageEvent("LoggedInTessaro"))
                                    << QStringLiteral("https://portal.example:8443");
        QTest::newRow("not an object")
            << QJsonValue(QStringLiteral("LoggedInTessaro")) << QString::fromLatin1(kBase);
        QTest::newRow("unknown event")
            << QJsonValue(pageEvent("somethingElse")) << QString::fromLatin1(kBase);
        // The controller has a signal of this name, but a page that sends it as a message must set
        // nothing off.
        QTest::newRow("page's own request hook")
            << QJsonValue(pageEvent("downloadStarted")) << QString::fromLatin1(kBase);
    }
    void messagesOfOtherOriginsOrShapesAreIgnored()
    {
        QFETCH(QJsonValue, message);
        QFETCH(QString, origin);
        Harness h(AppWebView::appTypeTessaro());
        Q_EMIT h.controller.webMessage(message, origin);
        // An accepted sign-in starts a 250 ms wait, so no pending timer means that the message was
        // dropped on arrival and not merely delayed.
        QCOMPARE(m_timers->pendingCount(), 0);
        QVERIFY(!h.view->appDrawerLoaded());
    }

    // On the login address the answers leave both flags unset, so the veil stays, yet the
    // auto-login callback still runs. That callback therefore cannot be taken as a sign that the
    // page is ready.
    void signInOnALoginPageKeepsTheVeilButReportsSignIn()
    {
        Harness h(AppWebView::appTypeTessaro(), QString::fromLatin1(kBase) + "/login");
        h.message(pageEvent("LoggedInTessaro"));
        h.message(pageEvent("doneHideNavbar"));
        m_timers->advance(250);
        QVERIFY(!h.view->appDrawerLoaded());
        QVERIFY(!h.view->navigationLoaded());
        QVERIFY(h.view->isLoading());
        QCOMPARE(h.autoLoginCalls, 1);
        // Sign-out reacts at once, without a wait.
        Harness out(AppWebView::appTypeP2p());
        out.message(pageEvent("LoggedOutP2p"));
        QVERIFY(out.view->appDrawerLoaded());
    }

    // An address on another host is handed to the opener, the view loads its own address again,
    // and the owner's URL callback is not told.
    void addressesOutsideThePortalGoToTheBrowser()
    {
        Harness h(AppWebView::appTypeTessaro());
        Q_EMIT h.controller.urlChanged(QStringLiteral("https://elsewhere.example/page"));
        QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://elsewhere.example/page"))});
        QCOMPARE(h.controller.loads.last(), QString::fromLatin1(kBase) + "/home");
        QVERIFY(h.changedUrls.isEmpty());
        // Schemes the opener refuses are dropped; the view still returns.
        ExternalUrlOpener::setOpenerForTests(nullptr);
        // The view's own return is one load, so exactly one more is expected even though nothing
        // is opened. The hook is gone here, so the address must be one that the real opener turns
        // down.
        const qsizetype loads = h.controller.loads.size();
        Q_EMIT h.controller.urlChanged(QStringLiteral("file:///etc/passwd"));
        QCOMPARE(h.controller.loads.size(), loads + 1);
    }

    void addressesInsideThePortal()
    {
        // Both answers are given first to bring the veil down; otherwise the address checks below
        // could not tell a veil put up again from one never lifted.
        Harness h(AppWebView::appTypeTessaro(), QString::fromLatin1(kBase) + "/list?page=1");
        h.message(pageEvent("LoggedInTessaro"));
        h.message(pageEvent("doneHideNavbar"));
        m_timers->advance(250);
        QVERIFY(!h.view->isLoading());
        // A change of the query only: no veil, no report.
        Q_EMIT h.controller.urlChanged(QString::fromLatin1(kBase) + "/list?page=2");
        QVERIFY(!h.view->isLoading());
        QVERIFY(h.changedUrls.isEmpty());
        // Another page: veil up and reported.
        Q_EMIT h.controller.urlChanged(QString::fromLatin1(kBase) + "/detail");
        // Path changes count as a new page, while page=1 to page=2 above did not.
        QVERIFY(h.view->isLoading());
        QCOMPARE(h.changedUrls, QStringList{QString::fromLatin1(kBase) + "/detail"});
        // The flags stay set: the next answer lifts the veil again.
        h.message(pageEvent("doneHideNavbar"));
        m_timers->advance(250);
        QVERIFY(!h.view->isLoading());
    }

    void startFailureShowsOnTheVeil()
    {
        // Starts before the browser is ready, so the view has to hold back its first load until
        // the outcome is known.
        FakeWebController controller(WebController::State::initializing);
        AppWebView view(QString::fromLatin1(kBase),
                        QString::fromLatin1(kBase),
                        AppWebView::appTypeTessaro(),
                        {},
                        std::nullopt,
                        &controller,
                        [] {});
        controller.finishInit(WebController::State::failed, QStringLiteral("no GPU process"));
        QTRY_COMPARE(view.errorText(),
                     QStringLiteral("WebView failed to initialize: no GPU process"));
        QVERIFY(view.veil()->isVisibleTo(&view));
        // After a failed start the address is never sent to the controller.
        QVERIFY(controller.loads.isEmpty());
    }

    void autoLoginWritesTheStoredRecordInOrder()
    {
        ClientServiceResponse record;
        record.verified = true;
        // Holds a quote, a backslash, a line break, U+2028 and a closing script tag: pasted raw
        // into a script, these could end the string literal or the script element early.
        record.accessToken = QStringLiteral("tok\"en\\with\nline\u2028</script>");
        record.tokenExpired = 1700000000;
        // Blocks until the record is stored, because the view reads it as soon as navigation
        // completes.
        QCoro::waitFor(store().saveClientServiceResponse(
            AppClientServiceStorageKey::clientP2pService, record));
        Harness h(AppWebView::appTypeTessaro());
        Q_EMIT h.controller.loadingStateChanged(WebLoadingState::navigationCompleted);
        QTRY_VERIFY(h.controller.count("isLoggedIn") == 2);
        QStringList keys;
        for (const QString &script : h.controller.scripts) {
            if (script.contains(QLatin1String("localStorage.setItem(")))
                keys << script.section(QLatin1Char('"'), 3, 3);
        }
        // Both the order and the repeated session-token entry are part of the expectation;
        // isLoggedIn is set last, after the data it vouches for.
        QCOMPARE(keys,
                 (QStringList{"verified",
                              "token",
                              "customer",
                              "token-expired",
                              "__Secure-next-auth.session-token",
                              "__Secure-next-auth.session-token",
                              "isLoggedIn"}));
        for (const QString &script : h.controller.scripts) {
            if (script.contains(QLatin1String("setItem")) ||
                script.contains(QLatin1String("cookie =")))
                QVERIFY2(script.startsWith(
                             QLatin1String("if (location.origin === \"https://portal.example\")")),
                         "every write checks the origin first");
            // The token contained both sequences, so their absence shows that they were escaped on
            // the way into the script.
            QVERIFY(!script.contains(QLatin1String("</script>")));
            QVERIFY(!script.contains(QChar(0x2028)));
        }
        // Without a record and without a token nothing is written.
        env().reset();
        Harness empty(AppWebView::appTypeTessaro());
        Q_EMIT empty.controller.loadingStateChanged(WebLoadingState::navigationCompleted);
        // The login check marks that the sequence has got this far; without waiting for it, the
        // count of 0 below could pass simply because nothing had run yet.
        QTRY_VERIFY(empty.controller.count("checkIsLoggedIn") == 1);
        QCOMPARE(empty.controller.count("setItem"), 0);
    }

    // Sizes divide by 1024 and keep two decimals: 1536 / 1024 gives 1.50 KB. TB is the last unit,
    // so 2^50 bytes read 1024.00 TB, and zero is treated as invalid just like a negative size.
    void formatFileSize_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "Invalid size";
        QTest::newRow("negative") << qint64(-5) << "Invalid size";
        QTest::newRow("bytes") << qint64(500) << "500.00 B";
        QTest::newRow("kilobytes") << qint64(1536) << "1.50 KB";
        QTest::newRow("megabyte") << qint64(1048576) << "1.00 MB";
        QTest::newRow("beyond terabytes") << (qint64(1) << 50) << "1024.00 TB";
    }
    void formatFileSize()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(AppWebView::formatFileSize(bytes), text);
    }

    void downloadsAreToasted()
    {
        QStringList toasts;
        // The presenter is shared by all views, and this one writes to a local list, so it must be
        // removed before the list goes out of scope.
        AppWebView::setToastPresenter([&toasts](QWidget *, const QString &t) { toasts << t; });
        Harness h(AppWebView::appTypeTessaro());
        // Prepares the fake page's answer when the view asks for its address: a download has left
        // it blank.
        h.controller.evaluations.insert(QStringLiteral("window.location.href"),
                                        QStringLiteral("about:blank"));
        // The name is the last part of the path. The completed download below has an address
        // without a file name and a size of 0, which brings out both fallback texts.
        Q_EMIT h.controller.downloadStarted(QStringLiteral("https://portal.example/f/report.pdf"),
                                            1536);
        Q_EMIT h.controller.downloadCompleted(QStringLiteral("https://portal.example/"), 0);
        QCOMPARE(toasts,
                 (QStringList{"Downloading: report.pdf (Size: 1.50 KB)",
                              "Download unknown file (Size: Invalid size) completed."}));
        // The page was left blank: the view goes back to its address.
        QTRY_COMPARE(h.controller.loads.last(), QString::fromLatin1(kBase) + "/home");
        AppWebView::setToastPresenter(nullptr);
    }

    // The clean-up removes three stored entries on P2P pages but spares the project detail page,
    // and it leaves other portals alone even when the path is the same.
    void p2pCartCleanUp_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("removals");
        QTest::newRow("p2p page") << "https://p2p.example/pendanaan" << 3;
        QTest::newRow("p2p project detail") << "https://p2p.example/proyek-detail/7" << 0;
        QTest::newRow("other portal") << "https://portal.example/pendanaan" << 0;
    }
    void p2pCartCleanUp()
    {
        QFETCH(QString, url);
        QFETCH(int, removals);
        FakeWebController controller;
        p2pCleanLocalStorage(url, &controller);
        QCOMPARE(controller.count("localStorage.removeItem("), removals);
        // Only in the portal's own document: a blank or error page before it
        // may not touch storage and would throw.
        if (removals)
            QCOMPARE(controller.scripts.first(),
                     QStringLiteral("if (location.origin === \"https://p2p.example\") { "
                                    "localStorage.removeItem(\"cart_id\"); }"));
    }
};

// The views are widgets, so this needs the full QApplication, unlike a test of plain functions.
QTEST_MAIN(TstAppWebView)
#include "tst_app_web_view.moc"

// The portal web view against a real browser engine and a portal page served
// by the substitute backend on loopback.
#include "app/components/internal/webview/web_controller_factory.h"
#include "app/components/internal/webview/webview.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/screen/app_webview_detail/app_webview_detail_screen.h"
#include "data/model/response/auth/app_token_response.h"
#include "support/backend_test_environment.h"
#include "support/component_env.h"
#include "support/manual_timers.h"
#include "support/settle.h"
#include "support/test_support.h"
#include "system/services/app_local_storage.h"
#include "utils/js_string_literal.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// Generous for two shared cores, but bounded.
constexpr int kPageTimeout = 45000;

// Packs in what breaks a carelessly quoted JavaScript string: both quotes, backslashes, LF, CRLF,
// U+2028, U+2029, a closing script tag, and a character that takes two UTF-16 units. The checks
// compare the whole string, so one lost or doubled escape is enough to fail them.
const QString kToken = QStringLiteral("tok\"en'with\\back\\slash\nnew\r\nline\u2028sep\u2029"
                                      "</script><script>alert(1)</script>\U0001F600");

// The script must return JSON text of an object with the result under "v", because QJsonDocument
// holds an object or array at its root, not a bare value. Any other answer ends as an undefined
// value, which the callers read as an empty string, array or object.
QJsonValue evaluate(WebController *controller, const QString &script)
{
    // waitFor runs an event loop until the task ends, so the engine's answer can arrive while the
    // test stands here.
    const QVariant result = QCoro::waitFor(controller->evaluate(script));
    return QJsonDocument::fromJson(result.toString().toUtf8()).object().value("v");
}

// Matches the exact path, with a leading slash and without the query: a request for
// portal/p2p?kind=P2p counts under "/portal/p2p".
int pageLoads(SubstituteBackend &backend, const QString &path)
{
    int n = 0;
    for (const RecordedRequest &request : backend.log().all())
        n += request.path == path ? 1 : 0;
    return n;
}

// Moves the view's stepped time on while the real engine works in its own
// processes, until `done` or the page time-out.
bool stepUntil(ManualTimers &timers, const std::function<bool()> &done)
{
    // The condition is tested before the deadline, so one that already holds returns true without
    // moving stepped time. Stepping stops as soon as the condition is seen, which lets a caller
    // measure the next wait from there.
    QDeadlineTimer deadline(kPageTimeout);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        timers.advance(50);
        // qWait keeps delivering events, so what the engine's processes send reaches the view
        // between two steps; a plain sleep would leave it queued.
        QTest::qWait(10);
    }
    return true;
}

} // namespace

// The tests watch the portal from up to three sides: the state of the view, the requests the
// backend recorded, and values read back out of the page with evaluate(). Real waits on the engine
// are polled up to kPageTimeout instead of being fixed sleeps, except where the engine gives no
// signal to wait for.
class TstPortalWebIntegration : public BackendTestCase
{
    Q_OBJECT

    QString m_downloads;
    // Filled by the toast presenter that prepare() installs, in the order the toasts are raised,
    // and emptied there so that counts start from zero.
    QStringList m_toasts;

    QString base() const
    {
        // backend() cannot be called on a const object, hence the cast. The address ends in a
        // slash, so callers append "portal/..." without one.
        return const_cast<TstPortalWebIntegration *>(this)->backend().baseUrl();
    }

    void prepare() override
    {
        ComponentEnv::init();
        m_toasts.clear();
        // One line of settings text, closed by its newline; it points the P2P portal at the
        // loopback server.
        env().addSettings("CLIENT_ORVANE_P2P_BASE_URL=" + backend().baseUrl().toUtf8() +
                          "portal/p2p\n");
        // The presenter is static and captures this object, so it records texts for whichever view
        // raises a toast, with no toast widget involved.
        AppWebView::setToastPresenter([this](QWidget *, const QString &t) { m_toasts << t; });
        m_downloads = QDir::current().absoluteFilePath(QStringLiteral("portal_downloads"));
        // Clears out an earlier run's report, which could otherwise pass for the file that the
        // download test expects to be saved.
        QDir(m_downloads).removeRecursively();
        WebControllerFactory::setDownloadDirectory(m_downloads);
    }

    // portalScreenShots() starts from these arguments too and replaces only the address and the
    // app type, so a change to the title or service type here also reaches its P2P and syndication
    // rows.
    AppWebviewDetailRouteArgs tessaroArgs() const
    {
        AppWebviewDetailRouteArgs args;
        args.initialUrl = base() + "portal/tessaro?kind=Tessaro";
        args.appType = AppWebView::appTypeTessaro();
        args.pageTitle = QStringLiteral("Tessaro");
        args.serviceType = AppClientServiceStorageKey::clientTessaroService;
        return args;
    }

    // Saves the same record under both service keys. The customer id and the next token carry
    // quotes, a backslash and a closing script tag, so escaping is tried on more than the access
    // token.
    void storeRecord()
    {
        ClientServiceResponse record;
        record.verified = true;
        record.accessToken = kToken;
        CustomerData customer;
        customer.customerId = QStringLiteral("C-1\"2");
        customer.email = QStringLiteral("nasabah@bpr.example");
        record.customerData = customer;
        record.tokenExpired = 1893456000;
        record.nextAuthToken = QStringLiteral("next\\auth\"token</script>");
        // Waited for, so the record is in the store before a test builds the view that signs in
        // with it.
        QCoro::waitFor(store().saveClientServiceResponse(
            AppClientServiceStorageKey::clientTessaroService, record));
        QCoro::waitFor(store().saveClientServiceResponse(
            AppClientServiceStorageKey::clientP2pService, record));
    }

private Q_SLOTS:
    void autoLoginArrivesIntactAndTheVeilLifts_data()
    {
        // The order travels to the served page as a query parameter, while the expected writes and
        // values are the same for both rows: the sign-in must not depend on it.
        QTest::addColumn<QString>("order");
        QTest::newRow("sign-in first") << QStringLiteral("account-first");
        QTest::newRow("navbar first") << QStringLiteral("navbar-first");
    }
    void autoLoginArrivesIntactAndTheVeilLifts()
    {
        QFETCH(QString, order);
        storeRecord();
        const QString portal = base() + "portal/tessaro";
        const QString url = portal + "?kind=Tessaro&order=" + order;
        // Declared before the view, which gets only a raw pointer, so the view is destroyed first
        // and never outlives its controller.
        std::unique_ptr<WebController> controller(WebControllerFactory::create(nullptr));
        int signIns = 0;
        AppWebView view(portal,
                        url,
                        AppWebView::appTypeTessaro(),
                        {},
                        AppClientServiceStorageKey::clientTessaroService,
                        controller.get(),
                        [&signIns] { ++signIns; });
        view.resize(1000, 700);
        view.show();
        // Checked before the event loop runs again, so the wait below sees a real change from
        // loading to loaded.
        QVERIFY(view.isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!view.isLoading(), kPageTimeout);
        QCOMPARE(signIns, 1);
        QVERIFY(view.navigationLoaded());
        QVERIFY(view.appDrawerLoaded());

        // The list is compared in order: "verified" comes first, the session token is written
        // twice in a row, and "isLoggedIn" comes last, after the values it goes with.
        const QJsonValue writes =
            evaluate(controller.get(), "JSON.stringify({v: window.__writes})");
        QCOMPARE(writes.toArray(),
                 (QJsonArray{"verified",
                             "token",
                             "customer",
                             "token-expired",
                             "__Secure-next-auth.session-token",
                             "__Secure-next-auth.session-token",
                             "isLoggedIn"}));
        // Reads what the page's storage really holds, not what was sent. A key that was never
        // written comes back as null, turns into an empty string and fails its comparison.
        const QJsonObject stored =
            evaluate(controller.get(),
                     "JSON.stringify({v: {token: localStorage.getItem('token'),"
                     " customer: localStorage.getItem('customer'),"
                     " expired: localStorage.getItem('token-expired'),"
                     " verified: localStorage.getItem('verified'),"
                     " session: localStorage.getItem('__Secure-next-auth.session-token'),"
                     " loggedIn: localStorage.getItem('isLoggedIn')}})")
                .toObject();
        QCOMPARE(stored.value("token").toString(), kToken);
        QCOMPARE(stored.value("session").toString(), QStringLiteral("next\\auth\"token</script>"));
        // localStorage keeps only strings, so the number and the flag come back as text.
        QCOMPARE(stored.value("expired").toString(), QStringLiteral("1893456000"));
        QCOMPARE(stored.value("verified").toString(), QStringLiteral("true"));
        QCOMPARE(stored.value("loggedIn").toString(), QStringLiteral("true"));
        // The customer is JSON text inside the JSON answer, so it is parsed a second time; the
        // quote in C-1"2 has to survive both levels.
        const QJsonObject customer =
            QJsonDocument::fromJson(stored.value("customer").toString().toUtf8()).object();
        QCOMPARE(customer.value("customer_id").toString(), QStringLiteral("C-1\"2"));
    }

    // The real engine's failures of the portal's document reach the app's
    // notice (the reason, no address, "Coba Lagi"), not the browser's English
    // error page with the loopback address; once the server answers again,
    // "Coba Lagi" loads the portal and signs in as usual.
    void failedPortalPageShowsTheAppsNotice_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("reason");
        // Two different routes to the notice: here the server answers with an error status, in the
        // next row the connection ends without one, so each has its own wording.
        QTest::newRow("HTTP 500") << FailureSwitch::withStatus(500).always() << "kode 500";
        QTest::newRow("dropped connection")
            << FailureSwitch::drop().always() << "tidak dapat dihubungi";
    }
    void failedPortalPageShowsTheAppsNotice()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, reason);
        storeRecord();
        const QString portal = base() + "portal/tessaro";
        const QString url = portal + "?kind=Tessaro";
        // Set before the view exists, so that its first request already fails. The switch names
        // the path alone, though the address carries a query.
        backend().switches().set("GET", "/portal/tessaro", failure);
        std::unique_ptr<WebController> controller(WebControllerFactory::create(nullptr));
        AppWebView view(portal,
                        url,
                        AppWebView::appTypeTessaro(),
                        {},
                        AppClientServiceStorageKey::clientTessaroService,
                        controller.get(),
                        {});
        view.resize(1000, 700);
        view.show();
        QTRY_VERIFY_WITH_TIMEOUT(view.loadHasFailed(), kPageTimeout);
        QVERIFY(view.failurePanel()->isVisible());
        const QString text = view.failurePanel()->text();
        QVERIFY2(text.contains(reason), qPrintable(text));
        QVERIFY2(!text.contains("127.0.0.1"), qPrintable(text));
        // The engine goes on to commit its own error page after reporting the
        // failure; the notice must stay over it. Nothing signals the end of
        // that, so the engine is given a moment of real time.
        QTest::qWait(1500);
        QVERIFY2(view.loadHasFailed(), "the engine's error page took the notice away");
        QVERIFY(view.failurePanel()->isVisible());

        // Must come before the click: the retry asks the server again and would otherwise meet the
        // same failure.
        backend().switches().clear("GET", "/portal/tessaro");
        QAbstractButton *retry = view.failurePanel()->retryButton();
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(!view.isLoading(), kPageTimeout);
        QVERIFY(!view.loadHasFailed());
        QVERIFY(!view.veil()->isVisible());
    }

    // Pastes every literal into one script as an array, lets the engine's own parser read it and
    // compares what comes back, so JsString::literal is measured against real JavaScript rules.
    void naughtyStringsSurviveTheEngine()
    {
        QFile file(TestSupport::vectorsDir() + "/naughty-strings/blns.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray strings = QJsonDocument::fromJson(file.readAll()).array();
        // An unreadable or malformed file parses to an empty array, and the loop below would then
        // pass without comparing anything.
        QVERIFY(strings.size() > 100);
        QStringList literals;
        for (const QJsonValue &value : strings)
            literals << JsString::literal(value.toString());
        // The two extras follow the file's strings. With 500 strings the token sits at index 500
        // and the lone surrogate at 501. The surrogate is there to show that it does not break the
        // script around it; its text is not compared.
        literals << JsString::literal(kToken) << JsString::literal(QString(QChar(0xD800)) + "x");

        std::unique_ptr<WebController> controller(WebControllerFactory::create(nullptr));
        // No view stands between the test and the controller here, so the test itself waits for
        // readiness before loading.
        QVERIFY(QCoro::waitFor(WebController::whenReady(controller.get())));
        controller->loadUrl(base() + "portal/plain");
        QTRY_VERIFY_WITH_TIMEOUT(pageLoads(backend(), "/portal/plain") == 1, kPageTimeout);
        const QJsonArray back =
            evaluate(controller.get(),
                     "JSON.stringify({v: [" + literals.join(QLatin1Char(',')) + "]})")
                .toArray();
        // Compared first: a literal that ended early or swallowed a comma would change the count,
        // and the indexes below need the full length.
        QCOMPARE(back.size(), literals.size());
        for (qsizetype i = 0; i < strings.size(); ++i)
            QCOMPARE(back.at(i).toString(), strings.at(i).toString());
        QCOMPARE(back.at(strings.size()).toString(), kToken);
    }

    void p2pReloadsOnceAndDownloadsAreReported()
    {
        // Made before the view, so that the waits the view starts run on stepped time, and
        // destroyed after it.
        ManualTimers timers; // the view's waits; the engine keeps its own time
        storeRecord();
        const QString portal = base() + "portal/p2p";
        std::unique_ptr<WebController> controller(WebControllerFactory::create(nullptr));
        AppWebView view(portal,
                        portal + "?kind=P2p",
                        AppWebView::appTypeP2p(),
                        {},
                        std::nullopt,
                        controller.get(),
                        [] {});
        view.resize(1000, 700);
        view.show();
        // A plain QTRY wait would let only real time pass, and the view's own waits would not come
        // due.
        QVERIFY(stepUntil(timers, [&] { return view.p2pReloaded(); }));
        QVERIFY2(view.isLoading(), "the veil waits for the reload");
        // The reload is due 2000 ms after p2pReloaded() turns true: at 1999 the server has still
        // seen one request, and one more millisecond sets off the second.
        timers.advance(1999);
        QCOMPARE(pageLoads(backend(), "/portal/p2p"), 1);
        timers.advance(1);
        // Stepped time stands still here, so the veil has to lift on the engine's report alone.
        QTRY_VERIFY_WITH_TIMEOUT(!view.isLoading(), kPageTimeout);
        QCOMPARE(pageLoads(backend(), "/portal/p2p"), 2);
        // No second reload after the page is shown.
        QCOMPARE(timers.pendingCount(), 0);
        // Longer than the 2000 ms wait above, so another reload, had one been planned, would show
        // up in the count.
        timers.advance(2600);
        QCOMPARE(pageLoads(backend(), "/portal/p2p"), 2);
        QVERIFY(!view.isLoading());

        controller->runScript("document.getElementById('download').click();");
        // One toast for the start and one for the end; the second also tells that the file is
        // complete and can be read.
        QTRY_COMPARE_WITH_TIMEOUT(m_toasts.size(), 2, kPageTimeout);
        // The portal's monthly report: the toasts name the size that was saved.
        QFile saved(m_downloads + "/laporan-bulanan.pdf");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // peek leaves the file position alone. The first bytes show that a PDF was saved, not some
        // other answer under its name.
        QVERIFY(saved.peek(5) == "%PDF-");
        // The expected size comes from the saved file, so the toast texts are tied to the bytes on
        // disk and not to a number fixed in the test.
        const QString size = AppWebView::formatFileSize(saved.size());
        QVERIFY2(size.endsWith(QLatin1String(" KB")), qPrintable(size));
        QCOMPARE(m_toasts.at(0),
                 QStringLiteral("Downloading: laporan-bulanan.pdf (Size: %1)").arg(size));
        QCOMPARE(m_toasts.at(1),
                 QStringLiteral("Download laporan-bulanan.pdf (Size: %1) completed.").arg(size));
        QVERIFY(!view.isLoading());
    }

    void closingThePortalPageLetsGoOfItsBrowser()
    {
        env().signIn(env().admin());
        storeRecord();
        // Created on the heap without a parent, because deleteLater() below has to be its only
        // owner's delete.
        auto *screen = new AppWebviewDetailScreen(tessaroArgs());
        screen->resize(1000, 700);
        screen->show();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->webView()->isLoading(), kPageTimeout);
        auto *view = qobject_cast<QWebEngineView *>(screen->controller()->view());
        QVERIFY(view);
        // A QPointer turns null when its object is destroyed, so each part of the chain can still
        // be asked about afterwards. All are taken while the screen lives.
        const QPointer<WebController> controller = screen->controller();
        const QPointer<QWebEngineView> viewAlive = view;
        const QPointer<QWebEnginePage> page = view->page();
        const QPointer<QWebEngineProfile> profile = page->profile();
        const QPointer<QWebChannel> channel = page->webChannel();
        QVERIFY(profile->isOffTheRecord());
        QVERIFY(channel);
        // Qt's warning of a profile that goes before its pages fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("profile")));

        // As the page stack closes a page: deleted on a later turn.
        screen->deleteLater();
        // Only the controller is waited for. By the time it is seen gone, the view, page, profile
        // and channel must be gone as well.
        QTRY_VERIFY(!controller);
        QVERIFY(!viewAlive);
        QVERIFY(!page);
        QVERIFY(!profile);
        QVERIFY(!channel);
    }

    // The notice of a portal page that failed, as the frame shows it, at the
    // three window sizes: for review.
    void failedPortalScreenShots()
    {
        env().signIn(env().admin());
        storeRecord();
        backend().switches().set("GET", "/portal/tessaro", FailureSwitch::withStatus(500).always());
        // Saving an image does not create directories, so the path is made first.
        QDir().mkpath(WEB_RENDER_DIR);
        for (const QSize size : {QSize(1366, 768), QSize(1920, 1080), QSize(1024, 640)}) {
            // A new screen for each size, so every picture comes from a fresh failed load at that
            // size and not from a resized one.
            AppWebviewDetailScreen screen(tessaroArgs());
            screen.resize(size);
            screen.show();
            QTRY_VERIFY_WITH_TIMEOUT(screen.webView()->loadHasFailed(), kPageTimeout);
            Settle::all();
            const QString name = QStringLiteral(WEB_RENDER_DIR "/portal_load_failed_%1x%2.png")
                                     .arg(size.width())
                                     .arg(size.height());
            QVERIFY(screen.grab().save(name));
        }
    }

    void portalScreenShots_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("appType");
        QTest::addColumn<QString>("name");
        QTest::newRow("deposits") << "portal/tessaro" << AppWebView::appTypeTessaro() << "tessaro";
        QTest::newRow("p2p") << "portal/p2p" << AppWebView::appTypeP2p() << "p2p";
        QTest::newRow("syndication")
            << "portal/syndication" << AppWebView::appTypeDadezedar() << "syndication";
    }
    // Each partner's page as the app frames it, at the common laptop size.
    void portalScreenShots()
    {
        QFETCH(QString, path);
        QFETCH(QString, appType);
        QFETCH(QString, name);
        // The frame's top bar checks the sign-in; a signed-out store is emptied.
        env().signIn(env().admin());
        storeRecord();
        // Title and service type stay those of Tessaro in every row; only the address and app type
        // vary.
        AppWebviewDetailRouteArgs args = tessaroArgs();
        args.initialUrl = base() + path;
        args.appType = appType;
        AppWebviewDetailScreen screen(args);
        screen.resize(1366, 768);
        screen.show();
        QDir().mkpath(WEB_RENDER_DIR);
        QTRY_VERIFY_WITH_TIMEOUT(screen.webView()->veil()->isVisible(), kPageTimeout);
        Settle::all(); // the frame's top bar lays out its late actions
        const QImage veilUp = screen.grab().toImage();
        // Asked after the grab: if the view is still loading now, it was loading when the picture
        // was taken. When the page was quicker, the veil picture is skipped and the test goes on.
        if (screen.webView()->isLoading())
            QVERIFY(veilUp.save(WEB_RENDER_DIR "/portal_veil_up_" + name + ".png"));
        QTRY_VERIFY_WITH_TIMEOUT(!screen.webView()->isLoading(), kPageTimeout);
        // The veil lifting does not by itself say that the screen has finished signing in, so that
        // is waited for separately.
        QTRY_VERIFY(screen.autoLoginDone());
        // The engine paints the page after the veil in its own process, and tells nothing when.
        QTest::qWait(500);
        QVERIFY(screen.grab().save(WEB_RENDER_DIR "/portal_page_shown_" + name + ".png"));
    }
};

// The Q_OBJECT class lives in this source file, so its moc output has to be included below it for
// the slots to be found.
QTEST_MAIN(TstPortalWebIntegration)
#include "tst_portal_web_integration.moc"

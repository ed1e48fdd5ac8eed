// The demo run (tools/run.sh) keeps every request on this machine: its
// settings point every address of the app at the substitute backend, and the
// app started with them, signed in and walked through the portal, tutorial and
// video pages, sends nothing off loopback. Anything else goes to a recording
// proxy that never forwards it.
#include "support/demo_settings.h"
#include "support/sign_in_window.h"

#include "app/components/internal/webview/web_controller_factory.h"
#include "app/components/internal/webview/webview.h"
#include "app/components/internal/youtube_player/youtube_player_popup.h"
#include "app/components/shared/card/tutorial_card.h"
#include "app/components/shared/image/network_image_loader.h"
#include "app/components/shared/modal_layer.h"
#include "app/screen/dashboard/dashboard_sections.h"
#include "app/screen/getting_started/app_tutorial_card_services.h"
#include "app/screen/getting_started/getting_started_vm.h"
#include "app/widgets/button.h"
#include "system/config/app_environment.h"
#include "system/config/dot_env.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Milliseconds. The default wait in expectLocal() and the wait for the video player to become
// ready.
constexpr int kPageTimeout = 45000;

// Takes every proxied request, notes its first line and refuses it.
class RecordingProxy : public QObject
{
public:
    // Returns false when no port can be opened. Requests are noted by the event loop of the test's
    // own thread, so an entry appears only while a QTRY wait or other event processing runs.
    bool start()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // The first line may arrive in pieces. Returning leaves the bytes in the
                    // socket's buffer, and the next readyRead tries again.
                    if (!socket->canReadLine())
                        return;
                    // For an https address the client first asks the proxy for a tunnel, so the
                    // entry reads like "CONNECT example.com:443 HTTP/1.1": the host is known
                    // although the page's path is not.
                    requests << QString::fromLatin1(socket->readLine()).trimmed();
                    // A complete, empty answer makes the client fail at once instead of waiting
                    // for a timeout.
                    socket->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n"
                                  "Connection: close\r\n\r\n");
                    // Closes only after the answer written above has been sent.
                    socket->disconnectFromHost();
                });
                // The server would otherwise keep each socket as its child until it is destroyed.
                // The deletion is deferred because the socket is still emitting this signal.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system choose a free port, which port() then reports.
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    // Zero until start() has succeeded.
    quint16 port() const { return m_server.serverPort(); }

    QStringList requests;

private:
    QTcpServer m_server;
};

} // namespace

using EnvGetter = QString (AppEnvironment::*)() const;
// Lets a pointer to a getter travel through the test's data table.
Q_DECLARE_METATYPE(EnvGetter)

class TstDemoRunStaysLocal : public SignInWindowTestCase
{
    Q_OBJECT

    RecordingProxy m_proxy;
    // A member because AppEnvironment is handed its address, so it has to outlive prepare().
    DotEnv m_demoSettings;
    std::unique_ptr<NetworkImageLoader> m_images;
    AppTutorialCardServices m_cards;

    void prepare() override
    {
        SignInWindowTestCase::prepare();
        // m_images also marks that this block has run. It must not run twice, as listening again
        // on a server that already listens fails.
        if (!m_images) {
            // Before anything opens a connection: the app's and the browser's
            // requests that are not for loopback go to the recorder.
            QVERIFY(m_proxy.start());
            QNetworkProxy::setApplicationProxy(QNetworkProxy(
                QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_proxy.port()));
            // What the app's start-up installs besides the window.
            m_images = std::make_unique<NetworkImageLoader>();
            AppImageLoader::install(m_images.get());
            TutorialCardServices::install(&m_cards);
        }
        // Built anew on each call, so that the addresses carry the port the backend has now.
        const QByteArray settings = demoSettings(backend().baseUrl());
        QVERIFY(!settings.isEmpty());
        m_demoSettings.loadFromData(settings);
        AppEnvironment::instance().setReader(&m_demoSettings);
        GettingStartedVM::clearCacheForTests();
        WebControllerFactory::setFactory(nullptr);
        // Cleared last, so a case answers only for requests made after its preparation.
        m_proxy.requests.clear();
    }

    // Waits until the backend has the request or something went off loopback;
    // fails on the latter, naming it.
    void expectLocal(const char *method, const QString &path, int timeout = kPageTimeout)
    {
        // Either event ends the wait, so a stray request fails the test at once rather than after
        // the full timeout.
        QTRY_VERIFY_WITH_TIMEOUT(
            !backend().log().find(method, path).isEmpty() || !m_proxy.requests.isEmpty(), timeout);
        QVERIFY2(m_proxy.requests.isEmpty(),
                 qPrintable(m_proxy.requests.join(QStringLiteral("; "))));
    }

private Q_SLOTS:
    // The rows are listed by hand: an address getter added to AppEnvironment is checked only once
    // it has a row here.
    void everyAddressIsLoopback_data()
    {
        using Getter = EnvGetter;
        QTest::addColumn<Getter>("getter");
        // clang-format off
        QTest::newRow("main backend") << Getter(&AppEnvironment::talvynConnectMarketplaceBaseUrl);
        QTest::newRow("LBBPR") << Getter(&AppEnvironment::talvynConnectLbbprBaseUrl);
        QTest::newRow("linkage") << Getter(&AppEnvironment::talvynConnectLinkageBaseUrl);
        QTest::newRow("SLIK") << Getter(&AppEnvironment::talvynConnectSlikBaseUrl);
        QTest::newRow("bank statements") << Getter(&AppEnvironment::talvynConnectBankSaBaseUrl);
        QTest::newRow("Pefindo") << Getter(&AppEnvironment::talvynConnectPefindoBaseUrl);
        QTest::newRow("identity checks") << Getter(&AppEnvironment::talvynConnectIdVerifierBaseUrl);
        QTest::newRow("tax id checks") << Getter(&AppEnvironment::talvynConnectNpwpVerifierBaseUrl);
        QTest::newRow("co-lending") << Getter(&AppEnvironment::talvynConnectCoLendingBaseUrl);
        QTest::newRow("download page") << Getter(&AppEnvironment::talvynConnectDownloadUrl);
        QTest::newRow("P2P portal") << Getter(&AppEnvironment::clientOrvaneP2PBaseUrl);
        QTest::newRow("deposit portal") << Getter(&AppEnvironment::clientAdminBPRBaseUrl);
        QTest::newRow("syndication portal") << Getter(&AppEnvironment::clientSyndicationBaseUrl);
        QTest::newRow("analytics") << Getter(&AppEnvironment::mixpanelApiHost);
        QTest::newRow("video player") << Getter(&AppEnvironment::videoEmbedBaseUrl);
        QTest::newRow("video thumbnails") << Getter(&AppEnvironment::videoThumbnailBaseUrl);
        // clang-format on
    }
    void everyAddressIsLoopback()
    {
        QFETCH(EnvGetter, getter);
        const QUrl url((AppEnvironment::instance().*getter)());
        QVERIFY2(url.isValid() && QHostAddress(url.host()).isLoopback(),
                 qPrintable(url.toString()));
        // Loopback alone is not enough, since another local port would be another server. A URL
        // without a port gives -1 here.
        QCOMPARE(url.port(), QUrl(backend().baseUrl()).port());
    }

    // Each step waits for its own request to reach the backend, because an empty recorder proves
    // nothing about a page that never loaded.
    void signedInWalkSendsNothingOffLoopback()
    {
        openApp({1366, 768});
        QTRY_COMPARE(currentPageName(), QStringLiteral("loginScreen"));
        const SampleUser user = env().admin();
        typeInto(QStringLiteral("loginEmailField"), user.email);
        typeInto(QStringLiteral("loginPasswordField"), user.password);
        QTest::mouseClick(pageChild<Button>(QStringLiteral("loginButton")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), DashboardRoute::name(), 20000);

        // Every portal page, as its dashboard card opens it.
        for (const DashboardServiceCard::CardLook &card : DashboardCards::portalCards()) {
            const PageRouteInfo route = card.linkedRoute();
            AppNavigator::instance().push(route);
            const auto *args = route.argsAs<AppWebviewDetailRouteArgs>();
            QVERIFY(args);
            const QString path = QUrl(args->initialUrl).path();
            expectLocal("GET", path);
            // A failed check inside a helper returns only from that helper, so the caller has to
            // stop the walk itself.
            if (QTest::currentTestFailed())
                return;
            AppNavigator::instance().goBack();
            QTRY_COMPARE(currentPageName(), DashboardRoute::name());
        }

        // The tutorial page's thumbnails, and one video in its player.
        AppNavigator::instance().push(GettingStartedRoute());
        // The click below takes the first card, so the list must not be empty.
        QTRY_VERIFY_WITH_TIMEOUT(!currentPage()->findChildren<TutorialCard *>().isEmpty(), 20000);
        expectLocal("GET", QStringLiteral("/vi/ktpUpload01/mqdefault.jpg"), 20000);
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(currentPage()->findChildren<TutorialCard *>().first(), Qt::LeftButton);
        // The same video id as the thumbnail above: the first card has to be this video, so the
        // order of the sample tutorials matters.
        expectLocal("GET", QStringLiteral("/embed/ktpUpload01"));
        if (QTest::currentTestFailed())
            return;
        auto *player = qobject_cast<YoutubePlayerPopup *>(topDialog());
        // Null both when no dialog is open and when the top one is not the player.
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(player->isReady(), kPageTimeout);
        QVERIFY(view()->modalLayer()->closeDialog(player));

        // Covers what was sent after the last expectLocal(), such as requests made while the
        // player got ready. The recorder is not cleared during the walk, so earlier entries count
        // too.
        QVERIFY2(m_proxy.requests.isEmpty(),
                 qPrintable(m_proxy.requests.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TstDemoRunStaysLocal)
#include "tst_demo_run_stays_local.moc"

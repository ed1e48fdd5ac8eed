/*
 * Sends requests through the marketplace client and the service clients to HTTP servers run by the
 * test, then checks both what arrived and the value each call returned. The clients are shared
 * instances reached through instance(), so tokens, remembered headers and replies could leak
 * between cases; init() resets that state before each case and data row. Most cases store a token
 * or set a canned reply, run one call to its end with run(), and read back the last recorded
 * request or the client's log. The page-scope case instead keeps a task pending against a server
 * that withholds its answer, and watches whether the connection is dropped. URL joining and header
 * merging are checked directly, without a request.
 */
#include "data/api/client/api_client_talvyn_connect_bank_sa.h"
#include "data/api/client/api_client_talvyn_connect_co_lending.h"
#include "data/api/client/api_client_talvyn_connect_id_verifier.h"
#include "data/api/client/api_client_talvyn_connect_lbbpr.h"
#include "data/api/client/api_client_talvyn_connect_linkage.h"
#include "data/api/client/api_client_talvyn_connect_marketplace.h"
#include "data/api/client/api_client_talvyn_connect_npwp_verifier.h"
#include "data/api/client/api_client_talvyn_connect_pefindo.h"
#include "data/api/client/api_client_talvyn_connect_slik.h"
#include "support/client_test_environment.h"
#include "support/local_http_server.h"
#include "system/state/read_scope.h"
#include "system/state/session_scope.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTest>

#include <memory>

// Lets a Reply travel inside a QVariant, which addColumn and QFETCH need for the "reply" column of
// the getToken failure table.
Q_DECLARE_METATYPE(LocalHttpServer::Reply)

namespace {

using Main = ApiClientTalvynConnectMarketplace;

// Turns a coroutine into a blocking call by turning the event loop until the task has finished, so
// sockets and timers of this thread keep working meanwhile. On a task that is already finished it
// returns the result at once.
template<typename T>
T run(QCoro::Task<T> task)
{
    // A Task can be moved but not copied, so the caller gives it up here; that is why a task held
    // in a variable is passed as std::move(task).
    return QCoro::waitFor(std::move(task));
}

// The order matters as well as the values: callerHeaders expects the log to show these three in
// this sequence.
const HeaderList kServiceHeaders{{QStringLiteral("tc-x-signature"), QStringLiteral("sig-1")},
                                 {QStringLiteral("tc-x-token"), QStringLiteral("svc-tok-1")},
                                 {QStringLiteral("app-id"), QStringLiteral("app-1")}};

// Yields a form with a single text part. Cases that need an upload add a file to their own copy,
// which then has two parts.
MultipartForm textForm()
{
    return MultipartForm().addText(QStringLiteral("invoiceId"), QStringLiteral("9"));
}

// Runs one client method by name, as the request-shape table names them.
void perform(const QString &call)
{
    // Used as the body wherever a call takes a JSON object; the shape table checks method, path
    // and headers, not this content.
    const QJsonObject data{{QStringLiteral("k"), QStringLiteral("v")}};
    // Differs from the "stored-1" of the table, so the bearer that arrives shows whether the
    // argument or the store supplied it.
    const QString given = QStringLiteral("given-1");
    // These names must match the "call" column of requestShape_data letter for letter. A name with
    // no branch here fails the row instead of passing without a request. Calls given no path use
    // the one fixed inside the client, so for them the table checks that fixed path.
    if (call == "main.post")
        run(Main::instance().post(QStringLiteral("/login"), data));
    else if (call == "main.post token")
        run(Main::instance().post(QStringLiteral("/logout"), std::nullopt, given));
    else if (call == "main.get")
        run(Main::instance().get(QStringLiteral("/user/profile")));
    else if (call == "main.getToken")
        run(Main::instance().getToken(QStringLiteral("/forwarder?appId=x&token=t"), std::nullopt));
    else if (call == "main.patch")
        run(Main::instance().patch(QStringLiteral("/user/profile"), data));
    else if (call == "main.postByte")
        run(Main::instance().postByte(data, given));
    else if (call == "main.postDynamicData")
        run(Main::instance().postDynamicData(textForm(), {{"id", "9"}}, given));
    else if (call == "main.getByte")
        run(Main::instance().getByte({{"ids", "1"}}));
    else if (call == "lbbpr.post")
        run(ApiClientTalvynConnectLbbpr::instance().post(textForm(), kServiceHeaders));
    else if (call == "lbbpr.getByte")
        run(ApiClientTalvynConnectLbbpr::instance().getByte(kServiceHeaders,
                                                            {{"period", "2024-01"}}));
    else if (call == "linkage.get")
        run(ApiClientTalvynConnectLinkage::instance().get(QStringLiteral("/master/province")));
    else if (call == "slik.getByte")
        run(ApiClientTalvynConnectSlik::instance().getByte(QStringLiteral("/slik/result"),
                                                           kServiceHeaders));
    else if (call == "pefindo.get")
        run(ApiClientTalvynConnectPefindo::instance().get(QStringLiteral("/pefindo/list"),
                                                          kServiceHeaders));
    else if (call == "bankSa.getByte")
        run(ApiClientTalvynConnectBankSa::instance().getByte(QStringLiteral("/amr/result"),
                                                             kServiceHeaders));
    else if (call == "idVerifier.getByte")
        run(ApiClientTalvynConnectIdVerifier::instance().getByte({{"ids", "1"}}, given));
    else if (call == "npwpVerifier.post")
        run(ApiClientTalvynConnectNpwpVerifier::instance().post(data, kServiceHeaders));
    else if (call == "npwpVerifier.postByte")
        run(ApiClientTalvynConnectNpwpVerifier::instance().postByte(data, kServiceHeaders));
    else if (call == "coLending.post")
        run(ApiClientTalvynConnectCoLending::instance().post(
            QStringLiteral("/co-lending/submit"), data, kServiceHeaders));
    else
        QFAIL(qPrintable(QStringLiteral("unknown call ") + call));
}

// A server that takes each request and answers none, in the test's own
// thread: it sees at once when the client lets a connection go.
class HoldingServer
{
public:
    // The lambdas below capture this, so the object has to stay where it was built. The QTcpServer
    // member already makes it impossible to copy.
    HoldingServer()
    {
        // With no port named the system picks a free one, so several servers can run side by side;
        // origin() reports the port chosen.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One newConnection signal may stand for several waiting connections, so the queue is
            // drained until nextPendingConnection() returns null.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                m_sockets << socket;
                // The socket is also the context object, so this handler is disconnected when the
                // socket is destroyed.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Reading without answering is the point: the client stays in the state of
                    // waiting for a reply. Bytes of different connections end up in one buffer.
                    m_received += socket->readAll();
                });
            }
        });
    }
    QString origin() const
    {
        // Has no trailing slash, so callers append a path that starts with one, as in origin() +
        // "/held".
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    // An empty line ends the head of an HTTP request, so this turns true once a whole head has
    // come in, and stays true after the connection closes. A request that is only partly received
    // does not count.
    bool asked() const { return m_received.contains("\r\n\r\n"); }
    // Counts the connections still up. A socket's state changes only as the event loop runs, so a
    // caller waiting for a drop must keep turning the loop, as QTRY_COMPARE does.
    int open() const
    {
        int count = 0;
        // Dropped sockets stay in the list; it is their state that leaves them out of the count.
        for (const QTcpSocket *socket : m_sockets)
            count += socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
        return count;
    }
    // Answers what is still held, so nothing waits after the case.
    void answerAll()
    {
        for (QTcpSocket *socket : std::as_const(m_sockets)) {
            // Connections the client has already let go are passed over. The stated length of 2 is
            // that of the body "{}", so the client can tell that the reply is complete.
            if (socket->state() == QAbstractSocket::ConnectedState)
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                              "Content-Length: 2\r\nConnection: close\r\n\r\n{}");
        }
    }

private:
    // Owns the accepted sockets as their parent, so they live until this server is destroyed.
    QTcpServer m_server;
    // Plain pointers without ownership. Entries are not removed, which is sound because nothing
    // here deletes a socket before m_server goes.
    QList<QTcpSocket *> m_sockets;
    // Everything received so far on any connection; asked() searches it for the end of a head.
    QByteArray m_received;
};

} // namespace

// Qt Test calls the private slots by name: initTestCase and cleanupTestCase once around the run,
// init before each case, and a slot ending in _data to fill the table for the slot of the same
// name. For a table-driven case init runs again before each row, so rows do not see each other's
// requests or tokens.
class TestApiClient : public QObject
{
    Q_OBJECT

private:
    // The server the environment is built on, so requests given as a plain path arrive here. It is
    // declared before m_env and therefore outlives it.
    LocalHttpServer m_server;
    // Takes the place of a foreign site in the redirect rows that leave the origin.
    LocalHttpServer m_otherOrigin;
    // Held by pointer so that it is set up in initTestCase rather than with the test object, and
    // torn down while the servers still exist.
    std::unique_ptr<ClientTestEnvironment> m_env;

private Q_SLOTS:
    void initTestCase() { m_env = std::make_unique<ClientTestEnvironment>(m_server); }
    void cleanupTestCase() { m_env.reset(); }
    void init()
    {
        // Cases that expect exactly one request, or none, depend on earlier requests being
        // forgotten here.
        m_server.clear();
        m_otherOrigin.clear();
        // The case for the failing device facility sets this to true and does not set it back, so
        // it has to be undone here for the cases that follow.
        m_env->device.platformFails = false;
        // Removes the token stored by an earlier case. It also makes the bank-statement client
        // drop its remembered service headers, which would otherwise survive in the shared
        // instance.
        ClientTestEnvironment::clearStore();
    }

    // Each row gives a base, a path and a parameter list with the exact URL they must form. The
    // expected text is compared as a string, so encoding and slash rules are pinned to the
    // character.
    void urlJoin_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QueryList>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("slash of base and path") << "http://h/"
                                                << "/login" << QueryList{} << "http://h/login";
        // Runs of slashes shrink to one, also where base and path meet: "/api/" with "//v1//x"
        // gives "/api/v1/x". The "//" after the scheme stays.
        QTest::newRow("doubled slashes in the path")
            << "https://h:8443/api/"
            << "//v1//x" << QueryList{} << "https://h:8443/api/v1/x";
        // Slashes are collapsed only ahead of the "?". The "//" in the nested address of the
        // "next" parameter must come through untouched, or that address would change.
        QTest::newRow("query text kept") << "http://h/"
                                         << "/forwarder?appId=a&next=http://x//y" << QueryList{}
                                         << "http://h/forwarder?appId=a&next=http://x//y";
        // In values, the characters with a meaning in a query are escaped: "&" becomes %26, "="
        // %3D, "/" %2F and "+" %2B. A space becomes %20, not "+", and é becomes its two UTF-8
        // bytes, %C3%A9.
        QTest::newRow("parameters encoded after ?")
            << "http://h/"
            << "/list" << QueryList{{"page", "1"}, {"q", "a b&c=d/é+"}}
            << "http://h/list?page=1&q=a%20b%26c%3Dd%2F%C3%A9%2B";
        // A path that already holds a query gets "&" rather than a second "?", so "/f?appId=a"
        // with size 10 ends in "?appId=a&size=10".
        QTest::newRow("parameters after a query with &")
            << "http://h/"
            << "/f?appId=a" << QueryList{{"size", "10"}} << "http://h/f?appId=a&size=10";
        // This row and the next must give the same URL: one slash stands between base and path
        // whether the base brings one or not.
        QTest::newRow("relative path, base with a slash")
            << "http://h/api/"
            << "cms/users/verify-edit-email" << QueryList{}
            << "http://h/api/cms/users/verify-edit-email";
        QTest::newRow("relative path, base without a slash")
            << "http://h/api"
            << "cms/users/verify-edit-email" << QueryList{}
            << "http://h/api/cms/users/verify-edit-email";
    }
    void urlJoin()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QueryList, query);
        QFETCH(QString, expected);
        // Joining comes first because it tidies slashes; the parameters are added to the finished
        // URL, already encoded.
        QCOMPARE(ApiClient::appendQuery(ApiClient::joinUrl(base, path), query), expected);
    }

    // Completes the urlJoin rows with a round trip: the value is encoded by the client and decoded
    // by the server, and must come out as it went in. The "+" is the telling character, since a
    // decoder may read a bare one as a space.
    void queryParametersReachTheServerDecoded()
    {
        run(Main::instance().get(QStringLiteral("/list"), {{"q", "a b&c=d/é+"}, {"page", "2"}}));
        const auto r = m_server.lastRequest();
        QCOMPARE(r.path, QStringLiteral("/list"));
        QCOMPARE(r.param("q"), QStringLiteral("a b&c=d/é+"));
        QCOMPARE(r.param("page"), QStringLiteral("2"));
    }

    // One row for each way a client can be called, stating which token is sent and whether the
    // device headers go along. In this table those headers belong to the marketplace client's
    // post, get, getToken and patch; its byte and form calls and the other clients go without.
    void requestShape_data()
    {
        QTest::addColumn<QString>("call");
        // Token put in the store before the call; empty leaves the store as init cleared it.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("method");
        // The path without its query: perform calls getToken with "/forwarder?appId=x&token=t",
        // and the row expects "/forwarder".
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("authorization"); // empty: no header
        QTest::addColumn<bool>("deviceHeaders");
        const QString s = QStringLiteral("stored-1");
        // Expected where the client takes the token from the store; bg is expected where the token
        // passed as an argument wins over it.
        const QString bs = QStringLiteral("Bearer stored-1");
        const QString bg = QStringLiteral("Bearer given-1");
        // With neither a stored nor a given token the Authorization header must be left out
        // altogether, as for a first login.
        QTest::newRow("main post, nothing stored") << "main.post"
                                                   << ""
                                                   << "POST"
                                                   << "/login"
                                                   << "" << true;
        QTest::newRow("main post, stored token") << "main.post" << s << "POST"
                                                 << "/login" << bs << true;
        QTest::newRow("main post, given token wins") << "main.post token" << s << "POST"
                                                     << "/logout" << bg << true;
        QTest::newRow("main get") << "main.get" << s << "GET"
                                  << "/user/profile" << bs << true;
        QTest::newRow("main getToken") << "main.getToken" << s << "GET"
                                       << "/forwarder" << bs << true;
        QTest::newRow("main patch") << "main.patch" << s << "PATCH"
                                    << "/user/profile" << bs << true;
        // A token is stored here too, so the row shows that the given one takes precedence.
        QTest::newRow("main postByte: given") << "main.postByte" << s << "POST"
                                              << "/app-approval/download-pdf" << bg << false;
        QTest::newRow("main postDynamicData: given")
            << "main.postDynamicData" << s << "POST"
            << "/billable-invoice/upload-payment-proof" << bg << false;
        // Unlike postByte of the same client, this call is given no token, so the stored one is
        // expected.
        QTest::newRow("main getByte: stored") << "main.getByte" << s << "GET"
                                              << "/billable-invoice/download/zip" << bs << false;
        QTest::newRow("lbbpr post") << "lbbpr.post" << s << "POST"
                                    << "/lbbpr/upload" << bs << false;
        QTest::newRow("lbbpr getByte") << "lbbpr.getByte" << s << "GET"
                                       << "/lbbpr/download" << bs << false;
        QTest::newRow("linkage get, nothing stored") << "linkage.get"
                                                     << ""
                                                     << "GET"
                                                     << "/master/province"
                                                     << "" << false;
        QTest::newRow("slik getByte") << "slik.getByte" << s << "GET"
                                      << "/slik/result" << bs << false;
        QTest::newRow("pefindo get") << "pefindo.get" << s << "GET"
                                     << "/pefindo/list" << bs << false;
        QTest::newRow("bank-statement getByte") << "bankSa.getByte" << s << "GET"
                                                << "/amr/result" << bs << false;
        QTest::newRow("identity getByte: given")
            << "idVerifier.getByte" << s << "GET"
            << "/identity-verification/pdf-summary" << bg << false;
        QTest::newRow("tax-id post") << "npwpVerifier.post" << s << "POST"
                                     << "/npwp-verification/verify" << bs << false;
        QTest::newRow("tax-id postByte") << "npwpVerifier.postByte" << s << "POST"
                                         << "/npwp-verification/pdf-summary/by-ids" << bs << false;
        QTest::newRow("co-lending post") << "coLending.post" << s << "POST"
                                         << "/co-lending/submit" << bs << false;
    }
    void requestShape()
    {
        QFETCH(QString, call);
        QFETCH(QString, stored);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, authorization);
        QFETCH(bool, deviceHeaders);
        if (!stored.isEmpty())
            ClientTestEnvironment::storeAccessToken(stored);
        perform(call);
        // Catches a call that sends a second request on the side, as well as one that sends
        // nothing.
        QCOMPARE(m_server.requests().size(), 1);
        const auto r = m_server.lastRequest();
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, path);
        // Rows without a token expect no header, so presence is derived from whether the expected
        // text is empty.
        QCOMPARE(r.hasHeader("Authorization"), !authorization.isEmpty());
        QCOMPARE(r.header("Authorization"), authorization);
        QCOMPARE(r.hasHeader("x-device-id"), deviceHeaders);
        QCOMPARE(r.hasHeader("x-product-id"), deviceHeaders);
        // The values are compared only where the headers are expected; for the other rows their
        // absence was checked just above.
        if (deviceHeaders) {
            QCOMPARE(r.header("x-device-id"), QStringLiteral("device-1"));
            QCOMPARE(r.header("x-product-id"), QStringLiteral("product-1"));
        }
    }

    // After sign-out "/login" must not carry the previous user's token.
    void bearerIsNeverCarriedOver()
    {
        run(Main::instance().post(
            QStringLiteral("/logout"), std::nullopt, QStringLiteral("given-1")));
        run(Main::instance().post(QStringLiteral("/login"), QJsonObject{}));
        QVERIFY(!m_server.lastRequest().hasHeader("Authorization"));

        ClientTestEnvironment::storeAccessToken(QStringLiteral("stored-1"));
        // The first call goes out with the stored token; the same call is repeated after the store
        // is cleared, so the token is the only thing that differs.
        run(ApiClientTalvynConnectSlik::instance().get(QStringLiteral("/a"), kServiceHeaders));
        ClientTestEnvironment::clearStore();
        run(ApiClientTalvynConnectSlik::instance().get(QStringLiteral("/a"), kServiceHeaders));
        QVERIFY(!m_server.lastRequest().hasHeader("Authorization"));
    }

    void deviceHeadersAreEmptyWhenTheFacilityFails()
    {
        m_env->device.platformFails = true;
        // Drops earlier entries, so the filter below finds only this request.
        m_env->clearLog();
        // Failing to read the device values must not fail the request itself.
        QVERIFY(run(Main::instance().get(QStringLiteral("/user/profile"))).ok);
        // The test server's parser drops headers with empty values, so read the
        // request as the client logged it.
        const QString request = m_env->log().filter("--> GET").join('\n');
        // Both headers are still written, with nothing after the colon, and they are the last two
        // lines of the logged request.
        QVERIFY2(request.endsWith("\n    x-device-id: \n    x-product-id: "), qPrintable(request));
        QVERIFY(!m_server.lastRequest().hasHeader("x-device-id"));
    }

    void callerHeaders()
    {
        ClientTestEnvironment::storeAccessToken(QStringLiteral("stored-1"));
        m_env->clearLog();
        run(ApiClientTalvynConnectCoLending::instance().post(
            QStringLiteral("/submit"), {}, kServiceHeaders));
        // Written in order: the bearer, then the caller's headers in the caller's
        // order (the test server does not keep the order; the request log does).
        const QString logged = m_env->log().filter("--> POST").join('\n');
        // Position of the name found last. Each following name must lie beyond it; a missing name
        // gives -1 from indexOf, which fails the same comparison.
        qsizetype at = 0;
        for (const char *name : {"Authorization:", "tc-x-signature:", "tc-x-token:", "app-id:"}) {
            const qsizetype next = logged.indexOf(QLatin1String(name));
            QVERIFY2(next > at, name);
            at = next;
        }
        // The log proved the order; the values are read from what the server received.
        const auto r = m_server.lastRequest();
        QCOMPARE(r.header("tc-x-signature"), QStringLiteral("sig-1"));
        QCOMPARE(r.header("tc-x-token"), QStringLiteral("svc-tok-1"));
        QCOMPARE(r.header("app-id"), QStringLiteral("app-1"));
        QCOMPARE(r.header("Authorization"), QStringLiteral("Bearer stored-1"));
    }

    // Names are matched without regard to case. "APP-ID: new" replaces the value of "app-id: old"
    // in place, keeping the first position and spelling, while names not seen before are appended.
    // The two "tc-x-token" entries of the second list collapse to the later one, t2.
    void mergeKeepsOrderAndLetsLaterWritesWin()
    {
        const HeaderList merged =
            ApiClient::mergeHeaders({{"Content-Type", "application/json"}, {"app-id", "old"}},
                                    {{"Authorization", "Bearer a"},
                                     {"APP-ID", "new"},
                                     {"tc-x-token", "t1"},
                                     {"tc-x-token", "t2"}});
        const HeaderList expected{{"Content-Type", "application/json"},
                                  {"app-id", "new"},
                                  {"Authorization", "Bearer a"},
                                  {"tc-x-token", "t2"}};
        // HeaderList is compared element by element, so a wrong order fails as a wrong value does.
        QCOMPARE(merged, expected);
    }

    // A multipart request leaves the next JSON request of the same client alone.
    void contentTypeFollowsEachRequest()
    {
        // The file is deleted when this object goes out of scope, so it has to live until the last
        // request that sends the form.
        QTemporaryFile proof;
        QVERIFY(proof.open());
        proof.write("\x89PNG proof bytes");
        // The form is given only the file's name, so the bytes must have left this object's write
        // buffer before the client reads the file.
        proof.flush();
        MultipartForm form = textForm();
        form.addFile(QStringLiteral("file"),
                     proof.fileName(),
                     QStringLiteral("bukti \"1\".png"),
                     QStringLiteral("image/png"));
        QVERIFY(run(Main::instance().postDynamicData(form, {}, QStringLiteral("given-1"))).ok);
        auto r = m_server.lastRequest();
        QVERIFY2(r.header("Content-Type").startsWith("multipart/form-data; boundary="),
                 qPrintable(r.header("Content-Type")));
        // One part comes from textForm and one is the file added above.
        QCOMPARE(r.parts.size(), 2);
        QCOMPARE(r.part("invoiceId")->content, QByteArray("9"));
        // A plain quote would end the quoted file name in the part's header, so each one is sent
        // as %22.
        QCOMPARE(r.part("file")->fileName, QStringLiteral("bukti %221%22.png"));
        QCOMPARE(r.part("file")->contentType, QStringLiteral("image/png"));
        QCOMPARE(r.part("file")->content, QByteArray("\x89PNG proof bytes"));

        const QJsonObject data{{QStringLiteral("email"), QStringLiteral("a@b.c")}};
        QVERIFY(run(Main::instance().post(QStringLiteral("/activity"), data)).ok);
        // Same client instance as the upload before it: neither the multipart type nor its
        // boundary may remain.
        r = m_server.lastRequest();
        QCOMPARE(r.header("Content-Type"), QStringLiteral("application/json"));
        QCOMPARE(QJsonDocument::fromJson(r.body).object(), data);
        // The defaults themselves must be unchanged as well, not just the header of one request.
        QCOMPARE(
            Main::instance().defaultHeaders(),
            (HeaderList{{QStringLiteral("Content-Type"), QStringLiteral("application/json")}}));

        // The clients that take a map or a form choose per request too.
        auto &id = ApiClientTalvynConnectIdVerifier::instance();
        // Sends the same form a second time, so a form must not be used up by sending it.
        run(id.post(QStringLiteral("/ocr"), form, kServiceHeaders));
        QVERIFY(m_server.lastRequest().header("Content-Type").startsWith("multipart/form-data"));
        run(id.post(QStringLiteral("/verify"), data, kServiceHeaders));
        QCOMPARE(m_server.lastRequest().header("Content-Type"), QStringLiteral("application/json"));
    }

    void missingUploadFileIsAFailureWithoutAnswer()
    {
        MultipartForm form;
        form.addFile(QStringLiteral("file"),
                     QStringLiteral("/nonexistent/report.pdf"),
                     QStringLiteral("report.pdf"));
        // The file cannot be opened, so the call ends before anything is sent. The caller gets an
        // ordinary reply with ok false, no response and a text naming the file, and the server has
        // seen no request.
        const ApiReply reply = run(ApiClientTalvynConnectSlik::instance().post(
            QStringLiteral("/upload"), kServiceHeaders, form));
        QVERIFY(!reply.ok);
        QVERIFY(!reply.hasResponse());
        QVERIFY(reply.errorText.contains("report.pdf"));
        QCOMPARE(m_server.requests().size(), 0);
    }

    // The status and list reads of the bank-statement service pass no headers and
    // rely on the service credentials of the call before them; no other client
    // carries service headers from one call to the next.
    void bankStatementReadsCarryTheLastServiceHeaders()
    {
        ClientTestEnvironment::storeAccessToken(QStringLiteral("stored-1"));
        auto &bankSa = ApiClientTalvynConnectBankSa::instance();
        // Other cases call this shared instance with service headers, so their absence here rests
        // on the store having been cleared in init.
        run(bankSa.get(QStringLiteral("/amr/list")));
        auto r = m_server.lastRequest();
        QCOMPARE(r.header("Authorization"), QStringLiteral("Bearer stored-1"));
        QVERIFY(!r.hasHeader("tc-x-signature"));

        // This call supplies the service headers; the get after it passes none and must still send
        // them, next to the stored bearer.
        run(bankSa.post(QStringLiteral("/amr/upload"), kServiceHeaders, textForm()));
        run(bankSa.get(QStringLiteral("/amr/status")));
        r = m_server.lastRequest();
        QCOMPARE(r.header("tc-x-signature"), QStringLiteral("sig-1"));
        QCOMPARE(r.header("tc-x-token"), QStringLiteral("svc-tok-1"));
        QCOMPARE(r.header("app-id"), QStringLiteral("app-1"));
        QCOMPARE(r.header("Authorization"), QStringLiteral("Bearer stored-1"));

        auto &slik = ApiClientTalvynConnectSlik::instance();
        // The same sequence on another client as a counter-check: its read after an upload goes
        // out without service headers.
        run(slik.post(QStringLiteral("/slik/upload"), kServiceHeaders, textForm()));
        run(slik.get(QStringLiteral("/slik/list"), {}));
        QVERIFY(!m_server.lastRequest().hasHeader("tc-x-signature"));

        // Clearing the store (sign-out) forgets them.
        ClientTestEnvironment::clearStore();
        // Repeats the very first read of this case, which again must carry none of the service
        // headers.
        run(bankSa.get(QStringLiteral("/amr/list")));
        QVERIFY(!m_server.lastRequest().hasHeader("tc-x-signature"));
        QVERIFY(!m_server.lastRequest().hasHeader("app-id"));
    }

    void postByte_data()
    {
        // The columns separate success from content: ok says whether the status counts as success,
        // download whether bytes are handed over. For 204 the first is true and the second false.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("download");
        QTest::newRow("200 gives data and headers") << 200 << true << true;
        QTest::newRow("201 gives data and headers") << 201 << true << true;
        QTest::newRow("204 gives nothing") << 204 << true << false;
        QTest::newRow("500 is a failure") << 500 << false << false;
    }
    void postByte()
    {
        QFETCH(int, status);
        QFETCH(bool, ok);
        QFETCH(bool, download);
        // Holds a zero byte and 0xff on purpose: the content must not be cut at the zero or
        // altered by decoding it as text. The literal macro takes the length from the literal, so
        // the bytes after the zero are kept.
        const QByteArray pdf = QByteArrayLiteral("%PDF-1.7\n\x00\xff binary");
        // A 204 has no body by definition, so body and content type are left empty for that row.
        LocalHttpServer::Reply reply{
            status,
            status == 204 ? QByteArray() : pdf,
            status == 204 ? QString() : QStringLiteral("application/pdf"),
            {{"Content-Disposition", "attachment; filename=\"summary.pdf\""}}};
        m_server.setReply("POST", "/identity-verification/pdf-summary/by-ids", reply);
        const ByteDownloadReply result = run(ApiClientTalvynConnectIdVerifier::instance().postByte(
            {{QStringLiteral("ids"), QJsonArray{1, 2}}}, kServiceHeaders));
        QCOMPARE(result.reply.ok, ok);
        QCOMPARE(result.reply.statusCode(), status);
        QCOMPARE(result.download.has_value(), download);
        if (download) {
            QCOMPARE(result.download->data.readAll(), pdf);
            // Looked up by its lower-case name although the server sent "Content-Disposition". The
            // value is a list, since a header may occur more than once.
            QCOMPARE(result.download->headers.value("content-disposition"),
                     QStringList{"attachment; filename=\"summary.pdf\""});
        }
        if (!ok)
            QCOMPARE(result.reply.body(), pdf); // the error body, as bytes
    }

    // Uploads a large file and records each progress call, then checks that the counts rise to the
    // full size and that the file arrived whole.
    void sendProgressReachesTheCaller()
    {
        QTemporaryFile file;
        QVERIFY(file.open());
        const QByteArray chunk(64 * 1024, 'x');
        // 48 chunks of 65,536 bytes make 3,145,728 bytes.
        for (int i = 0; i < 48; ++i) // 3 MB
            file.write(chunk);
        file.flush();
        QList<std::pair<qint64, qint64>> events;
        MultipartForm form;
        form.addText(QStringLiteral("pdfPassword"), QStringLiteral("pw"));
        form.addFile(QStringLiteral("file"),
                     file.fileName(),
                     QStringLiteral("report.pdf"),
                     QStringLiteral("application/pdf"));
        const ApiReply reply = run(
            ApiClientTalvynConnectPefindo::instance().post(QStringLiteral("/pefindo/upload"),
                                                           kServiceHeaders,
                                                           form,
                                                           [&events](qint64 sent, qint64 total) {
                                                               // Refers to the local list, which is fine because
                                                               // run() does not return before the upload is
                                                               // answered.
                                                               events.append({sent, total});
                                                           }));
        QVERIFY(reply.ok);
        QVERIFY(!events.isEmpty());
        // The last report must say that everything was sent, so a progress bar can reach its end.
        QCOMPARE(events.last().first, events.last().second);
        // The total covers the whole multipart body: the file plus boundaries, part headers and
        // the password field. It is therefore larger than the file alone.
        QVERIFY(events.last().second > file.size());
        // Equal neighbours are allowed; only a step backwards fails.
        for (qsizetype i = 1; i < events.size(); ++i)
            QVERIFY(events[i].first >= events[i - 1].first);
        QCOMPARE(m_server.lastRequest().part("file")->content.size(), file.size());
    }

    // After a 302 the POST is followed by a GET, while 307 and 308 repeat the POST. Whether
    // credentials go along depends on the origin alone and not on the status, which is why each
    // kind appears both within and across origins.
    void redirects_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("otherOrigin");
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("credentials");
        QTest::newRow("302 within the origin") << 302 << false << "GET" << true;
        QTest::newRow("302 to another origin") << 302 << true << "GET" << false;
        QTest::newRow("307 to another origin") << 307 << true << "POST" << false;
        QTest::newRow("308 within the origin") << 308 << false << "POST" << true;
    }
    void redirects()
    {
        QFETCH(int, status);
        QFETCH(bool, otherOrigin);
        QFETCH(QString, method);
        QFETCH(bool, credentials);
        // By reference, since the server that takes the second request is also the one whose
        // record is read afterwards.
        LocalHttpServer &landing = otherOrigin ? m_otherOrigin : m_server;
        m_server.setReply(
            "POST", "/moved", {status, {}, {}, {{"Location", landing.origin() + "/landing?x=1"}}});
        ClientTestEnvironment::storeAccessToken(QStringLiteral("stored-1"));
        const QJsonObject data{{QStringLiteral("k"), QStringLiteral("v")}};
        const ApiReply reply = run(ApiClientTalvynConnectSlik::instance().post(
            QStringLiteral("/moved"), kServiceHeaders, data));
        QVERIFY(reply.ok);
        const auto r = landing.lastRequest();
        QCOMPARE(r.path, QStringLiteral("/landing"));
        QCOMPARE(r.method, method);
        // The bearer and the service headers share one fate: all four are present within the
        // origin, and none of them reaches another one.
        for (const char *name : {"Authorization", "tc-x-signature", "tc-x-token", "app-id"})
            QVERIFY2(r.hasHeader(name) == credentials, name);
        // A repeated POST must bring its body along, also across origins; after the switch to GET
        // there is no body to compare.
        if (method == "POST")
            QCOMPARE(QJsonDocument::fromJson(r.body).object(), data);
    }

    // A read ends with the page it was sent for: when the page leaves or the
    // session ends, its reply is aborted and its connection let go, and a read
    // sent for a page already gone never goes out. A page put out of view but
    // kept (covered, or set aside for the way back) has its reads stopped the
    // same way, and reads again once shown. Naming another page alone stops
    // nothing, and a submission is answered whatever happens to its page.
    void readsEndWithTheirPage_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>(
            "then"); // "left", "session ended", "hidden", "covered", "sent after"
        // True if the reply must be aborted and the connection closed; false if the request must
        // stay open and be answered.
        QTest::addColumn<bool>("stopped");
        QTest::newRow("read, page left") << "GET"
                                         << "left" << true;
        QTest::newRow("read, session ended") << "GET"
                                             << "session ended" << true;
        QTest::newRow("read, page out of view") << "GET"
                                                << "hidden" << true;
        // Differs from the row before it in one step: the page is not paused, and that pause is
        // what stops its reads.
        QTest::newRow("read, another page named") << "GET"
                                                  << "covered" << false;
        QTest::newRow("read sent after its page left") << "GET"
                                                       << "sent after" << true;
        QTest::newRow("submission, page left") << "POST"
                                               << "left" << false;
    }
    void readsEndWithTheirPage()
    {
        QFETCH(QString, method);
        QFETCH(QString, then);
        QFETCH(bool, stopped);
        // Declared before the task, so it is destroyed after it and outlives any request still
        // open when a check fails early.
        HoldingServer holder;
        // Each request is sent on to the server that holds it.
        m_server.setReply(
            method, "/held", {307, {}, {}, {{"Location", holder.origin() + "/held"}}});
        // The current page is shared by the whole process. The guard puts it back on each way out,
        // including a failed check, which returns from the middle of this function.
        const ReadScope::Key before = ReadScope::current();
        const auto restore = qScopeGuard([before] { ReadScope::setCurrent(before); });
        const ReadScope::Key page = ReadScope::newPage();
        // Has to come before the request is made, since a read belongs to the page that is current
        // when it is sent.
        ReadScope::setCurrent(page);
        // The page is ended while still being the current one, so the read below is made for a
        // page already gone.
        if (then == QLatin1String("sent after"))
            ReadScope::end(page);
        // The coroutine starts to run at the call, before anyone waits for it, so the request is
        // already under way when the page is changed further down.
        QCoro::Task<ApiReply> task = method == QLatin1String("GET")
                                         ? Main::instance().get(QStringLiteral("/held"))
                                         : Main::instance().post(QStringLiteral("/held"));
        if (then == QLatin1String("sent after")) {
            QTRY_VERIFY(task.isReady());
            // Not even the redirecting server was reached: the read was refused before sending and
            // not aborted later.
            QCOMPARE(m_server.requests().size(), 0);
            QVERIFY(!holder.asked());
            const ApiReply reply = run(std::move(task));
            QVERIFY2(reply.errorText.startsWith("request cancelled"), qPrintable(reply.errorText));
            return;
        }
        // Waits until the request is in flight at the holding server. Ending the page earlier
        // would test the case of a read that has not gone out.
        QTRY_VERIFY(holder.asked());
        QCOMPARE(holder.open(), 1);
        if (then == QLatin1String("left")) {
            // No page is current any more when this one ends, as after leaving without opening
            // another.
            ReadScope::setCurrent(0);
            ReadScope::end(page);
        } else if (then == QLatin1String("session ended")) {
            // The page stays current and is not ended, so a stop here can only come from the
            // session.
            SessionScope::end();
        } else if (then == QLatin1String("hidden")) {
            // Another page becomes current first and then this one is paused. The last branch
            // below does only the first of these two steps.
            ReadScope::setCurrent(ReadScope::newPage());
            ReadScope::pause(page);
        } else {
            ReadScope::setCurrent(ReadScope::newPage());
        }
        if (stopped) {
            // Seen from the server: the client must really close the connection, not just finish
            // the task and leave the transfer running.
            QTRY_COMPARE(holder.open(), 0);
            QTRY_VERIFY(task.isReady());
            // The task is ready by now, so this only takes out its result. A cancelled read is a
            // normal reply with ok false, not an exception.
            const ApiReply reply = run(std::move(task));
            QVERIFY(!reply.ok);
            QVERIFY2(reply.errorText.startsWith("request cancelled"), qPrintable(reply.errorText));
            if (then == QLatin1String("hidden")) {
                // Shown again, it reads as any page does.
                ReadScope::setCurrent(page);
                // Making a paused page current again is enough for it to count as present; no
                // separate call is needed to resume it.
                QVERIFY(!ReadScope::currentHasLeft());
            }
            return;
        }
        // Turns of the event loop in which a stop would have run.
        for (int turn = 0; turn < 5; ++turn)
            QTest::qWait(10);
        // After about 50 ms of turning the loop the connection must still be up and the task
        // unfinished, which shows that nothing cancelled it.
        QCOMPARE(holder.open(), 1);
        QVERIFY(!task.isReady());
        // Only now is the withheld answer given, so the success below must come from the original
        // request.
        holder.answerAll();
        QTRY_VERIFY(task.isReady());
        QVERIFY(run(std::move(task)).ok);
    }

    // Failures of two kinds must come back as an ApiReply: one with a response, whose status and
    // body stay readable, and one where no final answer arrived and only the error text tells what
    // happened.
    void failuresAreValues()
    {
        // A proxy's HTML page instead of the backend's JSON.
        m_server.setReply(
            "POST", "/login", {502, "<html><body>Bad gateway</body></html>", "text/html"});
        ApiReply reply = run(Main::instance().post(QStringLiteral("/login"), QJsonObject{}));
        QVERIFY(!reply.ok);
        QCOMPARE(reply.statusCode(), 502);
        QVERIFY(reply.text().contains("Bad gateway"));
        // The error text names the status, so a message built from it alone is still of use.
        QVERIFY(reply.errorText.contains("502"));

        // No answer at all: nothing listens on port 1.
        m_server.setReply("GET", "/gone", {302, {}, {}, {{"Location", "http://127.0.0.1:1/x"}}});
        reply = run(Main::instance().get(QStringLiteral("/gone")));
        QVERIFY(!reply.ok);
        // The server did answer with a 302, but the request as a whole did not get a final
        // response, and that is what the reply reports.
        QVERIFY(!reply.hasResponse());
        QVERIFY2(reply.errorText.startsWith("connection refused"), qPrintable(reply.errorText));
    }

    // Each row is a way for the token request to go wrong, from a bad status through no answer to
    // a body that cannot be decoded. The "error" column is only a part of the message, so its full
    // wording may change.
    void getTokenFailures_data()
    {
        QTest::addColumn<LocalHttpServer::Reply>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("failure status")
            << LocalHttpServer::Reply{502, "<html>Bad gateway</html>", "text/html"}
            << "Failed to get token: 502";
        QTest::newRow("no answer")
            << LocalHttpServer::Reply{307, {}, {}, {{"Location", "http://127.0.0.1:1/"}}}
            << "Failed to get token: connection refused";
        // Success by status is not enough: the body has to parse as a JSON object.
        QTest::newRow("HTML with 200")
            << LocalHttpServer::Reply{200, "<html></html>", "text/html"} << "not a JSON object";
        // The other fields are filled in, so the missing object is the only reason to fail and the
        // message must name it. The two raw strings join into one JSON text.
        QTest::newRow("no clientServiceResponse")
            << LocalHttpServer::
                   Reply{200,
                         R"({"responseCode":"200","responseMessage":"ok","data":{"original":"o",)"
                         R"("authorization":"a","timestamp":"t","signed":"s"}})"}
            << "clientServiceResponse";
    }
    void getTokenFailures()
    {
        QFETCH(LocalHttpServer::Reply, reply);
        QFETCH(QString, error);
        m_server.setReply("GET", "/forwarder", reply);
        const auto result = run(Main::instance().getToken(
            QStringLiteral("/forwarder?appId=p2p&token=t"), QStringLiteral("stored-1")));
        QVERIFY(!result.ok());
        // On failure the actual message is printed, since a mere "false" would not show how it
        // differed.
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
    }

    void getTokenDecodesTheForwarderReply()
    {
        m_server.setReply(
            "GET",
            "/forwarder",
            {200,
             R"({"responseCode":"200001","responseMessage":"ok","data":{"original":"o",)"
             R"("authorization":"a","timestamp":"t","signed":"s","clientServiceResponse":)"
             R"({"verified":true,"accessToken":"portal-token","token-expired":3600.0}}})"});
        // No token is passed and none is stored, so this also shows that the call works without a
        // bearer.
        const auto result = run(Main::instance().getToken(
            QStringLiteral("/forwarder?appId=p2p&token=t"), std::nullopt));
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.value->responseCode, QStringLiteral("200001"));
        QCOMPARE(result.value->data.clientServiceResponse.accessToken,
                 QStringLiteral("portal-token"));
        // The JSON holds 3600.0 under "token-expired"; a number written with a fraction must still
        // decode to the whole number 3600.
        QCOMPARE(result.value->data.clientServiceResponse.tokenExpired, 3600);
        // The query written into the path has to reach the server along with the request.
        QCOMPARE(m_server.lastRequest().param("token"), QStringLiteral("t"));
    }
};

// Runs the cases with a QCoreApplication, which gives sockets and coroutines an event loop without
// needing a display. The moc output is included below because the Q_OBJECT class is defined in a
// source file rather than in a header.
QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_api_client.moc"

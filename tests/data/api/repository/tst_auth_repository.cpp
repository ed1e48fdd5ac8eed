/*
 * Runs AuthRepository against a substitute backend and checks three things: the requests the
 * backend recorded, the decoded ApiResult, and what ends up in the local token store.
 * QCoro::waitFor turns the asynchronous calls into blocking ones, so the steps of a test run
 * strictly in order. Tests that need a session get it from env().signIn() or by saving the tokens
 * of a real login, and failures are switched on per method and path. The last test plays a whole
 * session and searches the captured log for its secrets.
 */
#include "data/api/client/api_client_talvyn_connect_slik.h"
#include "data/api/repository/auth_repository.h"
#include "support/backend_test_environment.h"
#include "support/test_support.h"
#include "system/services/app_local_storage.h"
#include "system/services/token_manager.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Operation = std::function<void(AuthRepository &)>;

// A portal's sign-in answer as a portal writes it, and the forwarder's reply around it.
const QByteArray kPortalAnswer =
    R"({"token-expired":3600.0,"accessToken":"portal-1","verified":true,"customerData":)"
    R"({"status":1,"customer_detail":{"a":[1,{"b":null}]},"customer_id":"c1",)"
    R"("language":"id","show_deposito_menu":0.0}})";
// Built from kPortalAnswer, which therefore has to be defined first. The final "}}" closes "data"
// and the reply itself.
const QByteArray kForwarderReply =
    R"({"responseCode":"200004007","responseMessage":"Success","data":{"original":"o",)"
    R"("authorization":"Bearer x","timestamp":"t","signed":"s","clientServiceResponse":)" +
    kPortalAnswer + "}}";

// Reads the identifier from the backend's sample data instead of repeating it here. An unknown
// portal code gives an empty string.
QString forwarderIdOf(SubstituteBackend &backend, const QString &portalCode)
{
    return backend.withData(
        [&](const SampleData &data) { return data.forwarderIds.value(portalCode); });
}

} // namespace

// Lets a std::function travel as a QTest column. The macro has to stand outside any namespace and
// before the first use of the type in addColumn and QFETCH.
Q_DECLARE_METATYPE(Operation)

class TestAuthRepository : public BackendTestCase
{
    Q_OBJECT

private:
    AuthRepository m_repository;

private Q_SLOTS:
    // Method, path and query, the body's exact text (keys in order), and the
    // bearer of each operation; every one carries the device headers.
    void requestShapes_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("target");  // path, and query as sent
        QTest::addColumn<QByteArray>("body"); // "<tokens>" is replaced by the stored pair

        // The body is compared as text, so the order of the keys and the absence of spaces are
        // part of the expectation, not just the values.
        QTest::newRow("sign-in, signed out: no bearer")
            << false << Operation([](AuthRepository &r) {
                   QCoro::waitFor(r.login("1.2.3", "admin@bpr-sumber-rejeki.test", "pw-1"));
               })
            << "POST"
            << "/login"
            << QByteArray(
                   R"({"email":"admin@bpr-sumber-rejeki.test","password":"pw-1","appName":"talvyn-connect-windows","appVersion":"1.2.3"})");
        // Signing in again does not drop the session first: while a token is stored, the login
        // request still carries it.
        QTest::newRow("sign-in, signed in: the stored bearer")
            << true
            << Operation([](AuthRepository &r) { QCoro::waitFor(r.login("1.2.3", "e", "p")); })
            << "POST"
            << "/login"
            << QByteArray(
                   R"({"email":"e","password":"p","appName":"talvyn-connect-windows","appVersion":"1.2.3"})");
        // The tokens are known only once the test has signed in, so the row holds a marker that
        // requestShapes() swaps for the real pair.
        QTest::newRow("refresh") << true << Operation([](AuthRepository &r) {
            QCoro::waitFor(r.refreshToken());
        }) << "POST"
                                 << "/refresh-token" << QByteArray("<tokens>");
        // An empty expected body also turns off the Content-Type check in requestShapes().
        QTest::newRow("sign-out: no body")
            << true << Operation([](AuthRepository &r) { QCoro::waitFor(r.logout()); }) << "POST"
            << "/logout" << QByteArray();
        QTest::newRow("forgot password")
            << false
            << Operation([](AuthRepository &r) { QCoro::waitFor(r.forgotPassword("a@b.test")); })
            << "POST"
            << "/forgot-password" << QByteArray(R"({"email":"a@b.test"})");
        QTest::newRow("reset password")
            << false << Operation([](AuthRepository &r) {
                   QCoro::waitFor(r.resetPassword("a@b.test", "123456", "Baru-123", "Baru-123"));
               })
            << "POST"
            << "/reset-password"
            << QByteArray(
                   R"({"email":"a@b.test","otp":"123456","password":"Baru-123","password_confirm":"Baru-123"})");
        // The first argument is the app code and the second the app id. The one left out is sent
        // as null, not dropped from the object; this row and the next cover both directions.
        QTest::newRow("signature by app code: appId null")
            << true
            << Operation([](AuthRepository &r) { QCoro::waitFor(r.generateAppSignature("SLIK")); })
            << "POST"
            << "/auth/app-generate-signature" << QByteArray(R"({"appId":null,"appCode":"SLIK"})");
        QTest::newRow("signature by app id: appCode null")
            << true << Operation([](AuthRepository &r) {
                   QCoro::waitFor(r.generateAppSignature(std::nullopt, "app-linkage"));
               })
            << "POST"
            << "/auth/app-generate-signature"
            << QByteArray(R"({"appId":"app-linkage","appCode":null})");
        // The token in the query is the caller's argument, while the bearer is that of the stored
        // session. The made-up "given.token.x" keeps the two apart, so a mix-up would show.
        // "<TESSARO>" is filled in when the test runs.
        QTest::newRow("forwarder: identifier and token in the query")
            << true << Operation([](AuthRepository &r) {
                   QCoro::waitFor(r.getClientAppServiceToken(
                       AppClientServiceStorageKey::clientTessaroService, "given.token.x"));
               })
            << "GET"
            << "/forwarder?appId=<TESSARO>&token=given.token.x" << QByteArray();
    }
    void requestShapes()
    {
        QFETCH(bool, signedIn);
        QFETCH(Operation, operation);
        QFETCH(QString, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        // Stays empty for the signed-out rows, and the bearer checks below read that as "no
        // Authorization header expected".
        std::optional<TokenIssuer::Session> session;
        if (signedIn)
            session = env().signIn(env().admin());

        operation(m_repository);

        const QList<RecordedRequest> all = backend().log().all();
        // Exactly one request may be recorded: a retry or an extra call by the operation would
        // fail here, before the first entry is examined.
        QCOMPARE(all.size(), 1);
        const RecordedRequest &request = all.first();
        QCOMPARE(request.method, method);
        target.replace(QStringLiteral("<TESSARO>"), forwarderIdOf(backend(), "TESSARO"));
        // Puts path and query together again with the query as it was sent, so its encoding and
        // the order of its parameters are compared too. The "?" is added only when there is a
        // query.
        const QString sent =
            request.path +
            (request.query.isEmpty() ? QString() : '?' + QString::fromUtf8(request.query));
        QCOMPARE(sent, target);
        // Writes out the text expected of a refresh, accessToken before refreshToken. The row with
        // this marker is signed in, so session holds a value here.
        if (body == "<tokens>")
            body = "{\"accessToken\":\"" + session->accessToken.toUtf8() +
                   "\",\"refreshToken\":\"" + session->refreshToken.toUtf8() + "\"}";
        QCOMPARE(request.body, body);
        if (!body.isEmpty())
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        // The session was copied before the operation ran. For the refresh row this means the
        // request must go out with the old access token, whatever the reply puts in the store
        // afterwards.
        QCOMPARE(request.bearerToken(), session ? session->accessToken.toUtf8() : QByteArray());
        // An empty bearerToken() alone would not tell a missing header from one without a token,
        // so the header's presence is checked as well.
        QCOMPARE(request.hasHeader("Authorization"), signedIn);
        QCOMPARE(request.header("x-device-id"), QByteArray(FixedDeviceInfoSource::kDeviceId));
        QCOMPARE(request.header("x-product-id"), QByteArray(FixedDeviceInfoSource::kProductId));
    }

    void signInDecodesTheReply()
    {
        const SampleUser admin = env().admin();
        const ApiResult<LoginResponse> result =
            QCoro::waitFor(m_repository.login("1.0.0", admin.email, backend().samplePassword()));
        // QVERIFY2 returns from the test on failure, so the dereferences below are reached only
        // with a value, and the message shows the repository's own error text.
        QVERIFY2(result.value, qPrintable(result.error));
        QCOMPARE(result.value->responseCode, QStringLiteral("200004001"));
        QVERIFY(result.value->data);
        QCOMPARE(result.value->data->user.userId, admin.userId);
        QVERIFY(result.value->data->appFeVersion.accessible);
        QVERIFY(!result.value->data->apps.isEmpty());
    }

    // A failure reply with a JSON envelope is the model; no reply is nothing; a
    // body that is no envelope is an error. None of them throws or touches the store.
    void failureReplies_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<QString>("responseCode"); // "" = no model
        QTest::addColumn<bool>("error");
        QTest::newRow("400 with an envelope")
            << FailureSwitch::jsonError(400, "400004001", "Email wajib diisi") << "400004001"
            << false;
        QTest::newRow("no answer") << FailureSwitch::drop().always() << "" << false;
        QTest::newRow("proxy's HTML 502") << FailureSwitch::htmlBody(502) << "" << true;
        // Status 200 does not help a body that cannot be parsed: it counts as an error, like the
        // HTML page.
        QTest::newRow("truncated JSON") << FailureSwitch::malformedBody(200) << "" << true;
        // An empty body differs from a broken one: there is nothing to decode, so neither a model
        // nor an error comes back.
        QTest::newRow("500 without a body") << FailureSwitch::withStatus(500) << "" << false;
    }
    void failureReplies()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, responseCode);
        QFETCH(bool, error);
        // A session is stored first so that the last check has something to lose: a failed login
        // must leave the current tokens in place.
        const TokenIssuer::Session session = env().signIn(env().admin());
        backend().switches().set("POST", "/login", failure);

        const ApiResult<LoginResponse> result =
            QCoro::waitFor(m_repository.login("1.0.0", "a@b.test", "pw"));

        // Value and error are checked separately because there are three outcomes: a model without
        // an error, an error without a model, and neither of them. The last one is what a caller
        // sees when no answer came.
        QCOMPARE(result.value.has_value(), !responseCode.isEmpty());
        if (result.value) {
            QCOMPARE(result.value->responseCode, responseCode);
            QCOMPARE(result.value->responseMessage, QStringLiteral("Email wajib diisi"));
            QVERIFY(!result.value->data);
        }
        QCOMPARE(!result.error.isEmpty(), error);
        QCOMPARE(store().getAccessToken(), session.accessToken);
    }

    // The backend's "/login" sets a session cookie. The client keeps none: the
    // next calls, the sign-out and the next user's sign-in carry no cookie, and
    // the log never shows its value.
    void noCookieOutlivesTheSignOut()
    {
        // The capture starts before the first login, since that is the reply that sets the cookie.
        TestSupport::LogCapture log;
        const QString password = backend().samplePassword();
        QList<SampleUser> users = backend().users();
        QVERIFY(users.size() >= 2);

        const ApiResult<LoginResponse> first =
            QCoro::waitFor(m_repository.login("1.0.0", users.at(0).email, password));
        QVERIFY(first.value && first.value->data);
        // Stores the tokens by hand, so that the signature request and the sign-out are sent as
        // the first user.
        QCoro::waitFor(
            store().saveToken(first.value->data->accessToken, first.value->data->refreshToken));
        QVERIFY(QCoro::waitFor(m_repository.generateAppSignature("SLIK")).value);
        const ApiResult<LogoutResponse> signedOut = QCoro::waitFor(m_repository.logout());
        QVERIFY(signedOut.value);
        QCOMPARE(signedOut.value->responseCode, QStringLiteral("200004003"));
        // Empties the store between the two users, so the second login starts without the first
        // one's tokens. A cookie kept by the network layer would survive this step, which is what
        // the header check looks for.
        QCoro::waitFor(store().clearAppLocalStorage());
        const ApiResult<LoginResponse> second =
            QCoro::waitFor(m_repository.login("1.0.0", users.at(1).email, password));
        QVERIFY(second.value && second.value->data);

        // The counts show that both logins and the sign-out reached the backend; without them the
        // loop over the requests could pass on an empty or short log.
        QCOMPARE(backend().log().count("POST", "/login"), 2);
        QCOMPARE(backend().log().count("POST", "/logout"), 1);
        const QList<RecordedRequest> requests = backend().log().all();
        for (const RecordedRequest &request : requests)
            QVERIFY2(!request.hasHeader("Cookie"), qPrintable(request.path));
        // Searches for the name followed by "=", so a line that merely mentions the cookie's name
        // does not fail the test.
        const QString cookie = QString::fromLatin1(SubstituteBackend::kSessionCookieName) + '=';
        QVERIFY(!log.lines().join('\n').contains(cookie));
    }

    // A rejected password arrives as a value with its own responseCode, not in the error text, so
    // callers have to look at the code. The session stored beforehand stays as it was.
    void wrongPasswordIsAnOrdinaryReply()
    {
        const TokenIssuer::Session session = env().signIn(env().admin());
        const ApiResult<LoginResponse> result =
            QCoro::waitFor(m_repository.login("1.0.0", env().admin().email, "Salah-123"));
        QVERIFY(result.value);
        QCOMPARE(result.value->responseCode, QStringLiteral("401004001"));
        QCOMPARE(store().getAccessToken(), session.accessToken);
    }

    void forwarderStoresThePortalAnswer()
    {
        const TokenIssuer::Session session = env().signIn(env().admin());
        const auto portal = AppClientServiceStorageKey::clientP2pService;
        const ApiResult<AppTokenResponse> result =
            QCoro::waitFor(m_repository.getClientAppServiceToken(portal, session.accessToken));
        QVERIFY2(result.value, qPrintable(result.error));

        const std::optional<ClientServiceResponse> stored =
            store().getClientServiceResponse(portal);
        QVERIFY(stored);
        // Compares the JSON text of the stored answer with that of the returned one, so a field
        // lost on the way through the store would show.
        QCOMPARE(stored->toJsonText(), result.value->data.clientServiceResponse.toJsonText());
        const QByteArray start = "{\"verified\":true,\"accessToken\":\"";
        QVERIFY(stored->toJsonText().startsWith(start));
        // Each portal has an entry of its own: storing the P2P answer must not fill the one for
        // Tessaro.
        QVERIFY(
            !store().getClientServiceResponse(AppClientServiceStorageKey::clientTessaroService));
    }

    void forwarderFailuresStoreNothing_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        // The expected text may be a fragment, and an empty one matches whatever the message says.
        // forwarderFailuresStoreNothing() therefore also requires the error to be non-empty.
        QTest::addColumn<QString>("error"); // a part of it
        QTest::newRow("refused") << FailureSwitch::jsonError(401, "401004007", "Token tidak valid")
                                 << "Failed to get token: 401";
        QTest::newRow("not JSON") << FailureSwitch::htmlBody(200) << "";
        QTest::newRow("no answer") << FailureSwitch::drop().always() << "Failed to get token: ";
        // Cuts the key together with its leading comma, so the reply stays valid JSON and the
        // failure comes from the missing field, not from the parser. The constant is copied first
        // because replace() changes the array in place.
        QTest::newRow("reply without the portal's answer")
            << FailureSwitch::cannedBody(
                   200,
                   QByteArray(kForwarderReply)
                       .replace(",\"clientServiceResponse\":" + kPortalAnswer, ""))
            << "\"clientServiceResponse\" is missing";
    }
    void forwarderFailuresStoreNothing()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(QString, error);
        const TokenIssuer::Session session = env().signIn(env().admin());
        backend().switches().set("GET", "/forwarder", failure);
        const auto portal = AppClientServiceStorageKey::clientSyndicationService;

        const ApiResult<AppTokenResponse> result =
            QCoro::waitFor(m_repository.getClientAppServiceToken(portal, session.accessToken));

        // Here a failure is an error in every row, also when no answer came; login() reports that
        // case with neither a value nor an error.
        QVERIFY(!result.value);
        QVERIFY(!result.error.isEmpty());
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
        QVERIFY(!store().getClientServiceResponse(portal));
        // A 401 of the forwarder is not an expired sign-in.
        QCOMPARE(store().getAccessToken(), session.accessToken);
    }

    // The answer is kept as decoded: a fractional expiry as a whole number, the
    // customer's detail as it came, the keys in the answer's own order.
    void forwarderAnswerIsStoredAsDecoded()
    {
        const TokenIssuer::Session session = env().signIn(env().admin());
        backend().switches().set(
            "GET", "/forwarder", FailureSwitch::cannedBody(200, kForwarderReply));
        const auto portal = AppClientServiceStorageKey::clientTessaroService;
        QVERIFY(QCoro::waitFor(m_repository.getClientAppServiceToken(portal, session.accessToken))
                    .value);
        const std::optional<ClientServiceResponse> stored =
            store().getClientServiceResponse(portal);
        QVERIFY(stored);
        // Both 3600.0 and 0.0 lose their fraction, and email and nextAuthToken, absent from the
        // answer, are written as null. The answer began with token-expired but the stored text
        // begins with verified, so the order comes from writing out the decoded model. The nested
        // customer_detail, its inner null included, is unchanged.
        QCOMPARE(
            stored->toJsonText(),
            QByteArray("{\"verified\":true,\"accessToken\":\"portal-1\",\"customerData\":{"
                       "\"customer_id\":\"c1\",\"email\":null,\"language\":\"id\",\"status\":1,"
                       "\"show_deposito_menu\":0,\"customer_detail\":{\"a\":[1,{\"b\":null}]}},"
                       "\"token-expired\":3600,\"nextAuthToken\":null}"));
    }

    // The identifiers on both sides must agree, because a forwarder request names its portal by
    // nothing else. The Tessaro one is covered by the query check in requestShapes().
    void forwarderIdentifiersAreSettings()
    {
        QCOMPARE(AuthRepository::forwarderId(AppClientServiceStorageKey::clientP2pService),
                 forwarderIdOf(backend(), "ORVANE_P2P"));
        QCOMPARE(AuthRepository::forwarderId(AppClientServiceStorageKey::clientSyndicationService),
                 forwarderIdOf(backend(), "DADEZEDAR"));
    }

    // A whole sign-in, refresh, service credential, service call, portal
    // answer and password reset, with the debug log captured: no secret of any
    // of them appears in it.
    void debugLogHoldsNoSecret()
    {
        TestSupport::LogCapture log;
        const SampleUser admin = env().admin();
        const QString password = backend().samplePassword();
        // Grows as the session goes on: each step adds the secrets it has just produced, and the
        // search at the end runs over the whole list.
        QStringList secrets{password};

        const ApiResult<LoginResponse> signedIn =
            QCoro::waitFor(m_repository.login("1.0.0", admin.email, password));
        QVERIFY(signedIn.value && signedIn.value->data);
        secrets << signedIn.value->data->accessToken << signedIn.value->data->refreshToken;
        QCoro::waitFor(store().saveToken(signedIn.value->data->accessToken,
                                         signedIn.value->data->refreshToken));

        // Inside the refresh window, so the check renews the tokens.
        const qint64 exp = *store().getTokenExpTime();
        // Pins the clock 60 seconds before the stored expiry: with an expiry of 1000 the app
        // believes it is 940. The token has not expired yet but is close enough to be renewed.
        AppClock::setSource([exp] { return QDateTime::fromSecsSinceEpoch(exp - 60); });
        std::unique_ptr<TokenManager> manager = QCoro::waitFor(TokenManager::init());
        QVERIFY(QCoro::waitFor(manager->validateAccessToken()));
        // The clock source is static and outlives this test, so the pinned time is taken back as
        // soon as the check is done.
        AppClock::setSource(nullptr);
        // Shows that the renewal did happen. Otherwise the pair read from the store next would be
        // the old one, and the new tokens would go unsearched.
        QCOMPARE(backend().log().count("POST", "/refresh-token"), 1);
        secrets << *store().getAccessToken() << *store().getRefreshToken();

        const ApiResult<AppSignatureGenerateReponse> credential =
            QCoro::waitFor(m_repository.generateAppSignature("SLIK"));
        QVERIFY(credential.value && credential.value->data);
        secrets << *credential.value->data->signature << *credential.value->data->token;
        // Sends the signature and token as request headers, which gives the log a chance to show
        // header values. The reply itself does not matter here.
        QCoro::waitFor(ApiClientTalvynConnectSlik::instance().get(
            "/slik/list",
            {{"tc-x-signature", *credential.value->data->signature},
             {"tc-x-token", *credential.value->data->token}},
            {}));

        // This request carries the access token in its query, so a log line with the full URL
        // would give it away.
        const ApiResult<AppTokenResponse> portal =
            QCoro::waitFor(m_repository.getClientAppServiceToken(
                AppClientServiceStorageKey::clientSyndicationService, *store().getAccessToken()));
        QVERIFY2(portal.value, qPrintable(portal.error));
        // The scheme is cut from the authorization value and the bare token is searched for. A
        // search for "Bearer ..." as a whole would miss a token logged without its prefix.
        secrets << portal.value->data.clientServiceResponse.accessToken
                << *portal.value->data.clientServiceResponse.nextAuthToken
                << portal.value->data.authorization.mid(int(qstrlen("Bearer ")));

        QCoro::waitFor(m_repository.forgotPassword(admin.email));
        // The one-time code is not part of the reply, so it is read from the backend's own data,
        // where it is filed under the lower-case address.
        const QString otp = backend().withData([&](const SampleData &data) {
            return data.pendingResetCodes.value(admin.email.toLower());
        });
        QVERIFY(!otp.isEmpty());
        secrets << otp;
        QCoro::waitFor(
            m_repository.resetPassword(admin.email, otp, "Rahasia-Baru-9", "Rahasia-Baru-9"));
        secrets << QStringLiteral("Rahasia-Baru-9");
        QCoro::waitFor(m_repository.logout());

        const QString all = log.lines().join(QLatin1Char('\n'));
        // Makes sure the capture holds the traffic at all: in an empty log no secret would be
        // found either, and the loop below would prove nothing.
        QVERIFY(all.contains(QStringLiteral("/refresh-token")));
        QVERIFY(all.contains(QStringLiteral("/forwarder")));
        for (const QString &secret : std::as_const(secrets)) {
            // An empty string is contained in any text, so an empty entry would be reported as a
            // leak; this check names the real cause.
            QVERIFY(!secret.isEmpty());
            // The failure message gives the length only, so that the test's own output does not
            // print the secret.
            const QString what = QStringLiteral("a secret of %1 characters is in the log");
            QVERIFY2(!all.contains(secret), qPrintable(what.arg(secret.size())));
        }
        // The reset changed the sample user's password in the backend. It is put back so that
        // later sign-ins with samplePassword() still work.
        backend().withData(
            [&](SampleData &data) { data.userByEmail(admin.email)->password = password; });
    }
};

QTEST_GUILESS_MAIN(TestAuthRepository)
#include "tst_auth_repository.moc"

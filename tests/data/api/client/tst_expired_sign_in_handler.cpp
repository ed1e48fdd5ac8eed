/*
 * Checks which 401 answers end the stored session and which are left to the caller. Before each
 * row init() stores a token and a user id; the test then has the local server refuse one request
 * and looks at the reply, the store and a navigator that counts instead of opening a page. A
 * sign-out means that token and user id are gone and the login page was asked for exactly once.
 */
#include "data/api/client/api_client_talvyn_connect_marketplace.h"
#include "data/api/client/api_client_talvyn_connect_slik.h"
#include "support/client_test_environment.h"
#include "support/local_http_server.h"
#include "system/services/app_local_storage.h"
#include "system/services/session_expiry_navigator.h"

#include <QTest>

#include <memory>

namespace {

class CountingNavigator : public SessionExpiryNavigator
{
public:
    int opened = 0;
    bool tokenGoneWhenOpened = false;
    void openLoginRoute() override
    {
        ++opened;
        // The store is read at the moment of the call, because a look after the request could not
        // tell whether the token went before or after the page was opened.
        tokenGoneWhenOpened = !QCoro::waitFor(AppLocalStorage::instance())->getAccessToken();
    }
};

AppLocalStorage &store()
{
    return *QCoro::waitFor(AppLocalStorage::instance());
}

} // namespace

class TestExpiredSignInHandler : public QObject
{
    Q_OBJECT

private:
    LocalHttpServer m_server;
    std::unique_ptr<ClientTestEnvironment> m_env;
    CountingNavigator m_navigator;

private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<ClientTestEnvironment>(m_server);
        SessionExpiryNavigator::set(&m_navigator);
    }
    void cleanupTestCase()
    {
        // Takes back the pointer to m_navigator before the test object, and the navigator with it,
        // is destroyed.
        SessionExpiryNavigator::set(nullptr);
        m_env.reset();
    }
    void init()
    {
        m_server.clear();
        // Assigning a fresh value resets the counters in place, so the address registered in
        // initTestCase() stays valid.
        m_navigator = CountingNavigator();
        ClientTestEnvironment::clearStore();
        ClientTestEnvironment::storeAccessToken(QStringLiteral("stored-1"));
        QCoro::waitFor(store().saveUserId(QStringLiteral("user-1")));
    }

    void unauthorized_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("signsOut");
        QTest::newRow("sign-in: wrong credentials") << "main"
                                                    << "/login" << false;
        QTest::newRow("forwarder") << "main"
                                   << "/forwarder?appId=p2p&token=t" << false;
        // A wrong reset code is the reset page's to tell; nobody is signed in there.
        QTest::newRow("reset password: wrong code") << "main"
                                                    << "/reset-password" << false;
        QTest::newRow("forgot password") << "main"
                                         << "/forgot-password" << false;
        QTest::newRow("refresh") << "main"
                                 << "/refresh-token" << true;
        QTest::newRow("sign-out") << "main"
                                  << "/logout" << true;
        QTest::newRow("activity log is not sign-in") << "main"
                                                     << "/log-user/activity/create" << true;
        // A 401 from this other client must leave the main session alone, unlike one on an
        // ordinary path of the main client.
        QTest::newRow("service backend") << "slik"
                                         << "/slik/list" << false;
    }
    void unauthorized()
    {
        QFETCH(QString, client);
        QFETCH(QString, path);
        QFETCH(bool, signsOut);
        // Replies are set by path without the query: "/forwarder?appId=p2p&token=t" becomes
        // "/forwarder".
        const QString route = path.section(QLatin1Char('?'), 0, 0);
        m_server.setReply(
            client == "main" ? "POST" : "GET",
            route,
            {401, R"({"responseCode":"401000","responseMessage":"expired","data":null})"});
        // The verb must match the one the reply was set for: POST for main, GET for slik.
        const ApiReply reply =
            client == "main"
                ? QCoro::waitFor(ApiClientTalvynConnectMarketplace::instance().post(path))
                : QCoro::waitFor(ApiClientTalvynConnectSlik::instance().get(path, {}));

        // The caller gets the failure with its body either way.
        QVERIFY(!reply.ok);
        QCOMPARE(reply.statusCode(), 401);
        QVERIFY(reply.text().contains("expired"));

        // Exactly one opening is expected, so a second call for the same 401 fails as well.
        QCOMPARE(m_navigator.opened, signsOut ? 1 : 0);
        QCOMPARE(store().getAccessToken().has_value(), !signsOut);
        QCOMPARE(store().getUserId().has_value(), !signsOut);
        if (signsOut)
            QVERIFY(m_navigator
                        .tokenGoneWhenOpened); // the store is cleared before the login page opens
    }

    // A 403 is a failure too, but it must neither open the login page nor remove the token.
    void otherFailuresLeaveTheSessionAlone()
    {
        m_server.setReply("GET", "/user/profile", {403, "{}"});
        QVERIFY(
            !QCoro::waitFor(ApiClientTalvynConnectMarketplace::instance().get("/user/profile")).ok);
        QCOMPARE(m_navigator.opened, 0);
        QVERIFY(store().getAccessToken());
    }
};

QTEST_GUILESS_MAIN(TestExpiredSignInHandler)
#include "tst_expired_sign_in_handler.moc"

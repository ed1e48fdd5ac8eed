/*
 * Exercises the check that decides whether a stored sign-in is still good, and the renewal of its
 * tokens, against the substitute backend. Each test signs the admin in with a chosen number of
 * seconds left, runs a check or a forced renewal, and then reads the store, the backend's request
 * log and the count of login page openings. Time is frozen at the backend's own clock, so the
 * seconds left stay exact while requests run. The clock and the navigator are set for the whole
 * process, so cleanup has to reset them after each test.
 */
#include "support/backend_test_environment.h"
#include "support/test_support.h"
#include "system/services/app_local_storage.h"
#include "system/services/session_expiry_navigator.h"
#include "system/services/token_manager.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <memory>

namespace {

// Seconds before expiry at which a check begins to renew. The rows around 900 and 901 rely on it
// matching the window that the manager works with.
constexpr qint64 kGrace = 900;

// The source returns the same instant on every call, so time stands still until it is set again.
// The value is captured by copy because the source outlives this call.
void setNow(qint64 secs)
{
    AppClock::setSource([secs] { return QDateTime::fromSecsSinceEpoch(secs); });
}

// Counts the openings of the login page instead of navigating. It is handed over as a plain
// pointer, which cleanup clears again.
class RecordingNavigator : public SessionExpiryNavigator
{
public:
    int loginRoutes = 0;
    void openLoginRoute() override { ++loginRoutes; }
};

} // namespace

class TestTokenManager : public BackendTestCase
{
    Q_OBJECT

private:
    qint64 m_now = 0;

    int refreshes() { return backend().log().count("POST", "/refresh-token"); }

    // Builds a fresh manager on each call, so whatever carries over from one check to the next is
    // not held in the object.
    std::unique_ptr<TokenManager> manager() { return QCoro::waitFor(TokenManager::init()); }

    // Signs the admin in with an access token that expires secondsLeft from now.
    TokenIssuer::Session signInExpiringIn(qint64 secondsLeft)
    {
        // The expiry is an absolute time. A negative secondsLeft gives a token that has already
        // run out.
        return env().signIn(env().admin(), m_now + secondsLeft);
    }

    void prepare() override
    {
        // Taking the time from the backend keeps both sides in agreement on when a token expires.
        // It must be known before a test signs in, because the expiry is counted from it.
        m_now = backend().now();
        setNow(m_now);
    }

private Q_SLOTS:
    void cleanup()
    {
        AppClock::setSource(nullptr);
        SessionExpiryNavigator::set(nullptr);
    }

    // The three states of a sign-in, judged on the token's own expiry.
    void sessionStates_data()
    {
        QTest::addColumn<qint64>("secondsLeft");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("refreshes");
        // The first column is the time left on the token, the second the answer of the check and
        // the third the number of refresh requests it causes.
        QTest::newRow("1000 s left: before the grace point") << qint64(1000) << true << 0;
        QTest::newRow("901 s left") << qint64(kGrace + 1) << true << 0;
        // With 900 s left, now equals the grace point, and that already counts as inside the
        // window. One second earlier, with 901 s left, nothing is sent.
        QTest::newRow("exactly at the grace point") << qint64(kGrace) << true << 1;
        QTest::newRow("1 s left") << qint64(1) << true << 1;
        // At the expiry second the sign-in still passes but is no longer renewed. It is refused
        // one second later, as the next row shows.
        QTest::newRow("expires this very second") << qint64(0) << true << 0;
        QTest::newRow("expired a second ago") << qint64(-1) << false << 0;
    }
    void sessionStates()
    {
        QFETCH(qint64, secondsLeft);
        QFETCH(bool, valid);
        QFETCH(int, refreshes);
        const TokenIssuer::Session session = signInExpiringIn(secondsLeft);
        // A marker that tells the outcomes apart: an expired sign-in clears it, and a renewal
        // replaces it with the admin's real name.
        QCoro::waitFor(store().saveUserName(QStringLiteral("kept until cleared")));

        QCOMPARE(QCoro::waitFor(manager()->validateAccessToken()), valid);

        // The fetched column hides the method of the same name, hence the explicit this.
        QCOMPARE(this->refreshes(), refreshes);
        if (!valid) {
            QVERIFY(!store().getAccessToken());
            QVERIFY(!store().getUserName());
        } else if (refreshes == 0) {
            QCOMPARE(store().getAccessToken(), session.accessToken);
        } else {
            // The renewed sign-in is stored, which moves it out of the window.
            QVERIFY(store().getAccessToken() != session.accessToken);
            QVERIFY(*store().getTokenGracePeriod() > m_now);
            QCOMPARE(store().getUserId(), env().admin().userId);
            QCOMPARE(store().getUserName(), env().admin().userName);
            // A second check by a new manager reads the renewed expiry from the store, so the
            // count stays at 1.
            QVERIFY(QCoro::waitFor(manager()->validateAccessToken()));
            QCOMPARE(this->refreshes(), 1);
        }
    }

    void tokensThatAreNoSignIn_data()
    {
        QTest::addColumn<QString>("token");
        QTest::newRow("none") << QString();
        QTest::newRow("two parts") << QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJleHAiOjF9");
        QTest::newRow("empty middle part") << QStringLiteral("eyJhbGciOiJIUzI1NiJ9..c2ln");
        QTest::newRow("middle part not JSON") << QStringLiteral("a.bm90IGpzb24.c");
    }
    void tokensThatAreNoSignIn()
    {
        QFETCH(QString, token);
        // Stored so that its absence afterwards proves that the check cleared the session.
        QCoro::waitFor(store().saveUserId(QStringLiteral("u1")));
        // For the first row nothing is saved, so the store has no token at all rather than an
        // empty one.
        if (!token.isEmpty())
            QCoro::waitFor(store().saveToken(token, QStringLiteral("r")));
        QVERIFY(!QCoro::waitFor(manager()->validateAccessToken()));
        QVERIFY(!store().getUserId());
        QCOMPARE(refreshes(), 0);
    }

    // A refused refresh (no "data") or no answer keeps the stored sign-in,
    // which stays good until it expires; the next check tries again.
    void failedRefreshKeepsTheSignIn_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::newRow("400 with an envelope") << FailureSwitch::jsonError(400, "400004002", "no");
        QTest::newRow("no answer") << FailureSwitch::drop().always();
    }
    void failedRefreshKeepsTheSignIn()
    {
        QFETCH(FailureSwitch, failure);
        // 60 s is well inside the 900 s window, so the check is bound to try a refresh.
        const TokenIssuer::Session session = signInExpiringIn(60);
        backend().switches().set("POST", "/refresh-token", failure);

        QVERIFY(QCoro::waitFor(manager()->validateAccessToken()));
        QCOMPARE(store().getAccessToken(), session.accessToken);
        QCOMPARE(store().getRefreshToken(), session.refreshToken);

        // Lifts the failure, so the second check gets a normal reply. The changed token then shows
        // that the failed attempt did not stop later ones.
        backend().switches().reset();
        QVERIFY(QCoro::waitFor(manager()->validateAccessToken()));
        QVERIFY(store().getAccessToken() != session.accessToken);
    }

    // A reply that does not decode fails the check without clearing anything.
    void undecodableRefreshAnswersFalse()
    {
        const TokenIssuer::Session session = signInExpiringIn(60);
        // The status is a success but the body is a page, so this is neither a refusal nor
        // silence. Unlike those two, it makes the check answer false.
        backend().switches().set("POST", "/refresh-token", FailureSwitch::htmlBody(200));
        TestSupport::LogCapture log;
        QVERIFY(!QCoro::waitFor(manager()->validateAccessToken()));
        QCOMPARE(store().getAccessToken(), session.accessToken);
        QVERIFY(log.lines().join('\n').contains(QStringLiteral("Error during token validation: ")));
    }

    // A 401 on the refresh signs the user out and opens the login page; the
    // navigation that was waiting on the check must not cover that page.
    void expiredSignInDuringTheCheckYieldsToLogin()
    {
        RecordingNavigator navigator;
        SessionExpiryNavigator::set(&navigator);
        signInExpiringIn(60);
        backend().switches().set(
            "POST",
            "/refresh-token",
            FailureSwitch::jsonError(401, "401004002", "Refresh token tidak valid"));

        QVERIFY(!QCoro::waitFor(manager()->validateAccessToken()));
        QCOMPARE(navigator.loginRoutes, 1);
        QVERIFY(!store().getAccessToken());
    }

    // Checks that overlap inside the window share one refresh: the backend
    // rotates refresh tokens, so a second request with the same one would be
    // refused and sign the user out.
    void concurrentChecksShareOneRefresh()
    {
        RecordingNavigator navigator;
        // Installed before the check starts, since the refused refresh opens the login page while
        // the check is still running.
        SessionExpiryNavigator::set(&navigator);
        signInExpiringIn(120);
        // Holds the reply back for 150 ms, which keeps the first refresh open while the other two
        // calls join it.
        backend().switches().set("POST", "/refresh-token", FailureSwitch::delay(150));

        // Three separate managers, so the sharing has to work across objects and not just within
        // one.
        std::unique_ptr<TokenManager> first = manager();
        std::unique_ptr<TokenManager> second = manager();
        std::unique_ptr<TokenManager> forced = manager();
        // All three start before the first reply arrives.
        QCoro::Task<bool> forcedRefresh = forced->refreshToken();
        QCoro::Task<bool> firstCheck = first->validateAccessToken();
        QCoro::Task<bool> secondCheck = second->validateAccessToken();
        QVERIFY(QCoro::waitFor(firstCheck));
        QVERIFY(QCoro::waitFor(secondCheck));
        QVERIFY(QCoro::waitFor(forcedRefresh));

        QCOMPARE(refreshes(), 1);
        QCOMPARE(navigator.loginRoutes, 0);
        const std::optional<QString> renewed = store().getAccessToken();
        QVERIFY(renewed);
        // Being new is not enough: the backend itself must recognise the stored token as the
        // admin's.
        QCOMPARE(backend().tokens().verifyAccessToken(*renewed), env().admin().userId);

        // The next renewal sends the rotated refresh token, and is accepted.
        QCoro::waitFor(manager()->refreshToken());
        QCOMPARE(refreshes(), 2);
        QVERIFY(store().getAccessToken() != renewed);
        QCOMPARE(navigator.loginRoutes, 0);
    }

    // The caller may drop the manager while its request is still out. The running check must
    // finish without it and still give the right answer.
    void managerDroppedWhileItsRefreshIsOut()
    {
        signInExpiringIn(60);
        backend().switches().set("POST", "/refresh-token", FailureSwitch::delay(100));
        std::unique_ptr<TokenManager> doomed = manager();
        QCoro::Task<bool> check = doomed->validateAccessToken();
        // The delay of 100 ms means that the reply has not arrived yet, so the check resumes after
        // its manager is gone.
        doomed.reset();
        QVERIFY(QCoro::waitFor(check));
        QCOMPARE(refreshes(), 1);
    }

    // The forced renewal, whatever the token's age, also stores each app's id.
    void forcedRefreshStoresEveryAppId()
    {
        // With 3000 s left an ordinary check would send nothing, so the one request counted below
        // comes from the forced renewal.
        const TokenIssuer::Session session = signInExpiringIn(3000);
        QCoro::waitFor(manager()->refreshToken());

        QCOMPARE(refreshes(), 1);
        QVERIFY(store().getAccessToken() != session.accessToken);
        const auto apps = backend().withData([](const SampleData &data) { return data.apps; });
        // With an empty list the loop below would compare nothing and still pass.
        QVERIFY(!apps.isEmpty());
        for (const SampleApp &app : apps)
            QCOMPARE(store().getAppIdByCode(app.code), app.appId);
        QCOMPARE(store().getBizId(),
                 backend().withData([](const SampleData &d) { return d.bank.bizId; }));
        QCOMPARE(store().getRoleCode(), QStringLiteral("BPR_ADMIN"));
    }

    void forcedRefreshFailureIsOnlyLogged()
    {
        const TokenIssuer::Session session = signInExpiringIn(3000);
        backend().switches().set("POST", "/refresh-token", FailureSwitch::malformedBody(200));
        TestSupport::LogCapture log;
        // The result is not looked at. What counts is that the old token stays and that the
        // failure leaves exactly one line in the log.
        QCoro::waitFor(manager()->refreshToken());
        QCOMPARE(store().getAccessToken(), session.accessToken);
        QCOMPARE(log.lines().filter(QStringLiteral("Error during token validation: ")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTokenManager)
#include "tst_token_manager.moc"

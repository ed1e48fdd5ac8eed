/*
 * Drives the analytics service and the Mixpanel helper against a test backend that records
 * requests, then compares the JSON bodies and log lines they leave behind. Most slots start with
 * identify(), which initialises the client, sets the user and empties the request log, so that
 * only the call under test remains in it. The service is a single shared instance, so its token
 * and user id persist between calls until prepare() resets them. Direct service calls are awaited,
 * while helper events are polled for, because the helper returns before its request has arrived.
 */
#include "support/backend_test_environment.h"
#include "support/test_support.h"
#include "system/services/app_analytics_service.h"
#include "system/services/app_local_storage.h"
#include "system/services/mixpanel_helper.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <memory>

namespace {

// Gives the string as a JSON value with its own quotes, so the expected body can splice it in
// straight after a colon.
QByteArray text(const QString &value)
{
    return OrderedJsonObject::valueText(value);
}

} // namespace

class TestAppAnalyticsService : public BackendTestCase
{
    Q_OBJECT

private:
    AppAnalyticsService &analytics() { return AppAnalyticsService::instance(); }
    // Counts both endpoints, events and user properties, so a zero means that neither kind of
    // request went out.
    int sent()
    {
        return backend().log().count("POST", "/track") + backend().log().count("POST", "/engage");
    }

    // Signs the analytics client in as the sign-in does, then forgets that request.
    void identify(const QString &token, const QString &userId)
    {
        // The order matters: an id set before init() is ignored, and later events would then be
        // dropped.
        QCoro::waitFor(analytics().init(token));
        QCoro::waitFor(analytics().setUserId(userId));
        // setUserId() itself posts a "User Identified" event to /track; without this clear, a
        // later count of one would already be met by it.
        backend().log().clear();
    }

    QByteArray lastBody(const QString &path)
    {
        // With no matching request the body is empty, so a comparison fails with a readable
        // difference instead of dereferencing an empty optional.
        const std::optional<RecordedRequest> request = backend().log().last("POST", path);
        return request ? request->body : QByteArray();
    }

    // nothingIsSentBeforeSignIn() depends on this reset: it needs a service with neither token nor
    // user id.
    void prepare() override { analytics().resetForTests(); }

private Q_SLOTS:
    // Before the client is initialised and a user identified, nothing leaves.
    void nothingIsSentBeforeSignIn()
    {
        TestSupport::LogCapture log;
        const QString notReady =
            QStringLiteral("AppAnalyticsService not initialized or userId not set");

        QCoro::waitFor(analytics().trackEvent(QStringLiteral("Early")));
        QCOMPARE(log.lines(), QStringList{notReady});

        // Identifying before init is ignored: the id stays unset.
        QCoro::waitFor(analytics().setUserId(QStringLiteral("u0")));
        // This is the reverse of the order in identify(). The client is now initialised but has no
        // user id, so the next event is still refused with the same message.
        QCoro::waitFor(analytics().init(QStringLiteral("proj")));
        log.clear();
        QCoro::waitFor(analytics().trackEvent(QStringLiteral("Still early")));
        QCOMPARE(log.lines(), QStringList{notReady});

        // User properties are dropped without a log line, unlike events, which is why the expected
        // list is empty.
        log.clear();
        QCoro::waitFor(
            analytics().setUserProperties({{QStringLiteral("userId"), QStringLiteral("u0")}}));
        QCOMPARE(log.lines(), QStringList());
        // Covers the whole slot, since the request log is not cleared in between.
        QCOMPARE(sent(), 0);
    }

    void identifyingSendsTheFirstEvent()
    {
        // Calls init() and setUserId() directly, because identify() would clear the very request
        // examined here.
        QCoro::waitFor(analytics().init(QString())); // an empty project token still initialises
        QCoro::waitFor(analytics().setUserId(QStringLiteral("u1")));

        const std::optional<RecordedRequest> request = backend().log().last("POST", "/track");
        QVERIFY(request);
        // The body is an array holding one event. The empty token is still written as a property,
        // not left out.
        QCOMPARE(
            request->body,
            QByteArray(
                R"([{"event":"User Identified","properties":{"token":"","distinct_id":"u1"}}])"));
        QCOMPARE(request->header("Content-Type"), QByteArray("application/json"));
        // The project token travels in the body only.
        QVERIFY(!request->hasHeader("Authorization"));
    }

    void eventAndUserPropertyShapes()
    {
        identify(QStringLiteral("proj-token"), QStringLiteral("u1"));

        // A caller's "distinct_id" replaces the standard one in its place.
        QCoro::waitFor(
            analytics().trackEvent(QStringLiteral("Login"),
                                   {{QStringLiteral("b"), 1},
                                    {QStringLiteral("distinct_id"), QStringLiteral("other")},
                                    {QStringLiteral("a"), QStringLiteral("x")}}));
        // The standard token and distinct_id come first, then the caller's properties in the order
        // given, so "b" stays ahead of "a". The caller's "other" takes the second place, where
        // "u1" would have stood, and the key is not repeated.
        QCOMPARE(
            lastBody("/track"),
            QByteArray(
                R"([{"event":"Login","properties":{"token":"proj-token","distinct_id":"other","b":1,"a":"x"}}])"));

        QCoro::waitFor(
            analytics().setUserProperties({{QStringLiteral("userId"), QStringLiteral("u1")},
                                           {QStringLiteral("email"), QStringLiteral("e@x")}}));
        // Here token and distinct_id sit beside the properties, not inside them, and the user
        // fields are wrapped in "$set".
        QCOMPARE(
            lastBody("/engage"),
            QByteArray(
                R"([{"token":"proj-token","distinct_id":"u1","properties":{"$set":{"userId":"u1","email":"e@x"}}}])"));
    }

    void refusedRequestsAreOnlyLogged_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("heading");
        QTest::newRow("event") << "/track"
                               << "Error sending event to Mixpanel: ";
        QTest::newRow("user properties") << "/engage"
                                         << "Error setting user properties in Mixpanel: ";
    }
    void refusedRequestsAreOnlyLogged()
    {
        QFETCH(QString, path);
        QFETCH(QString, heading);
        // Must come before the failure switch is set: identifying also posts to /track and would
        // be refused too in the event row.
        identify(QStringLiteral("proj"), QStringLiteral("u1"));
        backend().switches().set(
            "POST", path, FailureSwitch::jsonError(400, "400", "token ditolak"));
        // Capturing starts after identification, so the single expected line can only come from
        // the refused call.
        TestSupport::LogCapture log;
        if (path == QLatin1String("/track"))
            QCoro::waitFor(analytics().trackEvent(QStringLiteral("E")));
        else
            QCoro::waitFor(analytics().setUserProperties({{QStringLiteral("k"), 1}}));
        // One failure gives one line: the heading for that kind of request, followed somewhere by
        // the message from the backend's answer. The call itself still finishes normally.
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith(heading));
        QVERIFY(log.lines().first().contains(QStringLiteral("token ditolak")));
    }

    // Stored user fields, "N/A" for the missing ones, the device, the page, then
    // the caller's properties; a caller's key replaces a standard one in place.
    void userEventProperties_data()
    {
        QTest::addColumn<bool>("storedFields");
        QTest::addColumn<QString>("callerPageName"); // "" = none
        QTest::newRow("no stored user fields") << false << "";
        QTest::newRow("stored fields, one empty") << true << "";
        QTest::newRow("caller names the page") << false << "Other Page";
    }
    void userEventProperties()
    {
        QFETCH(bool, storedFields);
        QFETCH(QString, callerPageName);
        identify(QStringLiteral("proj"), QStringLiteral("u1"));
        AppLocalStorage &store = env().store();
        // A fragment without braces, spliced into the expected body below. It describes a store in
        // which none of the six fields has been saved.
        QByteArray user =
            R"("userId":"N/A","userName":"N/A","email":"N/A","bizId":"N/A","bizName":"N/A","roleCode":"N/A")";
        if (storedFields) {
            QCoro::waitFor(store.saveUserId(QStringLiteral("u1")));
            // A saved but empty name must stay "" in the event; "N/A" is only for values that were
            // never stored.
            QCoro::waitFor(store.saveUserName(QString()));
            QCoro::waitFor(store.saveUserEmail(QStringLiteral("a@b.test")));
            QCoro::waitFor(store.saveBizId(QStringLiteral("b1")));
            QCoro::waitFor(store.saveBizName(QStringLiteral("BPR Satu")));
            QCoro::waitFor(store.saveRoleCode(QStringLiteral("USER")));
            user =
                R"("userId":"u1","userName":"","email":"a@b.test","bizId":"b1","bizName":"BPR Satu","roleCode":"USER")";
        }
        // In the "Other Page" row pageName is inserted after "Nama BPR", yet the expected body has
        // it before that key, because it overwrites the standard pageName where it stands.
        OrderedJsonObject caller{{QStringLiteral("Nama BPR"), QStringLiteral("BPR Satu")}};
        if (!callerPageName.isEmpty())
            caller.insert(QStringLiteral("pageName"), callerPageName);

        QCoro::waitFor(MixpanelHelper::trackUserEvent(
            QStringLiteral("Open Menu"), caller, QStringLiteral("Home Page")));

        // The request is started, not awaited.
        QTRY_COMPARE(backend().log().count("POST", "/track"), 1);
        // The value depends on the machine, so it is taken from the helper itself;
        // operatingSystemNamesTheRealFamily() checks its form separately.
        const QString os = MixpanelHelper::operatingSystem();
        const QByteArray expected =
            R"([{"event":"Open Menu","properties":{"token":"proj","distinct_id":"u1",)" + user +
            R"(,"deviceType":"Desktop","operatingSystem":)" + text(os) +
            R"(,"geoId":"N/A","pageName":)" +
            text(callerPageName.isEmpty() ? QStringLiteral("Home Page") : callerPageName) +
            R"(,"Nama BPR":"BPR Satu"}}])";
        // Compares raw bytes, so the order of the keys is checked as well as their values.
        QCOMPARE(lastBody("/track"), expected);
    }

    void operatingSystemNamesTheRealFamily()
    {
        const QString os = MixpanelHelper::operatingSystem();
#if defined(Q_OS_WIN)
        QVERIFY2(os.startsWith(QStringLiteral("windows (")), qPrintable(os));
#elif defined(Q_OS_LINUX)
        QVERIFY2(os.startsWith(QStringLiteral("linux (")), qPrintable(os));
#endif
        // On other platforms this closing bracket is the only thing checked.
        QVERIFY(os.endsWith(QLatin1Char(')')));
    }

    void menuAccessIsTheGettingStartedEvent()
    {
        identify(QStringLiteral("proj"), QStringLiteral("u1"));
        QCoro::waitFor(
            MixpanelHelper::trackMenuAccess({{QStringLiteral("guide"), QStringLiteral("slik")}}));
        // Waits for the request to arrive, so the optional dereferenced next holds a value.
        QTRY_COMPARE(backend().log().count("POST", "/track"), 1);
        const QJsonObject event =
            backend().log().last("POST", "/track")->jsonDocument().array().at(0).toObject();
        QCOMPARE(event.value("event").toString(),
                 QStringLiteral("Access Menu Access Menu Getting Started"));
        // Parsed fields are compared here instead of bytes, so key order and the remaining
        // standard properties don't affect this slot.
        const QJsonObject properties = event.value("properties").toObject();
        QCOMPARE(properties.value("pageName").toString(), QStringLiteral("Getting Started Page"));
        QCOMPARE(properties.value("guide").toString(), QStringLiteral("slik"));
    }
};

// Runs without a GUI application, so the tests need no display.
QTEST_GUILESS_MAIN(TestAppAnalyticsService)
#include "tst_app_analytics_service.moc"

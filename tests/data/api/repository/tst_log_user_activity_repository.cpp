/*
 * Sends one fixed "Open Menu" activity through logUserActivity() and checks the bytes and headers
 * the backend recorded, then what the caller gets back for good and failed replies. Both tests
 * sign in first and go through logOpenMenu(), which waits for the coroutine. Only the collection
 * varies in the request; the failure rows vary the reply.
 */
#include "data/api/repository/log_user_activity_repository.h"
#include "support/backend_test_environment.h"
#include "system/services/app_local_storage.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <memory>

class TestLogUserActivityRepository : public BackendTestCase
{
    Q_OBJECT

private:
    // Built with the test object, before a test signs in, so the bearer that bodyShapes() compares
    // has to be picked up when the request is made.
    LogUserActivityRepository m_repository;

    // The new state is passed before the old one: the filled object becomes payload_after, and the
    // empty one payload_before, which is still sent as {}.
    ApiResult<LogUserActivityResponse> logOpenMenu(std::optional<QString> collection = std::nullopt)
    {
        return QCoro::waitFor(
            m_repository.logUserActivity(collection,
                                         QStringLiteral("Open Menu"),
                                         {{QStringLiteral("pageName"), QStringLiteral("Home")},
                                          {QStringLiteral("Email"), QStringLiteral("a@b.test")}},
                                         {},
                                         QStringLiteral("u1"),
                                         QStringLiteral("N/A")));
    }

private Q_SLOTS:
    // The body starts with the service; the collection is there only when given.
    void bodyShapes_data()
    {
        QTest::addColumn<QString>("collection"); // "" = none
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("without a collection")
            << ""
            << QByteArray(
                   R"({"service":"tc-be","event_type":"Open Menu","payload_after":{"pageName":"Home","Email":"a@b.test"},"payload_before":{},"user_id":"u1","user_name":"N/A"})");
        QTest::newRow("with a collection")
            << "activity_record.b1.activity"
            << QByteArray(
                   R"({"service":"tc-be","collection":"activity_record.b1.activity","event_type":"Open Menu","payload_after":{"pageName":"Home","Email":"a@b.test"},"payload_before":{},"user_id":"u1","user_name":"N/A"})");
    }
    void bodyShapes()
    {
        QFETCH(QString, collection);
        QFETCH(QByteArray, body);
        // The session is kept because its access token is compared with the recorded bearer.
        const TokenIssuer::Session session = env().signIn(env().admin());

        // An empty cell becomes nullopt, so the first row tests a body without the key, not one
        // with an empty text.
        const ApiResult<LogUserActivityResponse> result =
            logOpenMenu(collection.isEmpty() ? std::nullopt : std::optional(collection));

        const std::optional<RecordedRequest> request =
            backend().log().last("POST", "/log-user/activity/create");
        QVERIFY(request);
        QCOMPARE(request->body, body);
        QCOMPARE(request->bearerToken(), session.accessToken.toUtf8());
        QCOMPARE(request->header("x-device-id"), QByteArray(FixedDeviceInfoSource::kDeviceId));
        // On failure this prints the decoding error. It also guards the dereferences below, as the
        // check on data does for eventType.
        QVERIFY2(result.value, qPrintable(result.error));
        QCOMPARE(result.value->responseCode, QStringLiteral("200005001"));
        QVERIFY(result.value->data);
        QCOMPARE(result.value->data->eventType, QStringLiteral("Open Menu"));
    }

    // Failures give nothing, even with a JSON body; only a success that does
    // not decode is an error.
    void failures_data()
    {
        QTest::addColumn<FailureSwitch>("failure");
        QTest::addColumn<bool>("error");
        // The body is well-formed JSON, yet the status decides, so its message does not surface as
        // an error.
        QTest::newRow("500 with an envelope")
            << FailureSwitch::jsonError(500, "500005001", "gagal") << false;
        QTest::newRow("no answer") << FailureSwitch::drop().always() << false;
        // A bare 200 gives neither a value nor an error here, whereas the linkage and co-lending
        // repositories report an empty 200 as an error.
        QTest::newRow("success without a body") << FailureSwitch::withStatus(200) << false;
        QTest::newRow("success that is not JSON") << FailureSwitch::htmlBody(200) << true;
    }
    void failures()
    {
        QFETCH(FailureSwitch, failure);
        QFETCH(bool, error);
        env().signIn(env().admin());
        backend().switches().set("POST", "/log-user/activity/create", failure);
        const ApiResult<LogUserActivityResponse> result = logOpenMenu();
        // No row may give a value; the flag only tells whether an error text comes with it.
        QVERIFY(!result.value);
        QCOMPARE(!result.error.isEmpty(), error);
    }
};

QTEST_GUILESS_MAIN(TestLogUserActivityRepository)
#include "tst_log_user_activity_repository.moc"

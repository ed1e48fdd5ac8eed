/*
 * Runs the tutorial service against the test backend, with a fake router that only notes which
 * pages were opened. prepare() points the shared TutorialService at this class's navigator and
 * seeds one current page; each test then calls navigateToTutorial() and reads the request log, the
 * router's page names, or both.
 */
#include "support/backend_test_environment.h"
#include "support/fake_navigation.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"
#include "system/services/tutorial_service.h"

#include <QJsonObject>
#include <QTest>

/*
 * The tutorial visit as the app records it: the activity-log entry reaches the
 * main backend with the visit's properties as "payload_after" and an empty
 * "payload_before", and the tutorial page opens whatever the backend answers.
 */
class TestTutorialRecording : public BackendTestCase
{
    Q_OBJECT

    FakeRouterHost m_host;
    FakeSessionValidator m_validator;
    AppNavigator m_navigator;

    void prepare() override
    {
        m_navigator.setRouterHost(&m_host);
        // The service is left without a recorder of its own here, which does not turn recording
        // off: both tests still expect the visit to be sent.
        m_navigator.setSessionValidator(&m_validator);
        // The page the visit starts from; its route name must come back as "Source Page".
        m_navigator.replaceAll({AnalisaSlikActivityListRoute()});
        TutorialService::instance().setNavigator(&m_navigator);
        TutorialService::instance().setRecorder(nullptr);
    }

private Q_SLOTS:
    // The service is a shared instance that holds a pointer to m_navigator, so the pointer is
    // taken back after each test.
    void cleanup() { TutorialService::instance().setNavigator(nullptr); }

    void entryReachesTheActivityLog()
    {
        env().signIn(env().admin());
        // These three values come back in the request: the business id inside the collection name,
        // the other two as user_id and user_name.
        QCoro::waitFor(store().saveBizId(QStringLiteral("biz-7")));
        QCoro::waitFor(store().saveUserId(QStringLiteral("user-7")));
        QCoro::waitFor(store().saveUserName(QStringLiteral("Dewi")));

        QCoro::waitFor(TutorialService::instance().navigateToTutorial());

        const std::optional<RecordedRequest> request =
            backend().log().last("POST", "/log-user/activity/create");
        QVERIFY(request);
        const QJsonObject body = request->json();
        QCOMPARE(body.value("collection").toString(),
                 QStringLiteral("activity_record.biz-7.activity"));
        QCOMPARE(body.value("event_type").toString(),
                 QStringLiteral("Access Menu Getting Started"));
        const QJsonObject after = body.value("payload_after").toObject();
        QCOMPARE(after.value("Source Page").toString(), AnalisaSlikActivityListRoute::name());
        // No fixed clock is set here, so only the "T" between date and time can be checked.
        QVERIFY(after.value("Date").toString().contains(QLatin1Char('T')));
        QCOMPARE(body.value("payload_before").toObject(), QJsonObject());
        QCOMPARE(body.value("user_id").toString(), QStringLiteral("user-7"));
        QCOMPARE(body.value("user_name").toString(), QStringLiteral("Dewi"));
        QCOMPARE(m_host.names().last(), GettingStartedRoute::name());
    }

    void pageOpensWhenTheLogFails()
    {
        env().signIn(env().admin());
        // The status is 200, so the failure has to be noticed from the body, which is HTML.
        backend().switches().set("POST", "/log-user/activity/create", FailureSwitch::htmlBody(200));
        // ignoreMessage() also fails the test if the warning never comes, so this checks that the
        // failure is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^err track activity: "));
        QCoro::waitFor(TutorialService::instance().navigateToTutorial());
        QCOMPARE(m_host.names().last(), GettingStartedRoute::name());
    }
};

QTEST_GUILESS_MAIN(TestTutorialRecording)
#include "tst_tutorial_recording.moc"

// The session the sign-in stores and the one each token renewal stores: the
// same keys in the same order, but for what only a sign-in knows.
#include "app/components/shared/form/text_editing_controller.h"
#include "app/screen/front/login/login_vm.h"
#include "support/backend_test_environment.h"
#include "support/fake_navigation.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"
#include "system/services/preferences_store.h"
#include "system/services/session_store.h"
#include "system/services/token_manager.h"
#include "utils/app_clock.h"
#include "utils/package_info.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <memory>

namespace {

AppsLoginResponseData app(const char *code, const char *appId)
{
    AppsLoginResponseData entry;
    if (code)
        entry.code = QString::fromLatin1(code);
    if (appId)
        entry.appId = QString::fromLatin1(appId);
    return entry;
}

} // namespace

Q_DECLARE_METATYPE(SessionStore::IncompleteApp)

class TestSessionStore : public BackendTestCase
{
    Q_OBJECT

    FakeRouterHost m_host;
    FakeSessionValidator m_validator;
    QStringList m_writes;

    // The portals' answers fetched after a sign-in are not part of the session.
    QStringList sessionWrites() const
    {
        QStringList out;
        for (const QString &key : m_writes) {
            if (!key.contains(QLatin1String(".clientServiceResponse.")))
                out << key;
        }
        return out;
    }

    void prepare() override
    {
        AppNavigator &navigator = AppNavigator::instance();
        navigator.setRouterHost(&m_host);
        navigator.setSessionValidator(&m_validator);
        navigator.replaceAll({LoginRoute()});
        QCoro::waitFor(store().saveAppVersion(PackageInfo::version()));
        m_writes.clear();
        PreferencesStore::setWriteObserverForTests([this](const QString &key) { m_writes << key; });
    }

    // Signs the admin in through the login page's view model, as typed.
    void signInThroughTheLoginPage()
    {
        LoginVM vm;
        vm.emailController()->setText(env().admin().email);
        vm.passwordController()->setText(backend().samplePassword());
        vm.submitLogin();
        QTRY_COMPARE(m_host.names(), QStringList{DashboardRoute::name()});
    }

private Q_SLOTS:
    void cleanup()
    {
        PreferencesStore::setWriteObserverForTests(nullptr);
        AppClock::setSource(nullptr);
        AppNavigator &navigator = AppNavigator::instance();
        navigator.setRouterHost(nullptr);
        navigator.setSessionValidator(nullptr);
    }

    // A field added to the sign-in but forgotten by a renewal fails here.
    void renewalsStoreWhatTheSignInStored_data()
    {
        QTest::addColumn<bool>("forced");
        QTest::newRow("check inside the refresh window") << false;
        QTest::newRow("forced renewal") << true;
    }
    void renewalsStoreWhatTheSignInStored()
    {
        QFETCH(bool, forced);
        signInThroughTheLoginPage();
        const QStringList signIn = sessionWrites();
        const QString emailKey = store().environment() + QStringLiteral(".userEmailKey");
        QVERIFY(signIn.contains(emailKey));
        QVERIFY(signIn.contains(store().appIdByCodeKey(QStringLiteral("LBBPR"))));

        m_writes.clear();
        std::unique_ptr<TokenManager> manager = QCoro::waitFor(TokenManager::init());
        if (forced) {
            QCoro::waitFor(manager->refreshToken());
        } else {
            const qint64 exp = *store().getTokenExpTime();
            AppClock::setSource([exp] { return QDateTime::fromSecsSinceEpoch(exp - 60); });
            QVERIFY(QCoro::waitFor(manager->validateAccessToken()));
        }
        QCOMPARE(backend().log().count("POST", "/refresh-token"), 1);

        // Only the sign-in knows the typed address; only it and the forced
        // renewal store the apps' ids.
        QStringList expected = signIn;
        expected.removeAll(emailKey);
        if (!forced) {
            expected.removeIf(
                [](const QString &key) { return key.contains(QLatin1String(".appInfo.")); });
        }
        QCOMPARE(m_writes, expected);
        QCOMPARE(store().getUserEmail(), env().admin().email);
    }

    // An app entry without code or id: the sign-in stores the others, the
    // forced renewal stops there and keeps what it stored before.
    void incompleteAppEntries_data()
    {
        QTest::addColumn<SessionStore::IncompleteApp>("policy");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("skip") << SessionStore::IncompleteApp::Skip
                              << QStringList{"SLIK", "LINKAGE", "LBBPR"};
        QTest::newRow("stop") << SessionStore::IncompleteApp::Stop << QStringList{"SLIK"};
    }
    void incompleteAppEntries()
    {
        QFETCH(SessionStore::IncompleteApp, policy);
        QFETCH(QStringList, stored);
        const QList<AppsLoginResponseData> apps{app("SLIK", "app-slik"),
                                                app("TESSARO", nullptr),
                                                app("LINKAGE", "app-linkage"),
                                                app(nullptr, "app-orphan"),
                                                app("LBBPR", "app-lbbpr")};
        const QString error = SessionStore::writeAppIds(&store(), apps, policy);
        QVERIFY(!error.isEmpty());
        for (const AppsLoginResponseData &entry : apps) {
            if (!entry.code)
                continue;
            const std::optional<QString> id = store().getAppIdByCode(*entry.code);
            QCOMPARE(id.has_value(), stored.contains(*entry.code));
            if (id)
                QCOMPARE(id, entry.appId);
        }
        QVERIFY(SessionStore::writeAppIds(&store(), {app("SLIK", "x")}, policy).isEmpty());
    }
};

QTEST_MAIN(TestSessionStore)
#include "tst_session_store.moc"

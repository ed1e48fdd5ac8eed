/*
 * Checks the guide and icon tables by themselves, then drives the tutorial service with a fake
 * router, a fake recorder and a fixed clock. The shared instances are wired up once for the whole
 * run, while the recorder and the store are emptied before each test. The navigator keeps its
 * pages between tests, so a test that opens the tutorial first sets the current page with
 * replaceAll(). The recorder notes what it was told and can hold or fail a call, which makes the
 * order of recording and page opening visible.
 */
#include "support/fake_navigation.h"
#include "system/config/app_environment.h"
#include "system/config/dot_env.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"
#include "system/services/tutorial_config.h"
#include "system/services/tutorial_service.h"
#include "utils/app_clock.h"
#include "utils/completer.h"

#include <QTemporaryDir>
#include <QTest>

using namespace TutorialGuides;

namespace {

// Notes each call before it answers. An answer without a value means success, a text is the error.
// The visit comes in through trackMenuAccess() first and through logUserActivity() after that.
class FakeRecorder : public TutorialAccessRecorder
{
public:
    struct Entry
    {
        QString collection;
        QString eventType;
        Properties payloadAfter;
        QString userId;
        QString userName;
    };

    // The properties are noted before the wait, so a test can see the call while it is still held.
    // With hold set, the task sleeps until the test completes the handle in pending, which shares
    // its state with the local one.
    QCoro::Task<std::optional<QString>> trackMenuAccess(Properties properties) override
    {
        tracked << properties;
        if (hold) {
            Completer<bool> release;
            pending << release;
            co_await release;
        }
        // Read after the wait, so an error set while the call is held would still be the answer.
        std::optional<QString> error = trackError;
        co_return error;
    }
    // Never held. The entry is noted even when logError is about to be returned, so a failing log
    // still counts as one entry.
    QCoro::Task<std::optional<QString>> logUserActivity(QString collection,
                                                        QString eventType,
                                                        Properties payloadAfter,
                                                        QString userId,
                                                        QString userName) override
    {
        logged << Entry{collection, eventType, payloadAfter, userId, userName};
        std::optional<QString> error = logError;
        co_return error;
    }

    QList<Properties> tracked;
    QList<Entry> logged;
    // No value means that the call succeeds; the same holds for logError.
    std::optional<QString> trackError;
    std::optional<QString> logError;
    bool hold = false;
    // One handle for each held call, oldest first; the test takes it out and completes it.
    QList<Completer<bool>> pending;
};

// Blocks until the storage instance is ready. The first call comes from init(), after
// initTestCase() has set the file paths, so the store opens in the temporary directory.
AppLocalStorage &store()
{
    return *QCoro::waitFor(AppLocalStorage::instance());
}

} // namespace

/*
 * Help opens the guide of the page the user is on: the route-to-guide table,
 * the icon tables, and the tutorial service, which records the visit (and
 * waits for that) before it asks for the tutorial page.
 */
class TestTutorialService : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DotEnv m_settings;
    FakeRouterHost m_host;
    FakeSessionValidator m_validator;
    AppNavigator m_navigator;
    FakeRecorder m_recorder;

    // Looks at the topmost page only. If that is not the tutorial page, the answer is a text that
    // no guide uses, so a failed comparison shows that the page is missing and not merely that the
    // key is wrong. The type check has to come first, as the arguments are dereferenced without a
    // further test.
    std::optional<QString> openedGuide() const
    {
        if (m_host.pages.isEmpty() || !m_host.pages.last().route.is<GettingStartedRoute>())
            return QStringLiteral("<no tutorial page>");
        return m_host.pages.last().route.argsAs<GettingStartedRouteArgs>()->guideKey;
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppEnvironment::instance().setReader(&m_settings);
        // The paths must be set before anything asks for the storage instance, which init() does
        // right after this method.
        AppLocalStorage::configure(m_dir.filePath(QStringLiteral("store.json")),
                                   m_dir.filePath(QStringLiteral("store.key")));
        m_navigator.setRouterHost(&m_host);
        m_navigator.setSessionValidator(&m_validator);
        TutorialService::instance().setNavigator(&m_navigator);
        TutorialService::instance().setRecorder(&m_recorder);
        // A fixed moment with 42 milliseconds. The recorded date must end in ".042", so the
        // milliseconds are padded to three digits.
        AppClock::setSource(
            [] { return QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7, 42), Qt::LocalTime); });
    }
    // The instances set up in initTestCase() are shared and hold pointers to members of this
    // object, so each pointer is withdrawn before the object goes away.
    void cleanupTestCase()
    {
        TutorialService::instance().setNavigator(nullptr);
        TutorialService::instance().setRecorder(nullptr);
        AppClock::setSource(nullptr);
        AppEnvironment::instance().setReader(nullptr);
        AppLocalStorage::resetForTests();
    }
    void init()
    {
        // Assigning a fresh recorder empties the lists, the errors and the hold flag but keeps the
        // object's address, so the pointer given to the service stays valid.
        m_recorder = FakeRecorder();
        // No user or business id is left over from an earlier test; missingUserIsNotAvailable()
        // depends on that.
        QCoro::waitFor(store().clearAppLocalStorage());
    }

    void guideKeyOfRoutePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("guideKey"); // empty: no entry
        // The first 18 rows have a guide and name 9 different ones, the same figures that
        // everyConfiguredPathHasOneEntry() expects. The last five must find nothing, among them
        // the tutorial page's own path pattern and the empty path.
        const QList<std::pair<const char *, const char *>> rows{
            {"/dashboard", "all_tutorials"},
            {"/user-access-management", "main-manajemen-pengguna"},
            {"/service-management", "main-menghubungkan-layanan"},
            {"/service-linked-management-detail", "main-menghubungkan-layanan"},
            {"/analisa-mutasi-rekening-activity-list", "main-amr"},
            {"/analisa-mutasi-rekening-activity-detail", "main-amr"},
            {"/analisa-mutasi-rekening-upload-mutation", "main-amr"},
            {"/analisa-slik-activity-list", "main-slik"},
            {"/analisa-slik-activity-detail", "main-slik"},
            {"/analisa-slik-upload", "main-slik"},
            {"/analisa-pefindo-activity-list", "main-pefindo"},
            {"/analisa-pefindo-activity-detail", "main-pefindo"},
            {"/analisa-pefindo-upload", "main-pefindo"},
            {"/id-verification-activity-list", "main-ktp"},
            {"/analisa-ktp-ajukan", "main-ktp"},
            {"/npwp-verification-activity-list", "main-npwp"},
            {"/ajukan-verifikasi-npwp", "main-npwp"},
            {"/service-bill", "main-penggunaan-layanan"},
            {"/service-usage", ""},
            {"/analisa-mutasi-rekening-setting", ""},
            {"/lbbpr-list", ""},
            {"/tutorial/:guideKey?", ""},
            {"", ""},
        };
        // *path is the first character, which is the terminating zero for the empty path; that row
        // gets a readable name instead of an empty one.
        for (const auto &[path, key] : rows)
            QTest::newRow(*path ? path : "(no route)")
                << QString::fromLatin1(path) << QString::fromLatin1(key);
    }
    void guideKeyOfRoutePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, guideKey);
        // Whether there is an entry is compared first, and the entry is read only if there is one,
        // so the rows without a guide end after that check.
        const std::optional<TutorialConfig> config = getTutorialConfig(path);
        QCOMPARE(config.has_value(), !guideKey.isEmpty());
        if (config) {
            QCOMPARE(config->guideKey, guideKey);
            QVERIFY(config->showFloatingButton);
        }
    }

    // Adds up the paths of all table rows and compares the sum with the size of the lookup map. A
    // path listed under two guides would count twice in the sum but once in the map, so the two
    // figures would no longer both be 18. A new path or guide needs these numbers changed along
    // with the rows above.
    void everyConfiguredPathHasOneEntry()
    {
        qsizetype paths = 0;
        for (const TutorialConfigRow &row : tutorialConfigs())
            paths += row.routePaths.size();
        QCOMPARE(tutorialConfigs().size(), 9);
        QCOMPARE(paths, 18);
        QCOMPARE(routeToGuideKeyMap().size(), 18);
    }

    void menuIcons_data()
    {
        QTest::addColumn<QString>("guideKey");
        QTest::addColumn<QString>("inactive");
        QTest::addColumn<QString>("active");
        QTest::newRow("all") << "all_tutorials"
                             << "assets/icons/grid_view_outlined.svg"
                             << "assets/icons/grid_view.svg";
        QTest::newRow("users") << "main-manajemen-pengguna"
                               << "assets/icons/groups_outlined.svg"
                               << "assets/icons/groups.svg";
        QTest::newRow("slik") << "main-slik"
                              << "assets/icons/manage_search_outlined.svg"
                              << "assets/icons/manage_search.svg";
        // This guide has one image for both states, so both columns name the same file.
        QTest::newRow("ktp") << "main-ktp"
                             << "assets/images/id_card_icons.svg"
                             << "assets/images/id_card_icons.svg";
        QTest::newRow("usage") << "main-penggunaan-layanan"
                               << "assets/icons/data_usage_outlined.svg"
                               << "assets/icons/data_usage.svg";
    }
    void menuIcons()
    {
        QFETCH(QString, guideKey);
        QFETCH(QString, inactive);
        QFETCH(QString, active);
        QCOMPARE(tutorialIconMap().value(guideKey).assetPath(), inactive);
        QCOMPARE(tutorialIconActiveMap().value(guideKey).assetPath(), active);
        // The tables hold paths without a prefix; ":/" looks them up in the Qt resources built
        // into the program. An icon that is in the table but not in the resources fails here.
        QVERIFY(QFile::exists(QStringLiteral(":/") + inactive));
        QVERIFY(QFile::exists(QStringLiteral(":/") + active));
    }

    void opensGuideOfCurrentPage_data()
    {
        QTest::addColumn<PageRouteInfo>("current");
        QTest::addColumn<QString>("guideKey");
        QTest::newRow("SLIK list") << PageRouteInfo(AnalisaSlikActivityListRoute()) << "main-slik";
        QTest::newRow("dashboard") << PageRouteInfo(DashboardRoute()) << "all_tutorials";
        QTest::newRow("invoices") << PageRouteInfo(ServiceBillRoute()) << "main-penggunaan-layanan";
        // A page without an entry of its own falls back to the overview of all guides.
        QTest::newRow("usage, no entry") << PageRouteInfo(ServiceUsageRoute()) << "all_tutorials";
        // The tutorial page has no entry either, so asking for help there opens the overview. The
        // guide it is showing, main-slik, is not carried over.
        QTest::newRow("tutorial page itself")
            << PageRouteInfo(GettingStartedRoute(QStringLiteral("main-slik"))) << "all_tutorials";
    }
    void opensGuideOfCurrentPage()
    {
        QFETCH(PageRouteInfo, current);
        QFETCH(QString, guideKey);
        // Makes the page under test the only one, and so the current one, whatever the row before
        // left open.
        m_navigator.replaceAll({current});
        QCoro::waitFor(TutorialService::instance().navigateToTutorial());
        QCOMPARE(openedGuide(), std::optional<QString>(guideKey));
        QCOMPARE(m_recorder.tracked.size(), 1);
        // The first property of the one recorded visit. It holds the route's name, not the path
        // that the guide table is searched by.
        QCOMPARE(m_recorder.tracked.first().first(),
                 std::make_pair(QStringLiteral("Source Page"), current.routeName()));
    }

    // Holds the analytics call open to look at the state in between: the visit has been handed
    // over, but the tutorial page has not been asked for. Completing the call lets the
    // activity-log entry and the page follow.
    void visitIsRecordedBeforeThePush()
    {
        QCoro::waitFor(store().saveBizId(QStringLiteral("biz-9")));
        QCoro::waitFor(store().saveUserId(QStringLiteral("user-3")));
        QCoro::waitFor(store().saveUserName(QStringLiteral("Rina")));
        m_navigator.replaceAll({AnalisaPefindoActivityListRoute()});
        m_recorder.hold = true;

        // A QCoro task starts running at once, so by the time this returns it has read what it
        // needs and is waiting inside trackMenuAccess(). No event loop runs here, so the checks
        // below see exactly that state.
        auto task = TutorialService::instance().navigateToTutorial();
        QCOMPARE(m_recorder.tracked.size(), 1);
        QVERIFY(!task.isReady());
        // Still only the page set above; the push must not overtake the recording.
        QCOMPARE(m_host.names(), QStringList{AnalisaPefindoActivityListRoute::name()});

        // Completing the handle resumes the waiting task within this call, and the rest of it runs
        // through without an event loop, so the next line can expect it to be finished.
        m_recorder.pending.takeFirst().complete(true);
        QVERIFY(task.isReady());
        QCOMPARE(openedGuide(), std::optional<QString>(QStringLiteral("main-pefindo")));

        // The comparison includes the order: "Source Page" comes before "Date". Analytics and the
        // activity log must both receive this same list.
        const TutorialAccessRecorder::Properties expected{
            {QStringLiteral("Source Page"), AnalisaPefindoActivityListRoute::name()},
            {QStringLiteral("Date"), QStringLiteral("2026-03-09T14:05:07.042")},
        };
        QCOMPARE(m_recorder.tracked.first(), expected);
        QCOMPARE(m_recorder.logged.size(), 1);
        const FakeRecorder::Entry entry = m_recorder.logged.first();
        QCOMPARE(entry.collection, QStringLiteral("activity_record.biz-9.activity"));
        QCOMPARE(entry.eventType, QStringLiteral("Access Menu Getting Started"));
        QCOMPARE(entry.payloadAfter, expected);
        QCOMPARE(entry.userId, QStringLiteral("user-3"));
        QCOMPARE(entry.userName, QStringLiteral("Rina"));
    }

    // init() has emptied the store and nobody is saved here, so the entry has to carry "N/A" for
    // both the id and the name.
    void missingUserIsNotAvailable()
    {
        m_navigator.replaceAll({DashboardRoute()});
        QCoro::waitFor(TutorialService::instance().navigateToTutorial());
        QCOMPARE(m_recorder.logged.size(), 1);
        QCOMPARE(m_recorder.logged.first().userId, QStringLiteral("N/A"));
        QCOMPARE(m_recorder.logged.first().userName, QStringLiteral("N/A"));
    }

    // The two recordings run one after the other. If analytics fails, the activity log is not
    // called at all, hence 0 entries; if the log itself fails, the fake has already noted the
    // call, hence 1.
    void failedRecordingStillOpensThePage_data()
    {
        QTest::addColumn<bool>("analyticsFails");
        QTest::addColumn<int>("logEntries");
        QTest::newRow("analytics fails") << true << 0;
        QTest::newRow("activity log fails") << false << 1;
    }
    void failedRecordingStillOpensThePage()
    {
        QFETCH(bool, analyticsFails);
        QFETCH(int, logEntries);
        m_navigator.replaceAll({AnalisaSlikUploadRoute()});
        if (analyticsFails)
            m_recorder.trackError = QStringLiteral("analytics down");
        else
            m_recorder.logError = QStringLiteral("HTTP 500");
        // The text must match in full, and the test fails if the warning does not appear. Both
        // failures are reported with the same prefix.
        QTest::ignoreMessage(QtWarningMsg,
                             analyticsFails ? "err track activity: analytics down"
                                            : "err track activity: HTTP 500");
        QCoro::waitFor(TutorialService::instance().navigateToTutorial());
        QCOMPARE(m_recorder.logged.size(), logEntries);
        // The guide is still that of the upload page, so a failed recording changes neither the
        // opening nor the choice of guide.
        QCOMPARE(openedGuide(), std::optional<QString>(QStringLiteral("main-slik")));
    }
};

QTEST_GUILESS_MAIN(TestTutorialService)
#include "tst_tutorial_service.moc"

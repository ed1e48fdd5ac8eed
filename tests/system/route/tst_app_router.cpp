/*
 * Checks the route table of AppRouter against the typed route classes, and the argument records
 * those routes carry. The data slots build typed routes while rows are collected and reduce them
 * to strings, so the matching test slots compare plain text. Route names tie the two sides
 * together: a typed route finds its table entry by name, and the guard checks use the same lookup
 * through resolve(). The last slots cover what the strings can't show: routes without a record,
 * path parameters, and copies into the base type.
 */
#include "system/route/app_router.h"
#include "system/route/app_routes.h"

#include <QSet>
#include <QTest>

namespace {
// Carries a name that no table entry has, so guards() can check that resolve() gives no value for
// it.
class UnknownRoute : public PageRouteInfo
{
public:
    UnknownRoute()
        : PageRouteInfo(QStringLiteral("UnknownRoute"))
    {}
};
} // namespace

class TestAppRouter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableShape()
    {
        // Holds the list in a local, so the loop and both first() calls read the same copy.
        const QList<RouteEntry> table = AppRouter::routes();
        // The size is exact: adding or removing a page means changing both counts here and the
        // rows of typedRoutesMatchTheirEntries_data(), which has one row for each of the 50
        // entries.
        QCOMPARE(table.size(), 50);
        QSet<QString> names;
        int initial = 0;
        for (const RouteEntry &entry : table) {
            names.insert(entry.name);
            initial += entry.initial ? 1 : 0;
        }
        // The set drops duplicates, so 50 names out of 50 entries proves that no name occurs
        // twice. With a repeated name the set would hold 49.
        QCOMPARE(names.size(), 50); // one entry per page
        QCOMPARE(initial, 1);
        // Together with the count of one above, this makes the first entry the only initial one.
        QVERIFY(table.first().initial);
        QCOMPARE(table.first().name, SplashRoute::name());
    }

    // Each typed route names an entry of the table, with the path of the table.
    void typedRoutesMatchTheirEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path"); // null: the entry has no path
        // Takes the base type, so any typed route fits, and only its name is read. A null path
        // becomes a null QString, which the test slot tells apart from an empty one through
        // isNull().
        auto row = [](const PageRouteInfo &route, const char *path) {
            QTest::newRow(qPrintable(route.routeName()))
                << route.routeName() << (path ? QString::fromLatin1(path) : QString());
        };
        // Filler for constructors with required arguments; its value never reaches a row, because
        // only the route name does.
        const QString t = QStringLiteral("t");
        row(SplashRoute(), nullptr);
        row(LoginRoute(), "/login");
        row(ForgotPasswordRoute(), "/forgot-password");
        row(DemoRoute(), nullptr);
        row(RegisterBprRoute(), "/register-bpr");
        row(ResetPasswordRoute(t), "/reset-password");
        row(MainRoute(), nullptr);
        row(TermsAndConditionsRoute(), "/terms-and-conditions");
        row(PrivacyPolicyRoute(), "/privacy-policy");
        row(ContactUsRoute(), "/contact-us");
        row(LinkageCreditStepOneRoute(), "/linkage-credit-step-one");
        row(LinkageCreditStepTwoRoute(), "/linkage-credit-step-two");
        row(LinkageCreditStepThreeRoute(), "/linkage-credit-step-three");
        row(LinkageCreditStepFourRoute(), "/linkage-credit-step-four");
        row(LinkageCreditStepFiveRoute(), "/linkage-credit-step-five");
        row(ColendingDenganJaminanRoute(), "/co-lending-dengan-jaminan");
        row(ColendingTanpaJaminanRoute(), "/co-lending-tanpa-jaminan");
        row(LinkageDepositoRoute(), "/linkage-deposito");
        row(LinkageSubmissionRoute(), "/linkage-submission");
        row(ColendingSubmissionRoute(), "/co-lending");
        // The two empty braces stand for the drawer items and the app bar services; both lists may
        // be empty here, since only the name counts.
        row(AppWebviewDetailRoute(t, {}, t, {}, t), "/app-webview-detail");
        row(LbBprTableRoute(), "/lbbpr-table");
        row(LbBprFormRoute(), "/lbbpr-form");
        row(DashboardRoute(), "/dashboard");
        row(LinkageCreditMainRoute(), "/linkage-credit-main");
        row(ServiceLinkedManagementRoute(), "/service-management");
        row(UserAccessManagementRoute(), "/user-access-management");
        row(DashboardDetailRoute(), "/dashboard-detail");
        row(LbbprListRoute(), "/lbbpr-list");
        row(RegistrationFormRoute(), "/register");
        row(AnalisaMutasiRekeningActivityListRoute(), "/analisa-mutasi-rekening-activity-list");
        row(AnalisaMutasiRekeningUploadMutationRoute(), "/analisa-mutasi-rekening-upload-mutation");
        row(AnalisaMutasiRekeningActivityDetailRoute(t, t),
            "/analisa-mutasi-rekening-activity-detail");
        row(ServiceLinkedManagementDetailRoute(DashboardRoute(), t),
            "/service-linked-management-detail");
        row(AnalisaSlikActivityListRoute(), "/analisa-slik-activity-list");
        row(AnalisaSlikUploadRoute(), "/analisa-slik-upload");
        row(AnalisaSlikActivityDetailRoute(t, t), "/analisa-slik-activity-detail");
        row(AnalisaMutasiRekeningSettingRoute(), "/analisa-mutasi-rekening-setting");
        row(IdVerificationActivityListRoute(), "/id-verification-activity-list");
        row(AnalisaKtpAjukanRoute(), "/analisa-ktp-ajukan");
        row(ServiceUsageRoute(), "/service-usage");
        row(ServiceUsageDetailRoute(t, t, t, t), "/service-usage-detail");
        row(BillingRoute(), "/billing");
        row(ServiceBillRoute(), "/service-bill");
        row(NpwpActivityListRoute(), "/npwp-verification-activity-list");
        row(AjukanVerifikasiNpwpRoute(), "/ajukan-verifikasi-npwp");
        row(AnalisaPefindoActivityListRoute(), "/analisa-pefindo-activity-list");
        row(AnalisaPefindoActivityDetailRoute(t, t), "/analisa-pefindo-activity-detail");
        row(AnalisaPefindoUploadRoute(), "/analisa-pefindo-upload");
        // The table keeps the pattern itself, with its optional parameter, not a path filled in
        // with a key.
        row(GettingStartedRoute(), "/tutorial/:guideKey?");
    }
    void typedRoutesMatchTheirEntries()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        // The list must stay in a local: the iterator found below points into it, and the begin
        // and end passed to the search must come from the same list.
        const QList<RouteEntry> table = AppRouter::routes();
        const auto entry = std::find_if(
            table.cbegin(), table.cend(), [&](const RouteEntry &e) { return e.name == name; });
        // A failed QVERIFY leaves the slot, so the end iterator is never dereferenced below.
        QVERIFY(entry != table.cend());
        // This check is what separates "no path" from an empty path, because QCOMPARE treats a
        // null and an empty QString as equal. For SplashRoute both sides are false; for LoginRoute
        // both are true.
        QCOMPARE(entry->path.has_value(), !path.isNull());
        QCOMPARE(entry->path.value_or(QString()), path);
        // pathOf() gives an empty string, not an optional, when the entry has no path.
        QCOMPARE(AppRouter::pathOf(name), path.isNull() ? QString() : path);
    }

    void guards()
    {
        // The size is checked first, so first() is not reached on an empty list.
        QCOMPARE(AppRouter::guards().size(), 1);
        QCOMPARE(AppRouter::guards().first()->name(), QStringLiteral("AuthGuard"));
        for (const RouteEntry &entry : AppRouter::routes()) {
            // Only the main page carries the guard a second time.
            QCOMPARE(entry.guards.size(), entry.name == MainRoute::name() ? 1 : 0);
        }
        // A guard on the entry doesn't stop resolve(): MainRoute carries one and still gets a
        // value, as DashboardRoute does without one.
        QVERIFY(AppRouter::resolve(MainRoute()).has_value());
        QVERIFY(AppRouter::resolve(DashboardRoute()).has_value());
        QVERIFY(!AppRouter::resolve(UnknownRoute()).has_value());
    }

    void argumentRecords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The record is turned into text here, while the route passed in is still alive. QVERIFY
        // returns from the lambda only, so a route without a record adds no row and its null
        // record is not dereferenced.
        auto row = [](const char *tag, const PageRouteInfo &route, const char *expected) {
            QVERIFY(route.args());
            QTest::newRow(tag) << route.args()->toString() << QString::fromUtf8(expected);
        };
        // Unset optional values are printed as the word null, here both key and guideKey.
        row("tutorial, no key",
            GettingStartedRoute(),
            "GettingStartedRouteArgs{key: null, guideKey: null}");
        row("tutorial",
            GettingStartedRoute(QStringLiteral("main-slik")),
            "GettingStartedRouteArgs{key: null, guideKey: main-slik}");
        row("reset",
            ResetPasswordRoute(QStringLiteral("a@b.id")),
            "ResetPasswordRouteArgs{key: null, email: a@b.id}");
        // Both arguments are strings, so swapping them would still compile; the distinct values
        // "desc" and "7" reveal a wrong order.
        row("bank statement detail",
            AnalisaMutasiRekeningActivityDetailRoute(QStringLiteral("desc"), QStringLiteral("7")),
            "AnalisaMutasiRekeningActivityDetailRouteArgs{key: null, activityDescription: desc, "
            "id: 7}");
        row("pefindo detail",
            AnalisaPefindoActivityDetailRoute(QStringLiteral("d"), QStringLiteral("1")),
            "AnalisaPefindoActivityDetailRouteArgs{key: null, activityDescription: d, id: 1}");
        row("slik detail",
            AnalisaSlikActivityDetailRoute(QStringLiteral("d"), QStringLiteral("2")),
            "AnalisaSlikActivityDetailRouteArgs{key: null, activityDescription: d, id: 2}");
        // The nested route is printed by its name alone.
        row("service detail",
            ServiceLinkedManagementDetailRoute(DashboardRoute(), QStringLiteral("app-9")),
            "ServiceLinkedManagementDetailRouteArgs{key: null, fromPage: DashboardRoute, appId: "
            "app-9}");
        row("usage detail",
            ServiceUsageDetailRoute(QStringLiteral("b1"),
                                    QStringLiteral("03-2024"),
                                    QStringLiteral("SLIK"),
                                    QStringLiteral("2024-03-01")),
            "ServiceUsageDetailRouteArgs{key: null, bizId: b1, date: 03-2024, serviceType: SLIK, "
            "dateFull: 2024-03-01}");
        // List elements are shortened in the text: a drawer item shows only its URL and an app bar
        // service only its asset path, so the 23 doesn't appear. The two true flags and the null
        // drawerTitle are not passed here; they come from defaults. The enum value is printed with
        // its type name in front.
        row("portal",
            AppWebviewDetailRoute(QStringLiteral("https://p2p.example/"),
                                  {DrawerItem{std::nullopt,
                                              std::nullopt,
                                              std::nullopt,
                                              QStringLiteral("https://p2p.example/a"),
                                              {},
                                              std::nullopt,
                                              true,
                                              {}}},
                                  QStringLiteral("ORVANE_P2P"),
                                  {AppBarServices{QStringLiteral("assets/images/p2p.svg"), 23}},
                                  QStringLiteral("Orvane P2P"),
                                  AppClientServiceStorageKey::clientP2pService),
            "AppWebviewDetailRouteArgs{key: null, initialUrl: https://p2p.example/, "
            "isHideSidebarBeforeLogin: true, drawerItems: [https://p2p.example/a], "
            "showAppBarService: true, appType: ORVANE_P2P, appBarServices: "
            "[assets/images/p2p.svg], "
            "serviceType: AppClientServiceStorageKey.clientP2pService, pageTitle: Orvane P2P, "
            "drawerTitle: null}");
    }
    void argumentRecords()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void routesWithoutRecords()
    {
        QVERIFY(!DashboardRoute().args());
        // The form page reads a record and falls back to an empty one itself.
        QVERIFY(!LbBprFormRoute().args());
        QCOMPARE(LbBprFormRouteArgs().toString(), QStringLiteral("LbBprFormRouteArgs{key: null}"));
    }

    void tutorialKeyIsAPathParameter()
    {
        // Without a key the parameter is absent, not present with an empty value.
        QVERIFY(GettingStartedRoute().pathParams().isEmpty());
        QVERIFY(!GettingStartedRoute().argsAs<GettingStartedRouteArgs>()->guideKey);
        // The key is passed once and must show up in two places, the path parameters and the
        // record, with the same value.
        const GettingStartedRoute slik(QStringLiteral("main-slik"));
        QCOMPARE(slik.pathParams().value(QStringLiteral("guideKey")),
                 QVariant(QStringLiteral("main-slik")));
        QCOMPARE(slik.argsAs<GettingStartedRouteArgs>()->guideKey,
                 std::optional<QString>(QStringLiteral("main-slik")));
        QVERIFY(DashboardRoute().pathParams().isEmpty());
    }

    void recordsSurviveACopyIntoTheBaseType()
    {
        // The assignment slices the derived route down to PageRouteInfo, so the name and the
        // record must live in the base part to survive.
        const PageRouteInfo copy = ServiceLinkedManagementDetailRoute(
            IdVerificationActivityListRoute(), QStringLiteral("x"));
        QVERIFY(copy.is<ServiceLinkedManagementDetailRoute>());
        // argsAs() gives a pointer into the record, or null when the record has another type, as
        // the last check of this slot shows.
        const auto *args = copy.argsAs<ServiceLinkedManagementDetailRouteArgs>();
        QVERIFY(args);
        QCOMPARE(args->appId, QStringLiteral("x"));
        // The route nested in the record keeps its own type as well.
        QVERIFY(args->fromPage.is<IdVerificationActivityListRoute>());
        QVERIFY(!copy.argsAs<ResetPasswordRouteArgs>());
    }
};

QTEST_GUILESS_MAIN(TestAppRouter)
#include "tst_app_router.moc"

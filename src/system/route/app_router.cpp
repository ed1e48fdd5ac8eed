/*
 * Turns a route's name into its table row, or into its path pattern, by searching a list built for
 * that one call. resolve() runs the guards over the row it finds and hands out a copy, while
 * pathOf() only looks the name up and consults no guard. Nothing is cached between calls, so a
 * returned row belongs to the caller and changing it affects no later lookup.
 */
#include "app_router.h"

#include "system/route/app_routes.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRouter, "talvyn.route")

namespace {

template<typename Route>
RouteEntry entry(const char *path = nullptr)
{
    RouteEntry row;
    row.name = Route::name();
    // Without a path the optional stays unset, which pathOf() later reports as an empty string.
    if (path)
        row.path = QString::fromLatin1(path);
    return row;
}

} // namespace

QList<RouteEntry> AppRouter::routes()
{
    // Every page the app can show, one row each, named by its route type so
    // that a renamed type cannot leave a stale row behind. Resolving takes the
    // first row whose name matches. The splash row is the page the window opens
    // on; the main page, the old signed-in home, keeps a guard of its own, which
    // lets everything through like the global one (the sign-in check belongs
    // to AppNavigator, which can send the user to the login page instead).
    // clang-format off
    QList<RouteEntry> entries{
        entry<SplashRoute>(),
        entry<LoginRoute>("/login"),
        entry<ForgotPasswordRoute>("/forgot-password"),
        entry<DemoRoute>(),
        entry<RegisterBprRoute>("/register-bpr"),
        entry<ResetPasswordRoute>("/reset-password"),
        entry<MainRoute>(),
        entry<TermsAndConditionsRoute>("/terms-and-conditions"),
        entry<PrivacyPolicyRoute>("/privacy-policy"),
        entry<ContactUsRoute>("/contact-us"),
        entry<LinkageCreditStepOneRoute>("/linkage-credit-step-one"),
        entry<LinkageCreditStepTwoRoute>("/linkage-credit-step-two"),
        entry<LinkageCreditStepThreeRoute>("/linkage-credit-step-three"),
        entry<LinkageCreditStepFourRoute>("/linkage-credit-step-four"),
        entry<LinkageCreditStepFiveRoute>("/linkage-credit-step-five"),
        entry<ColendingDenganJaminanRoute>("/co-lending-dengan-jaminan"),
        entry<ColendingTanpaJaminanRoute>("/co-lending-tanpa-jaminan"),
        entry<LinkageDepositoRoute>("/linkage-deposito"),
        entry<LinkageSubmissionRoute>("/linkage-submission"),
        entry<ColendingSubmissionRoute>("/co-lending"),
        entry<AppWebviewDetailRoute>("/app-webview-detail"),
        entry<LbBprTableRoute>("/lbbpr-table"),
        entry<LbBprFormRoute>("/lbbpr-form"),
        entry<DashboardRoute>("/dashboard"),
        entry<LinkageCreditMainRoute>("/linkage-credit-main"),
        entry<ServiceLinkedManagementRoute>("/service-management"),
        entry<UserAccessManagementRoute>("/user-access-management"),
        entry<DashboardDetailRoute>("/dashboard-detail"),
        entry<LbbprListRoute>("/lbbpr-list"),
        entry<RegistrationFormRoute>("/register"),
        entry<AnalisaMutasiRekeningActivityListRoute>("/analisa-mutasi-rekening-activity-list"),
        entry<AnalisaMutasiRekeningUploadMutationRoute>("/analisa-mutasi-rekening-upload-mutation"),
        entry<AnalisaMutasiRekeningActivityDetailRoute>("/analisa-mutasi-rekening-activity-detail"),
        entry<ServiceLinkedManagementDetailRoute>("/service-linked-management-detail"),
        entry<AnalisaSlikActivityListRoute>("/analisa-slik-activity-list"),
        entry<AnalisaSlikUploadRoute>("/analisa-slik-upload"),
        entry<AnalisaSlikActivityDetailRoute>("/analisa-slik-activity-detail"),
        entry<AnalisaMutasiRekeningSettingRoute>("/analisa-mutasi-rekening-setting"),
        entry<IdVerificationActivityListRoute>("/id-verification-activity-list"),
        entry<AnalisaKtpAjukanRoute>("/analisa-ktp-ajukan"),
        entry<ServiceUsageRoute>("/service-usage"),
        entry<ServiceUsageDetailRoute>("/service-usage-detail"),
        entry<BillingRoute>("/billing"),
        entry<ServiceBillRoute>("/service-bill"),
        entry<NpwpActivityListRoute>("/npwp-verification-activity-list"),
        entry<AjukanVerifikasiNpwpRoute>("/ajukan-verifikasi-npwp"),
        entry<AnalisaPefindoActivityListRoute>("/analisa-pefindo-activity-list"),
        entry<AnalisaPefindoActivityDetailRoute>("/analisa-pefindo-activity-detail"),
        entry<AnalisaPefindoUploadRoute>("/analisa-pefindo-upload"),
        entry<GettingStartedRoute>("/tutorial/:guideKey?"),
    };
    // clang-format on
    for (RouteEntry &row : entries) {
        // Set by name and not by position, so moving rows about does not change which page is
        // initial.
        row.initial = row.name == SplashRoute::name();
        if (row.name == MainRoute::name())
            row.guards = {std::make_shared<AuthGuard>()};
    }
    return entries;
}

QList<std::shared_ptr<RouteGuard>> AppRouter::guards()
{
    return {std::make_shared<AuthGuard>()};
}

// An unknown name and a refusing guard both give nullopt, so the caller cannot tell them apart
// from the result; only the log does, with a warning for the first and an info line for the
// second.
std::optional<RouteEntry> AppRouter::resolve(const PageRouteInfo &route)
{
    const QList<RouteEntry> table = routes();
    const auto entry = std::find_if(table.cbegin(), table.cend(), [&](const RouteEntry &e) {
        return e.name == route.routeName();
    });
    if (entry == table.cend()) {
        qCWarning(lcRouter, "no page for route %s", qPrintable(route.routeName()));
        return std::nullopt;
    }
    // Global guards come first, then the row's own. For MainRoute that makes two AuthGuard
    // objects, one from each list, and both are asked; for a row such as DashboardRoute only the
    // global one is.
    const QList<std::shared_ptr<RouteGuard>> checks = guards() + entry->guards;
    // The first refusal ends the loop, so guards later in the list are not asked about that
    // navigation.
    for (const auto &guard : checks) {
        if (!guard->onNavigation(route)) {
            qCInfo(lcRouter,
                   "%s stopped the way to %s",
                   qPrintable(guard->name()),
                   qPrintable(route.routeName()));
            return std::nullopt;
        }
    }
    // Copied out because the table is local to this call and the iterator ends with it; the guards
    // in the copy are shared pointers and stay alive with it.
    return *entry;
}

// Gives the pattern as the table holds it, with no parameters filled in: DashboardRoute gives
// "/dashboard", GettingStartedRoute gives "/tutorial/:guideKey?" with its placeholder, and
// SplashRoute, which has no path, gives an empty string.
QString AppRouter::pathOf(const QString &routeName)
{
    for (const RouteEntry &entry : routes()) {
        // Returns at the first match even when that row has no path, the same row resolve() would
        // pick.
        if (entry.name == routeName)
            return entry.path.value_or(QString());
    }
    // An unknown name ends here without a log line, and its result equals that of a known route
    // without a path.
    return {};
}

#include "app_router.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRouter, "talvyn.route")

namespace {

struct Row
{
    const char *name;
    const char *path; // nullptr: no path
};

// The pages of every subsystem, in table order. The splash page (first) is the
// initial one; the main page carries the router's guard once more.
constexpr Row kTable[] = {
    {"SplashRoute", nullptr},
    {"LoginRoute", "/login"},
    {"ForgotPasswordRoute", "/forgot-password"},
    {"DemoRoute", nullptr},
    {"RegisterBprRoute", "/register-bpr"},
    {"ResetPasswordRoute", "/reset-password"},
    {"MainRoute", nullptr},
    {"TermsAndConditionsRoute", "/terms-and-conditions"},
    {"PrivacyPolicyRoute", "/privacy-policy"},
    {"ContactUsRoute", "/contact-us"},
    {"LinkageCreditStepOneRoute", "/linkage-credit-step-one"},
    {"LinkageCreditStepTwoRoute", "/linkage-credit-step-two"},
    {"LinkageCreditStepThreeRoute", "/linkage-credit-step-three"},
    {"LinkageCreditStepFourRoute", "/linkage-credit-step-four"},
    {"LinkageCreditStepFiveRoute", "/linkage-credit-step-five"},
    {"ColendingDenganJaminanRoute", "/co-lending-dengan-jaminan"},
    {"ColendingTanpaJaminanRoute", "/co-lending-tanpa-jaminan"},
    {"LinkageDepositoRoute", "/linkage-deposito"},
    {"LinkageSubmissionRoute", "/linkage-submission"},
    {"ColendingSubmissionRoute", "/co-lending"},
    {"AppWebviewDetailRoute", "/app-webview-detail"},
    {"LbBprTableRoute", "/lbbpr-table"},
    {"LbBprFormRoute", "/lbbpr-form"},
    {"DashboardRoute", "/dashboard"},
    {"LinkageCreditMainRoute", "/linkage-credit-main"},
    {"ServiceLinkedManagementRoute", "/service-management"},
    {"UserAccessManagementRoute", "/user-access-management"},
    {"DashboardDetailRoute", "/dashboard-detail"},
    {"LbbprListRoute", "/lbbpr-list"},
    {"RegistrationFormRoute", "/register"},
    {"AnalisaMutasiRekeningActivityListRoute", "/analisa-mutasi-rekening-activity-list"},
    {"AnalisaMutasiRekeningUploadMutationRoute", "/analisa-mutasi-rekening-upload-mutation"},
    {"AnalisaMutasiRekeningActivityDetailRoute", "/analisa-mutasi-rekening-activity-detail"},
    {"ServiceLinkedManagementDetailRoute", "/service-linked-management-detail"},
    {"AnalisaSlikActivityListRoute", "/analisa-slik-activity-list"},
    {"AnalisaSlikUploadRoute", "/analisa-slik-upload"},
    {"AnalisaSlikActivityDetailRoute", "/analisa-slik-activity-detail"},
    {"AnalisaMutasiRekeningSettingRoute", "/analisa-mutasi-rekening-setting"},
    {"IdVerificationActivityListRoute", "/id-verification-activity-list"},
    {"AnalisaKtpAjukanRoute", "/analisa-ktp-ajukan"},
    {"ServiceUsageRoute", "/service-usage"},
    {"ServiceUsageDetailRoute", "/service-usage-detail"},
    {"BillingRoute", "/billing"},
    {"ServiceBillRoute", "/service-bill"},
    {"NpwpActivityListRoute", "/npwp-verification-activity-list"},
    {"AjukanVerifikasiNpwpRoute", "/ajukan-verifikasi-npwp"},
    {"AnalisaPefindoActivityListRoute", "/analisa-pefindo-activity-list"},
    {"AnalisaPefindoActivityDetailRoute", "/analisa-pefindo-activity-detail"},
    {"AnalisaPefindoUploadRoute", "/analisa-pefindo-upload"},
    {"GettingStartedRoute", "/tutorial/:guideKey?"},
};

} // namespace

QList<RouteEntry> AppRouter::routes()
{
    QList<RouteEntry> entries;
    entries.reserve(std::size(kTable));
    for (const Row &row : kTable) {
        RouteEntry entry;
        entry.name = QString::fromLatin1(row.name);
        if (row.path)
            entry.path = QString::fromLatin1(row.path);
        entry.initial = entry.name == QLatin1String("SplashRoute");
        if (entry.name == QLatin1String("MainRoute"))
            entry.guards = {std::make_shared<AuthGuard>()};
        entries << entry;
    }
    return entries;
}

QList<std::shared_ptr<RouteGuard>> AppRouter::guards()
{
    return {std::make_shared<AuthGuard>()};
}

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
    const QList<std::shared_ptr<RouteGuard>> checks = guards() + entry->guards;
    for (const auto &guard : checks) {
        if (!guard->onNavigation(route)) {
            qCInfo(lcRouter,
                   "%s stopped the way to %s",
                   qPrintable(guard->name()),
                   qPrintable(route.routeName()));
            return std::nullopt;
        }
    }
    return *entry;
}

QString AppRouter::pathOf(const QString &routeName)
{
    for (const RouteEntry &entry : routes()) {
        if (entry.name == routeName)
            return entry.path.value_or(QString());
    }
    return {};
}

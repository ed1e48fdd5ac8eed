/*
 * Keeps the demo tour as data: which pages each role should reach, which popups to raise and which
 * panels, pickers and menus to open. Each function builds its list on its first call and hands out
 * that same const list afterwards, so callers share it. TourTestCase turns the strings into a
 * user's steps: a role code picks the sample account, a way in becomes a dashboard tap, and tile
 * keys become sidebar taps. Those keys end up in widget object names, so renaming a widget breaks
 * a step at run time, not the build.
 */
#include "tour_routes.h"

#include "system/route/app_routes.h"

namespace {

// Turns a route type into a plain function whose address fits in a table row. The row keeps only
// the pointer, so Route::name() runs when a caller asks for the name, and a renamed route type
// stops the build here instead of leaving a stale string behind.
template<typename Route>
QString nameOf()
{
    return Route::name();
}

using O = TourStop::Outcome;
// Role codes must equal SampleUser::roleCode exactly: userOfRole() gives back an empty SampleUser
// for a code no sample account has, and signIn() then fails on the missing email before it opens
// the window.
constexpr const char *kAdmin = "BPR_ADMIN";
constexpr const char *kSubAdmin = "BPR_SUB_ADMIN";
// Alone among the roles here, its stops use the Refused and Absent outcomes.
constexpr const char *kUser = "USER";

} // namespace

// Rows are grouped by role, and the same way in may end differently for each: LBBPR opens
// DashboardDetailRoute for both admin roles, but is Refused for kUser with that route still named.
// Denied and Absent rows carry nullptr as their route, so check it before calling. Columns go by
// position, which is why a row ending in a control name such as "activityIdLink" spells out the
// false before it. Both portal kinds, P2P and deposit, expect AppWebviewDetailRoute, so the route
// name alone doesn't tell which one opened.
const QList<TourStop> &TourRoutes::stops()
{
    // clang-format off
    static const QList<TourStop> all{
        {kAdmin, "admin: KTP activity list", "VERIFIKASI_KTP", "", O::Opens, &nameOf<IdVerificationActivityListRoute>},
        {kAdmin, "admin: KTP submission", "VERIFIKASI_KTP", "unggah_data_ktp", O::Opens, &nameOf<AnalisaKtpAjukanRoute>, true},
        {kAdmin, "admin: NPWP activity list", "VERIFIKASI_NPWP", "", O::Opens, &nameOf<NpwpActivityListRoute>},
        {kAdmin, "admin: NPWP submission", "VERIFIKASI_NPWP", "ajukan_verifikasi_npwp", O::Opens, &nameOf<AjukanVerifikasiNpwpRoute>, true},
        {kAdmin, "admin: Pefindo activity list", "ANALISA_SKOR_KREDIT_PEFINDO", "", O::Opens, &nameOf<AnalisaPefindoActivityListRoute>},
        {kAdmin, "admin: Pefindo activity detail", "ANALISA_SKOR_KREDIT_PEFINDO", "", O::Opens, &nameOf<AnalisaPefindoActivityDetailRoute>, false, "activityIdLink"},
        {kAdmin, "admin: Pefindo upload", "ANALISA_SKOR_KREDIT_PEFINDO", "unggah_berkas_pefindo", O::Opens, &nameOf<AnalisaPefindoUploadRoute>, true},
        {kAdmin, "admin: SLIK activity list", "SLIK", "", O::Opens, &nameOf<AnalisaSlikActivityListRoute>},
        {kAdmin, "admin: SLIK activity detail", "SLIK", "", O::Opens, &nameOf<AnalisaSlikActivityDetailRoute>, false, "activityIdLink"},
        {kAdmin, "admin: SLIK upload", "SLIK", "unggah_berkas_slik", O::Opens, &nameOf<AnalisaSlikUploadRoute>, true},
        {kAdmin, "admin: bank-statement activity list", "ANALISA_MUTASI_REKENING", "", O::Opens, &nameOf<AnalisaMutasiRekeningActivityListRoute>},
        {kAdmin, "admin: bank-statement activity detail", "ANALISA_MUTASI_REKENING", "", O::Opens, &nameOf<AnalisaMutasiRekeningActivityDetailRoute>, false, "activityIdLink"},
        {kAdmin, "admin: bank-statement upload", "ANALISA_MUTASI_REKENING", "unggah_mutasi", O::Opens, &nameOf<AnalisaMutasiRekeningUploadMutationRoute>, true},
        {kAdmin, "admin: linkage landing", "LINKAGE", "", O::Opens, &nameOf<LinkageSubmissionRoute>},
        {kAdmin, "admin: linkage credit", "LINKAGE", "linkage_kredit", O::Opens, &nameOf<LinkageCreditMainRoute>, true},
        {kAdmin, "admin: linkage deposit", "LINKAGE", "linkage_deposito", O::Opens, &nameOf<LinkageDepositoRoute>, true},
        {kAdmin, "admin: co-lending landing", "CO_LENDING", "", O::Opens, &nameOf<ColendingSubmissionRoute>},
        {kAdmin, "admin: co-lending with collateral", "CO_LENDING", "colending_dengan_jaminan", O::Opens, &nameOf<ColendingDenganJaminanRoute>, true},
        {kAdmin, "admin: co-lending without collateral", "CO_LENDING", "colending_tanpa_jaminan", O::Opens, &nameOf<ColendingTanpaJaminanRoute>, true},
        {kAdmin, "admin: P2P portal", "ORVANE_P2P", "", O::Opens, &nameOf<AppWebviewDetailRoute>},
        {kAdmin, "admin: deposit portal", "TESSARO", "", O::Opens, &nameOf<AppWebviewDetailRoute>},
        {kAdmin, "admin: unconnected portal opens its detail", "DADEZEDAR", "", O::Opens, &nameOf<ServiceLinkedManagementDetailRoute>},
        {kAdmin, "admin: LBBPR dashboard", "LBBPR", "", O::Opens, &nameOf<DashboardDetailRoute>},
        {kAdmin, "admin: LBBPR reports", "LBBPR", "data_lbbpr", O::Opens, &nameOf<LbbprListRoute>},
        {kAdmin, "admin: linked services", "SETTINGS", "", O::Opens, &nameOf<ServiceLinkedManagementRoute>},
        {kAdmin, "admin: linked service detail", "SETTINGS", "", O::Opens, &nameOf<ServiceLinkedManagementDetailRoute>, false, "appCard"},
        {kAdmin, "admin: user access", "SETTINGS", "user_account", O::Opens, &nameOf<UserAccessManagementRoute>},
        {kAdmin, "admin: usage history", "SETTINGS", "service_usage usage_history", O::Opens, &nameOf<ServiceUsageRoute>},
        {kAdmin, "admin: usage detail", "SETTINGS", "service_usage usage_history", O::Opens, &nameOf<ServiceUsageDetailRoute>, false, "usagePeriodLink"},
        {kAdmin, "admin: invoices", "SETTINGS", "service_usage service_bill", O::Opens, &nameOf<ServiceBillRoute>},

        {kSubAdmin, "sub-admin: KTP activity list", "VERIFIKASI_KTP", "", O::Opens, &nameOf<IdVerificationActivityListRoute>},
        {kSubAdmin, "sub-admin: SLIK activity list", "SLIK", "", O::Opens, &nameOf<AnalisaSlikActivityListRoute>},
        {kSubAdmin, "sub-admin: bank-statement activity list", "ANALISA_MUTASI_REKENING", "", O::Opens, &nameOf<AnalisaMutasiRekeningActivityListRoute>},
        {kSubAdmin, "sub-admin: SLIK activity detail", "SLIK", "", O::Opens, &nameOf<AnalisaSlikActivityDetailRoute>, false, "activityIdLink"},
        {kSubAdmin, "sub-admin: P2P portal", "ORVANE_P2P", "", O::Opens, &nameOf<AppWebviewDetailRoute>},
        {kSubAdmin, "sub-admin: linkage not given", "LINKAGE", "", O::Denied, nullptr},
        {kSubAdmin, "sub-admin: deposit portal not given", "TESSARO", "", O::Denied, nullptr},
        {kSubAdmin, "sub-admin: unconnected portal opens its detail", "DADEZEDAR", "", O::Opens, &nameOf<ServiceLinkedManagementDetailRoute>},
        {kSubAdmin, "sub-admin: LBBPR dashboard", "LBBPR", "", O::Opens, &nameOf<DashboardDetailRoute>},
        {kSubAdmin, "sub-admin: linked services", "SETTINGS", "", O::Opens, &nameOf<ServiceLinkedManagementRoute>},
        {kSubAdmin, "sub-admin: usage history", "SETTINGS", "service_usage usage_history", O::Opens, &nameOf<ServiceUsageRoute>},

        {kUser, "user: KTP activity list", "VERIFIKASI_KTP", "", O::Opens, &nameOf<IdVerificationActivityListRoute>},
        {kUser, "user: SLIK upload", "SLIK", "unggah_berkas_slik", O::Opens, &nameOf<AnalisaSlikUploadRoute>, true},
        {kUser, "user: deposit portal", "TESSARO", "", O::Opens, &nameOf<AppWebviewDetailRoute>},
        {kUser, "user: NPWP not given", "VERIFIKASI_NPWP", "", O::Denied, nullptr},
        {kUser, "user: co-lending not given", "CO_LENDING", "", O::Denied, nullptr},
        {kUser, "user: unconnected portal is refused", "DADEZEDAR", "", O::Denied, nullptr},
        {kUser, "user: LBBPR dashboard", "LBBPR", "", O::Refused, &nameOf<DashboardDetailRoute>},
        {kUser, "user: no settings", "SETTINGS", "", O::Absent, nullptr},
    };
    // clang-format on
    return all;
}

// walkToPopupPage() follows the way in and then the tiles; an empty way in skips the dashboard tap
// and the wait to leave the dashboard. For "LBBPR period" it taps the LBBPR button, waits for
// another route on top, settles, then taps drawerTile_data_lbbpr and settles again.
const QList<TourPopup> &TourRoutes::popups()
{
    // clang-format off
    static const QList<TourPopup> all{
        {"service not given", kSubAdmin, "", "", "", "serviceCardButton_LINKAGE"},
        {"KTP check", kAdmin, "VERIFIKASI_KTP", "", "", "ktpListDetail0"},
        {"NPWP check", kAdmin, "VERIFIKASI_NPWP", "", "", "npwpListDetail0"},
        {"LBBPR period", kAdmin, "LBBPR", "data_lbbpr", "", "lbbprViewButton0"},
        {"customer service", "", "", "", "", "loginCallOurTeamLink"},
        {"leave question", kAdmin, "LINKAGE", "linkage_deposito", "Sri", "appBarHomeButton"},
    };
    // clang-format on
    return all;
}

// Presses use pressToOpen()'s form: a space parts one press from the next, ">" steps into a child,
// and a dot is just part of a name. "ktpRangeTrigger ktpRangeFrom>datepickerField" is two presses:
// the first opens the panel, the second clicks datepickerField inside ktpRangeFrom, which
// findControl() also seeks in popup windows. The list returned was taken before that second press,
// so it can tell the calendar from the panel. The path after the presses repeats the last press in
// every row; change both together.
const QList<TourAnchoredPopup> &TourRoutes::anchoredPopups()
{
    // clang-format off
    static const QList<TourAnchoredPopup> all{
        {"KTP statement panel", kAdmin, "VERIFIKASI_KTP", "", "ktpRangeTrigger", "ktpRangeTrigger"},
        {"KTP statement from-date calendar", kAdmin, "VERIFIKASI_KTP", "", "ktpRangeTrigger ktpRangeFrom>datepickerField", "ktpRangeFrom>datepickerField"},
        {"NPWP statement panel", kAdmin, "VERIFIKASI_NPWP", "", "npwpRangeTrigger", "npwpRangeTrigger"},
        {"LBBPR upload month picker", kAdmin, "LBBPR", "data_lbbpr", "lbbprUploadButton lbbprPopupMonth>datepickerField", "lbbprPopupMonth>datepickerField"},
        {"usage services filter", kAdmin, "SETTINGS", "service_usage usage_history", "usageServicesFilter", "usageServicesFilter"},
        {"bill status filter", kAdmin, "SETTINGS", "service_usage service_bill", "billStatusFilter", "billStatusFilter"},
        {"bill year filter", kAdmin, "SETTINGS", "service_usage service_bill", "billYearFilter", "billYearFilter"},
        {"linkage business type", kAdmin, "LINKAGE", "linkage_kredit", "dataPemohonBadan.jenisBadan>selectField", "dataPemohonBadan.jenisBadan>selectField", true},
        {"user services role", kAdmin, "SETTINGS", "user_account", "editLayananButton0 editLayananRole>selectField", "editLayananRole>selectField", true},
        {"account menu", kAdmin, "VERIFIKASI_KTP", "", "accountMenu", "accountMenu"},
    };
    // clang-format on
    return all;
}

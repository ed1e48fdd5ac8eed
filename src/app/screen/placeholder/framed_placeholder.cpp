#include "framed_placeholder.h"

#include "placeholder_screen.h"
#include "app/components/global/global_layout.h"
#include "system/route/app_routes.h"

#include <QHash>

namespace {

using Factory = AppDrawerModel (*)();

struct Entry
{
    Factory factory;
    const char *activeKey;
};

const QHash<QString, Entry> &sections()
{
    static const QHash<QString, Entry> table{
        {DashboardDetailRoute::name(), {&AppDrawerModel::dashboardAndDataLbbpr, "dashboard_detail"}},
        {LbbprListRoute::name(), {&AppDrawerModel::dashboardAndDataLbbpr, "data_lbbpr"}},
        {IdVerificationActivityListRoute::name(), {&AppDrawerModel::analisaKtp, "daftar_aktivitas_ktp"}},
        {AnalisaKtpAjukanRoute::name(), {&AppDrawerModel::analisaKtp, "unggah_data_ktp"}},
        {NpwpActivityListRoute::name(), {&AppDrawerModel::analisaNpwp, "daftar_aktivitas_npwp"}},
        {AjukanVerifikasiNpwpRoute::name(), {&AppDrawerModel::analisaNpwp, "ajukan_verifikasi_npwp"}},
        {AnalisaPefindoActivityListRoute::name(),
         {&AppDrawerModel::analisaPefindo, "daftar_aktivitas_pefindo"}},
        {AnalisaPefindoUploadRoute::name(), {&AppDrawerModel::analisaPefindo, "unggah_berkas_pefindo"}},
        {AnalisaPefindoActivityDetailRoute::name(),
         {&AppDrawerModel::analisaPefindo, "daftar_aktivitas_pefindo"}},
        {AnalisaSlikActivityListRoute::name(), {&AppDrawerModel::analisaSlik, "daftar_aktivitas_slik"}},
        {AnalisaSlikUploadRoute::name(), {&AppDrawerModel::analisaSlik, "unggah_berkas_slik"}},
        {AnalisaSlikActivityDetailRoute::name(),
         {&AppDrawerModel::analisaSlik, "daftar_aktivitas_slik"}},
        {AnalisaMutasiRekeningActivityListRoute::name(),
         {&AppDrawerModel::analisaMutasiRekening, "daftar_aktivitas"}},
        {AnalisaMutasiRekeningUploadMutationRoute::name(),
         {&AppDrawerModel::analisaMutasiRekening, "unggah_mutasi"}},
        {AnalisaMutasiRekeningActivityDetailRoute::name(),
         {&AppDrawerModel::analisaMutasiRekening, "daftar_aktivitas"}},
        {AnalisaMutasiRekeningSettingRoute::name(),
         {&AppDrawerModel::analisaMutasiRekening, nullptr}},
        {LinkageSubmissionRoute::name(), {&AppDrawerModel::linkage, "linkage_beranda"}},
        {LinkageCreditMainRoute::name(), {&AppDrawerModel::linkage, "linkage_kredit"}},
        {LinkageCreditStepOneRoute::name(), {&AppDrawerModel::linkage, "linkage_kredit"}},
        {LinkageCreditStepTwoRoute::name(), {&AppDrawerModel::linkage, "linkage_kredit"}},
        {LinkageCreditStepThreeRoute::name(), {&AppDrawerModel::linkage, "linkage_kredit"}},
        {LinkageCreditStepFourRoute::name(), {&AppDrawerModel::linkage, "linkage_kredit"}},
        {LinkageCreditStepFiveRoute::name(), {&AppDrawerModel::linkage, "linkage_kredit"}},
        {LinkageDepositoRoute::name(), {&AppDrawerModel::linkage, "linkage_deposito"}},
        {ColendingSubmissionRoute::name(), {&AppDrawerModel::colending, "colending_beranda"}},
        {ColendingDenganJaminanRoute::name(),
         {&AppDrawerModel::colending, "colending_dengan_jaminan"}},
        {ColendingTanpaJaminanRoute::name(), {&AppDrawerModel::colending, "colending_tanpa_jaminan"}},
        {ServiceLinkedManagementRoute::name(), {&AppDrawerModel::setting, "service_linked"}},
        {ServiceLinkedManagementDetailRoute::name(), {&AppDrawerModel::setting, "service_linked"}},
        {UserAccessManagementRoute::name(), {&AppDrawerModel::setting, "user_account"}},
        {ServiceUsageRoute::name(), {&AppDrawerModel::setting, "usage_history"}},
        {ServiceUsageDetailRoute::name(), {&AppDrawerModel::setting, "usage_history"}},
        {ServiceBillRoute::name(), {&AppDrawerModel::setting, "service_bill"}},
        {BillingRoute::name(), {&AppDrawerModel::setting, "service_bill"}},
    };
    return table;
}

} // namespace

std::optional<FramedPlaceholder::Section> FramedPlaceholder::sectionOf(const PageRouteInfo &route)
{
    if (const auto *portal = route.argsAs<AppWebviewDetailRouteArgs>()) {
        return Section{{portal->drawerItems, AppDrawerModel::kIframeDrawerModelKey},
                       portal->initialUrl};
    }
    const auto found = sections().constFind(route.routeName());
    if (found == sections().constEnd())
        return std::nullopt;
    std::optional<QString> activeKey;
    if (found->activeKey)
        activeKey = QLatin1String(found->activeKey);
    return Section{found->factory(), activeKey};
}

QWidget *FramedPlaceholder::build(const PageRouteInfo &route)
{
    std::optional<Section> section = sectionOf(route);
    if (!section)
        return nullptr;
    GlobalLayout::Params params;
    params.pageTitle = route.routeName();
    params.activeKey = section->activeKey;
    params.drawerModel = section->model;
    auto *body = new PlaceholderScreen(route.routeName());
    params.body = body;
    // Nothing is loaded yet; a refresh redraws the placeholder.
    params.onRefresh = [body] { body->update(); };
    if (const auto *portal = route.argsAs<AppWebviewDetailRouteArgs>()) {
        params.pageTitle = portal->pageTitle;
        params.appBarServices = portal->appBarServices;
        params.drawerTitle = portal->drawerTitle;
    }
    return new GlobalLayout(std::move(params));
}

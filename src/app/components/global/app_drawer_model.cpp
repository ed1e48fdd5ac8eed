/*
 * Builds the sidebar menu of each app section as a value that a page can hand to its frame. The
 * section factories go through small helpers that end in item(), so icons, key, tap action and
 * children are filled in one place. Native entries push a route through AppNavigator when tapped,
 * while portal entries carry a page address as their key and have no action of their own. The
 * fallback menu adds a sign-out, a coroutine that goes on after the tap has returned and therefore
 * tracks the window through a guarded pointer.
 */
#include "app_drawer_model.h"

#include "app/components/shared/popup/full_screen_loading.h"
#include "data/api/repository/auth_repository.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/config/app_environment.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/services/app_local_storage.h"
#include "system/state/context_manager.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

// Used by the fallback sign-out alone, to record that the sign-in was kept.
Q_LOGGING_CATEGORY(lcDrawerMenu, "talvyn.frame.drawer")

namespace {

// AppDrawerModel is no QObject and has no tr() of its own, so an unqualified tr() in the factories
// below lands here. The result is a finished string: a menu that is already built keeps its
// wording until its factory runs again.
QString tr(const char *key)
{
    return AppCopy::instance().tr(QLatin1String(key));
}

using TapAction = std::function<void(QWidget *)>;

// Makes a tap action that constructs its Route at the moment of the tap, not when the menu is put
// together. Route must be default-constructible; a route that needs arguments, like
// AppWebviewDetailRoute in defaultDrawer(), gets a lambda of its own.
template<typename Route>
TapAction pushOf()
{
    return [](QWidget *) { AppNavigator::instance().push(Route()); };
}

// The shared maker behind leaf(), portal(), imageTile() and the other helpers, which choose its
// arguments and at most replace icons or image afterwards. The title is optional because image
// tiles have none.
DrawerItem item(std::optional<QString> title,
                const QString &iconName,
                QString key,
                TapAction onTap = {},
                bool isWebview = false,
                QList<DrawerItem> children = {})
{
    DrawerItem entry;
    entry.title = std::move(title);
    // The test keeps an entry without an icon really empty. Without it, an empty name would still
    // yield the paths "assets/icons/_outlined.svg" and "assets/icons/.svg", which look like real
    // assets to whoever tests for an empty icon.
    if (!iconName.isEmpty()) {
        entry.icon = AppDrawerModel::outlinedIcon(iconName);
        entry.activeIcon = AppDrawerModel::filledIcon(iconName);
    }
    // GlobalLayout::rebuildWith compares the ordered top-level keys to decide whether the drawer
    // gets new items. An entry whose title or children change under the same key is therefore not
    // passed on to a sidebar that is already open.
    entry.key = std::move(key);
    // A missing action becomes one that does nothing, so onTap can be called without a test;
    // calling an empty std::function would throw std::bad_function_call. As a result, onTap being
    // set does not tell whether an entry leads anywhere.
    entry.onTap = onTap ? std::move(onTap) : [](QWidget *) {};
    entry.isWebview = isWebview;
    entry.children = std::move(children);
    return entry;
}

// A child entry without icon.
DrawerItem
leaf(std::optional<QString> title, QString key, TapAction onTap = {}, bool isWebview = false)
{
    return item(std::move(title), QString(), std::move(key), std::move(onTap), isWebview);
}

// An entry of an embedded portal. Its key doubles as the page address, and the tap action stays
// the do-nothing default, so opening the page is left to whoever handles entries marked isWebview.
DrawerItem portal(const QString &title, const QString &iconName, const QString &key)
{
    return item(title, iconName, key, {}, true);
}

// An entry shown by a picture: it has neither title nor icons, so the key is the one text that
// identifies it. The image is set after item() returns because item() knows no image.
DrawerItem imageTile(
    QString key, QString image, TapAction onTap, bool isWebview, QList<DrawerItem> children = {})
{
    DrawerItem entry = item(
        std::nullopt, QString(), std::move(key), std::move(onTap), isWebview, std::move(children));
    entry.image = std::move(image);
    return entry;
}

// The two activity-and-submission entries of the identity checks and analyses.
AppDrawerModel twoItemSection(QString modelKey, DrawerItem first, DrawerItem second)
{
    // The braces fill AppDrawerModel in the order its members are declared, items first and then
    // key. Reordering those members would break this line and the other brace-built returns below.
    return {{std::move(first), std::move(second)}, std::move(modelKey)};
}

// Title and icon are the same in the sections that use this, so the caller's key is what keeps
// their activity entries apart.
DrawerItem activityList(QString key, TapAction onTap)
{
    return item(QStringLiteral("Daftar Aktivitas"),
                QStringLiteral("list"),
                std::move(key),
                std::move(onTap));
}

// Goes to item() with no icon name, because the two drawings come from different folders: the
// outlined one from assets/images, the filled one from assets/icons. A single name passed to
// item() would look for both in assets/icons.
DrawerItem submitDocument(QString title, QString key, TapAction onTap)
{
    DrawerItem entry = item(std::move(title), QString(), std::move(key), std::move(onTap));
    entry.icon = QStringLiteral("assets/images/edit_document_outlined.svg");
    entry.activeIcon = AppDrawerModel::filledIcon(QStringLiteral("edit_document"));
    return entry;
}

// Shares the upload_file icon pair between sections; title, key and route come from the caller.
DrawerItem uploadEntry(QString title, QString key, TapAction onTap)
{
    return item(std::move(title), QStringLiteral("upload_file"), std::move(key), std::move(onTap));
}

// The sign-out of the fallback menu. Unlike the top bar's, it clears the
// sign-in only when the backend confirms the sign-out. The veil covers the
// tapped sidebar's window, which outlives the page if it is replaced meanwhile.
QCoro::Task<> signOutFromFallbackMenu(QPointer<QWidget> context)
{
    // Signing out leaves the page: unsaved input is asked about first, once.
    QCoro::Task<bool> question = AppNavigator::instance().mayLeave();
    // The coroutine is suspended here until the user has answered, and the window may be destroyed
    // in the meantime. That is why the context is a QPointer and is tested again at each later
    // use.
    const bool leave = co_await question;
    // A refusal ends here, before the veil is shown or a request is sent, so nothing has to be
    // undone.
    if (!leave)
        co_return;
    // A window that is gone costs only the veil; the sign-out itself goes on.
    if (context)
        FullScreenLoading::show(context);
    AuthRepository repository;
    const ApiResult<LogoutResponse> reply = co_await repository.logout();
    // The value is tested first, so a reply that carries none never has its responseCode read and
    // counts as not confirmed. A reply with any other code is treated the same way.
    const bool confirmed = reply.value && reply.value->responseCode == QLatin1String("200004003");
    if (confirmed) {
        // Both clearing steps are awaited before the login page is pushed further down, so that
        // page does not start while the old token is still being removed.
        AppLocalStorage *store = co_await AppLocalStorage::instance();
        co_await store->clearToken();
        co_await store->clearAppLocalStorage();
        // Whatever a form held belonged to the session that just ended.
        ContextManager::setCustomContext(false);
    } else {
        // Nothing stored has been touched on this path and no navigation follows, so the user
        // stays on the same page and can tap sign-out again.
        qCInfo(lcDrawerMenu) << "Sign-out was not confirmed; the sign-in stays";
    }
    // The veil never outlives the request, whatever its answer.
    if (context)
        FullScreenLoading::hide(context);
    // Comes last, after storage is cleared and the veil is gone. It goes through the navigator and
    // not through the context, so it also works when the window has been destroyed.
    if (confirmed)
        co_await AppNavigator::instance().clearAndPush(LoginRoute());
}

QList<AppBarServices> logoOf(const char *asset, double height)
{
    // Wraps one logo in the list that AppWebviewDetailRoute expects. The asset name must be
    // Latin-1, as QLatin1String does no UTF-8 decoding.
    return {AppBarServices{QLatin1String(asset), height}};
}

} // namespace

// The name "hub" gives "assets/icons/hub_outlined.svg". The path has no ":/" in front, so code
// that loads it from the Qt resources has to add that, as tinted() does in the action header.
QString AppDrawerModel::outlinedIcon(const QString &name)
{
    return QStringLiteral("assets/icons/%1_outlined.svg").arg(name);
}

// The plain name is the filled drawing: "hub" gives "assets/icons/hub.svg". Both files must exist
// for a name passed to item(), since neither function checks.
QString AppDrawerModel::filledIcon(const QString &name)
{
    return QStringLiteral("assets/icons/%1.svg").arg(name);
}

// The two management entries are there for everyone; a third one depends on the stored role at the
// time of the call.
AppDrawerModel AppDrawerModel::setting()
{
    QList<DrawerItem> items{
        item(tr("drawer.linked_service_menu_title"),
             QStringLiteral("hub"),
             QStringLiteral("service_linked"),
             pushOf<ServiceLinkedManagementRoute>()),
        item(tr("drawer.user_account_menu_title"),
             QStringLiteral("group_add"),
             QStringLiteral("user_account"),
             pushOf<UserAccessManagementRoute>()),
    };
    const std::optional<QString> role = AppLocalStorage::getRoleCodeSync();
    // An empty optional equals no string, so a missing role simply leaves the menu at two entries.
    // "BPR_ADMIN" and "BPR_SUB_ADMIN" give three, and the extra top-level key lets
    // GlobalLayout::rebuildWith notice when a rebuild brings a different role.
    if (role == QLatin1String("BPR_ADMIN") || role == QLatin1String("BPR_SUB_ADMIN")) {
        // The parent has no route and only groups its children; each of the two leaves pushes its
        // own page.
        items << item(tr("drawer.service_usage_menu_title"),
                      QStringLiteral("data_usage"),
                      QStringLiteral("service_usage"),
                      {},
                      true,
                      {leaf(tr("service_usage.usage_history.list.title"),
                            QStringLiteral("usage_history"),
                            pushOf<ServiceUsageRoute>()),
                       leaf(tr("service_usage.service_bill.list.title"),
                            QStringLiteral("service_bill"),
                            pushOf<ServiceBillRoute>())});
    }
    return {items, QStringLiteral("settings")};
}

AppDrawerModel AppDrawerModel::dashboardAndDataLbbpr()
{
    return twoItemSection(QStringLiteral("orvaneLBBPR"),
                          item(QStringLiteral("Dashboard"),
                               QStringLiteral("stacked_bar_chart"),
                               QStringLiteral("dashboard_detail"),
                               pushOf<DashboardDetailRoute>()),
                          uploadEntry(QStringLiteral("Data LBBPR"),
                                      QStringLiteral("data_lbbpr"),
                                      pushOf<LbbprListRoute>()));
}

AppDrawerModel AppDrawerModel::analisaKtp()
{
    return twoItemSection(QStringLiteral("orvaneAnalisaKtp"),
                          activityList(QStringLiteral("daftar_aktivitas_ktp"),
                                       pushOf<IdVerificationActivityListRoute>()),
                          submitDocument(QStringLiteral("Ajukan Verifikasi KTP"),
                                         QStringLiteral("unggah_data_ktp"),
                                         pushOf<AnalisaKtpAjukanRoute>()));
}

AppDrawerModel AppDrawerModel::analisaNpwp()
{
    return twoItemSection(
        QStringLiteral("orvaneAnalisaNpwp"),
        activityList(QStringLiteral("daftar_aktivitas_npwp"), pushOf<NpwpActivityListRoute>()),
        submitDocument(QStringLiteral("Ajukan Verifikasi NPWP"),
                       QStringLiteral("ajukan_verifikasi_npwp"),
                       pushOf<AjukanVerifikasiNpwpRoute>()));
}

// The upload title is the same as in analisaSlik(), so only the key tells the entries apart:
// unggah_berkas_pefindo here, unggah_berkas_slik there.
AppDrawerModel AppDrawerModel::analisaPefindo()
{
    return twoItemSection(QStringLiteral("orvaneAnalisaPefindo"),
                          activityList(QStringLiteral("daftar_aktivitas_pefindo"),
                                       pushOf<AnalisaPefindoActivityListRoute>()),
                          uploadEntry(QStringLiteral("Unggah Berkas"),
                                      QStringLiteral("unggah_berkas_pefindo"),
                                      pushOf<AnalisaPefindoUploadRoute>()));
}

AppDrawerModel AppDrawerModel::analisaSlik()
{
    return twoItemSection(QStringLiteral("orvaneSlik"),
                          activityList(QStringLiteral("daftar_aktivitas_slik"),
                                       pushOf<AnalisaSlikActivityListRoute>()),
                          uploadEntry(QStringLiteral("Unggah Berkas"),
                                      QStringLiteral("unggah_berkas_slik"),
                                      pushOf<AnalisaSlikUploadRoute>()));
}

AppDrawerModel AppDrawerModel::analisaMutasiRekening()
{
    return twoItemSection(QStringLiteral("orvaneAmr"),
                          activityList(QStringLiteral("daftar_aktivitas"),
                                       pushOf<AnalisaMutasiRekeningActivityListRoute>()),
                          uploadEntry(QStringLiteral("Unggah Mutasi"),
                                      QStringLiteral("unggah_mutasi"),
                                      pushOf<AnalisaMutasiRekeningUploadMutationRoute>()));
}

// These routes can also be reached from defaultDrawer(), but under other keys: the credit page is
// linkage_kredit here and credit there. A page's active key must come from the menu it is shown
// with.
AppDrawerModel AppDrawerModel::linkage()
{
    return {{item(QStringLiteral("Beranda"),
                  QStringLiteral("home"),
                  QStringLiteral("linkage_beranda"),
                  pushOf<LinkageSubmissionRoute>()),
             item(QStringLiteral("Kredit Linkage"),
                  QStringLiteral("store"),
                  QStringLiteral("linkage_kredit"),
                  pushOf<LinkageCreditMainRoute>()),
             item(QStringLiteral("Deposito Linkage"),
                  QStringLiteral("payments"),
                  QStringLiteral("linkage_deposito"),
                  pushOf<LinkageDepositoRoute>())},
            QStringLiteral("orvaneLinkage")};
}

// As with linkage(), the fallback menu names the same pages differently, for example
// colending_dengan_jaminan here and withGuarantee there.
AppDrawerModel AppDrawerModel::colending()
{
    return {{item(QStringLiteral("Beranda"),
                  QStringLiteral("home"),
                  QStringLiteral("colending_beranda"),
                  pushOf<ColendingSubmissionRoute>()),
             item(QStringLiteral("Dengan Jaminan"),
                  QStringLiteral("verified_user"),
                  QStringLiteral("colending_dengan_jaminan"),
                  pushOf<ColendingDenganJaminanRoute>()),
             item(QStringLiteral("Tanpa Jaminan"),
                  QStringLiteral("shield"),
                  QStringLiteral("colending_tanpa_jaminan"),
                  pushOf<ColendingTanpaJaminanRoute>())},
            QStringLiteral("orvaneCoLending")};
}

// Also supplies the menu for the portal page that defaultDrawer() opens; there only the items are
// used and the section key is dropped.
AppDrawerModel AppDrawerModel::orvanep2p()
{
    // Read once so that all addresses in this menu share one base. Each path brings its own
    // leading slash: a base B gives B/beranda, and a base that already ended in a slash would give
    // two in a row.
    const QString base = AppEnvironment::instance().clientOrvaneP2PBaseUrl();
    return {
        {portal(QStringLiteral("Beranda"), QStringLiteral("home"), base + "/beranda"),
         portal(QStringLiteral("Peluang"), QStringLiteral("handshake"), base + "/proyek"),
         portal(QStringLiteral("Pendanaanku"), QStringLiteral("bar_chart"), base + "/pendanaanku"),
         portal(QStringLiteral("Aktivitas"), QStringLiteral("receipt_long"), base + "/aktivitas"),
         portal(QStringLiteral("Keranjang"), QStringLiteral("shopping_cart"), base + "/keranjang"),
         item(QStringLiteral("Akun Saya"),
              QStringLiteral("person_2"),
              QStringLiteral("akunSaya"),
              {},
              true,
              {leaf(QStringLiteral("Akun Bank"), base + "/akun-bank", {}, true),
               leaf(QStringLiteral("NPWP Saya"), base + "/npwp-saya", {}, true)})},
        QStringLiteral("orvaneP2P")};
}

// A flat menu: the account entry is itself a page address, not a group as in orvanep2p().
AppDrawerModel AppDrawerModel::orvaneTessaro()
{
    const QString base = AppEnvironment::instance().clientAdminBPRBaseUrl();
    return {
        {portal(QStringLiteral("Beranda"), QStringLiteral("home"), base + "/home"),
         portal(QStringLiteral("Produk"), QStringLiteral("bar_chart"), base + "/product"),
         portal(QStringLiteral("Invoice"), QStringLiteral("receipt_long"), base + "/invoice"),
         portal(QStringLiteral("Lihat Berkas"), QStringLiteral("receipt_long"), base + "/document"),
         portal(QStringLiteral("Akun Saya"), QStringLiteral("person_2"), base + "/profile")},
        QStringLiteral("orvaneTessaro")};
}

// Uses the same paths as orvanep2p() for its top-level pages but on the syndication base, and its
// account group holds the bank page alone. The group's key, akunSaya, is a plain word because the
// group has no page.
AppDrawerModel AppDrawerModel::orvaneDadezedar()
{
    const QString base = AppEnvironment::instance().clientSyndicationBaseUrl();
    return {
        {portal(QStringLiteral("Beranda"), QStringLiteral("home"), base + "/beranda"),
         portal(QStringLiteral("Peluang"), QStringLiteral("handshake"), base + "/proyek"),
         portal(QStringLiteral("Pendanaanku"), QStringLiteral("bar_chart"), base + "/pendanaanku"),
         portal(QStringLiteral("Aktivitas"), QStringLiteral("receipt_long"), base + "/aktivitas"),
         portal(QStringLiteral("Keranjang"), QStringLiteral("shopping_cart"), base + "/keranjang"),
         item(QStringLiteral("Akun Saya"),
              QStringLiteral("person_2"),
              QStringLiteral("akunSaya"),
              {},
              true,
              {leaf(QStringLiteral("Akun Bank"), base + "/akun-bank", {}, true)})},
        QStringLiteral("orvaneDadezedar")};
}

// Shares its base with orvaneDadezedar() but not its paths: the first entry is /dashboard here and
// /beranda there. The section keys differ too, so moving between the two makes GlobalLayout open
// the sidebar again.
AppDrawerModel AppDrawerModel::orvanePortalDadezedar()
{
    const QString base = AppEnvironment::instance().clientSyndicationBaseUrl();
    return {
        {portal(QStringLiteral("Beranda"), QStringLiteral("home"), base + "/dashboard"),
         portal(QStringLiteral("Peluang"), QStringLiteral("handshake"), base + "/opportunities"),
         portal(QStringLiteral("Pendanaanku"), QStringLiteral("bar_chart"), base + "/my-funding"),
         portal(QStringLiteral("Keranjang"), QStringLiteral("shopping_cart"), base + "/my-cart"),
         item(QStringLiteral("Akun Saya"),
              QStringLiteral("person_2"),
              QStringLiteral("akunSaya"),
              {},
              true,
              {leaf(QStringLiteral("Informasi Akun"), base + "/my-profile", {}, true),
               leaf(QStringLiteral("Informasi Bank"), base + "/my-bank-account", {}, true),
               leaf(QStringLiteral("Konfigurasi 2FA"), base + "/two-factor-auth", {}, true)})},
        QStringLiteral("orvanePortalDadezedar")};
}

AppDrawerModel AppDrawerModel::defaultDrawer()
{
    // Address, menu and logo are all put together at the tap, so building the fallback menu does
    // not build the portal's menu as well. The lambda captures nothing and stays valid however
    // long the entry lives.
    auto openP2p = [](QWidget *) {
        AppNavigator::instance().push(
            AppWebviewDetailRoute(AppEnvironment::instance().clientOrvaneP2PBaseUrl(),
                                  orvanep2p().items,
                                  QStringLiteral("ORVANE_P2P"),
                                  logoOf("assets/images/p2p_appbar_monochrome.svg", 23),
                                  QStringLiteral("Orvane P2P"),
                                  AppClientServiceStorageKey::clientP2pService,
                                  QStringLiteral("Layanan P2P")));
    };
    // orvaneTessaro() reads the same base address as the first argument here, which keeps the
    // entry keys in line with the page being opened. Changing one of the two means changing the
    // other.
    auto openTessaro = [](QWidget *) {
        AppNavigator::instance().push(
            AppWebviewDetailRoute(AppEnvironment::instance().clientAdminBPRBaseUrl(),
                                  orvaneTessaro().items,
                                  QStringLiteral("TESSARO"),
                                  logoOf("assets/images/tessaro_appbar_monochrome.svg", 32),
                                  QStringLiteral("Tessaro"),
                                  AppClientServiceStorageKey::clientTessaroService,
                                  QStringLiteral("Layanan Tessaro")));
    };
    const QString dashboardCustomize = QStringLiteral("dashboard_customize");
    // Becomes the children of the bprVelmora tile below, so these entries form a second level and
    // the service usage leaves a third.
    QList<DrawerItem> bprGroup{
        item(tr("drawer.home"), QStringLiteral("home"), QStringLiteral("bprVelmoraHome"), {}, true),
        item(tr("drawer.opportunity"),
             QStringLiteral("handshake"),
             QStringLiteral("opportunity"),
             {},
             true),
        item(
            tr("drawer.payment"), QStringLiteral("bar_chart"), QStringLiteral("payment"), {}, true),
        item(tr("drawer.activity"),
             QStringLiteral("receipt_long"),
             QStringLiteral("activity"),
             {},
             true),
        item(tr("drawer.cart"), QStringLiteral("shopping_cart"), QStringLiteral("cart"), {}, true),
        item(tr("drawer.my_account"),
             QStringLiteral("handshake"),
             QStringLiteral("myAccount"),
             {},
             true),
        item(tr("drawer.service_usage"),
             dashboardCustomize,
             QStringLiteral("service_usage"),
             {},
             true,
             {leaf(tr("service_usage.usage_history.list.title"),
                   QStringLiteral("service_usage"),
                   pushOf<ServiceUsageRoute>()),
              leaf(tr("service_usage.service_bill.list.title"), QStringLiteral("service_bill"))}),
    };
    DrawerItem signOut =
        item(tr("drawer.logout"), QString(), QStringLiteral("something"), [](QWidget *context) {
            // The window is looked up at once, while the tapped widget surely exists, and not
            // inside the coroutine after a wait. The returned task is dropped on purpose-free
            // ground: a QCoro task starts at once and runs on without its handle.
            const QPointer<QWidget> window = context ? context->window() : nullptr;
            signOutFromFallbackMenu(window);
        });
    // The sign-out entry shows its filled drawing at rest and the outlined one when active.
    signOut.icon = filledIcon(QStringLiteral("logout"));
    // item() would assign the pair the other way round, so the entry is made without an icon name
    // and both paths are set by hand: logout.svg at rest, logout_outlined.svg when active.
    signOut.activeIcon = outlinedIcon(QStringLiteral("logout"));
    // The list order is the menu order, with sign-out last. The P2P and Tessaro tiles are not
    // marked as webview entries because their own tap action pushes the portal page.
    QList<DrawerItem> items{
        item(tr("drawer.home"), dashboardCustomize, QStringLiteral("home")),
        item(tr("drawer.lbbpr_data"), QStringLiteral("upload_file"), QStringLiteral("settings")),
        imageTile(QStringLiteral("bprVelmora"),
                  QStringLiteral("assets/images/logo_bpr_velmora.webp"),
                  {},
                  true,
                  bprGroup),
        imageTile(QStringLiteral("orvaneP2p"),
                  QStringLiteral("assets/images/logo-orvane-300x150.webp"),
                  openP2p,
                  false),
        imageTile(QStringLiteral("tessaro"),
                  QStringLiteral("assets/images/logo-tessaro.webp"),
                  openTessaro,
                  false),
        item(tr("drawer.linkage_request"),
             QString(),
             QStringLiteral("linkageRequest"),
             {},
             false,
             {item(tr("drawer.credit"),
                   QStringLiteral("store"),
                   QStringLiteral("credit"),
                   pushOf<LinkageCreditMainRoute>()),
              item(tr("drawer.deposito"),
                   QStringLiteral("payments"),
                   QStringLiteral("deposito"),
                   pushOf<LinkageDepositoRoute>())}),
        leaf(QStringLiteral("Linkage Request Page"),
             QStringLiteral("linkageRequestPage"),
             pushOf<LinkageSubmissionRoute>()),
        item(tr("drawer.colending_request"),
             QString(),
             QStringLiteral("colendingRequest"),
             {},
             false,
             {item(tr("drawer.with_guarantee"),
                   QStringLiteral("verified_user"),
                   QStringLiteral("withGuarantee"),
                   pushOf<ColendingDenganJaminanRoute>()),
              item(tr("drawer.without_guarantee"),
                   QStringLiteral("shield"),
                   QStringLiteral("withoutGuarantee"),
                   pushOf<ColendingTanpaJaminanRoute>())}),
        leaf(QStringLiteral("Co-lending Request Page"),
             QStringLiteral("coLendingRequestPage"),
             pushOf<ColendingSubmissionRoute>()),
        signOut,
    };
    return {items, QStringLiteral(" dashboard")};
}

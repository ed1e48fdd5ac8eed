/*
 * Turns a route into the widget of its page. build() looks the route's name up in a hash over one
 * static table and runs the builder found there, which reads what the route carries and falls back
 * on defaults when it carries nothing. The page widgets come and go, while several view models are
 * made once and handed to page after page, so what they hold passes from one visit to the next.
 * routeNamed() and routeNames() answer from the same table, so a route becomes known to all three
 * by its one entry there. A name outside the table still gets a placeholder widget.
 */
#include "route_pages.h"

#include "app/components/global/app_bar_view.h"
#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/amr_package/analisa_mutasi_rekening_setting_vm.h"
#include "app/screen/analisa_ktp/activity_list/id_verification_activity_list_screen.h"
#include "app/screen/analisa_ktp/activity_list/id_verification_activity_list_vm.h"
#include "app/screen/analisa_ktp/submission_ktp/submission_ktp_main_screen.h"
#include "app/screen/analisa_mutasi_rekening/setting/analisa_mutasi_rekening_setting_screen.h"
#include "app/screen/analisa_mutasi_rekening/upload/analisa_mutasi_rekening_upload_mutation_screen.h"
#include "app/screen/analisa_npwp/activity_list/npwp_activity_list_screen.h"
#include "app/screen/analisa_npwp/submission_npwp/submission_npwp_screen.h"
#include "app/screen/app_webview_detail/app_webview_detail_screen.h"
#include "app/screen/contact_us/contact_us_screen.h"
#include "app/screen/credit_report/activity_detail/credit_activity_detail_screen.h"
#include "app/screen/credit_report/activity_detail/credit_activity_detail_vm.h"
#include "app/screen/credit_report/activity_list/credit_activity_list_screen.h"
#include "app/screen/credit_report/activity_list/credit_activity_list_vm.h"
#include "app/screen/credit_report/credit_report_upload_screen.h"
#include "app/screen/dashboard/dashboard_screen.h"
#include "app/screen/dashboard_detail/dashboard_detail_screen.h"
#include "app/screen/demo/demo_screen.h"
#include "app/screen/forgot_password/forgot_password_screen.h"
#include "app/screen/front/login/login_screen.h"
#include "app/screen/front/splash/splash_screen.h"
#include "app/screen/getting_started/getting_started_screen.h"
#include "app/screen/getting_started/getting_started_vm.h"
#include "app/screen/lbbpr/lbbpr_list/lbbpr_list_screen.h"
#include "app/screen/lbbpr/lbbpr_list/lbbpr_list_vm.h"
#include "app/screen/lbbpr/prototype/lb_bpr_form_screen.h"
#include "app/screen/lbbpr/prototype/lb_bpr_table_screen.h"
#include "app/screen/linkage_colending/colending_screen.h"
#include "app/screen/linkage_colending/form_page.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_main_screen.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_main_screen_vm.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_step_page.h"
#include "app/screen/linkage_colending/linkage_credit/linkage_credit_vm.h"
#include "app/screen/linkage_colending/linkage_deposito_screen.h"
#include "app/screen/linkage_colending/submission_landing.h"
#include "app/screen/main/main_screen.h"
#include "app/screen/placeholder/placeholder_screen.h"
#include "app/screen/privacy_policy/privacy_policy_screen.h"
#include "app/screen/register_bpr/register_bpr_screen.h"
#include "app/screen/reset_password/reset_password_screen.h"
#include "app/screen/service_bill/service_bill_screen.h"
#include "app/screen/service_bill/service_bill_vm.h"
#include "app/screen/service_linked/service_linked_management_detail_screen.h"
#include "app/screen/service_linked/service_linked_management_screen.h"
#include "app/screen/service_usage/service_usage_detail_screen.h"
#include "app/screen/service_usage/service_usage_detail_view_model.h"
#include "app/screen/service_usage/service_usage_screen.h"
#include "app/screen/terms_and_conditions/terms_and_conditions_screen.h"
#include "app/screen/user_access_management/registration_form_screen.h"
#include "app/screen/user_access_management/user_access_management_screen.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/route/app_routes.h"

#include <QHash>
#include <QLoggingCategory>

#include <functional>

// The page stack's category goes by the same string, so a logging rule for that name switches the
// messages of both.
Q_LOGGING_CATEGORY(lcRoutePages, "talvyn.route.pages")

namespace {

using Builder = std::function<QWidget *(const PageRouteInfo &)>;

// One entry of the table: the key that pageOf() indexes by, and the function that makes the page.
// The builder runs at each build() call, not when the table is filled, so filling the table makes
// no widget.
struct Page
{
    // Must be unique in the table, as the index holds one entry per name.
    QString routeName;
    // Gets the whole route, so that a page with arguments can read them; builders of plain screens
    // ignore it. The widget it returns belongs to the caller.
    Builder build;
};

// A screen that takes nothing from its route.
template<typename Route, typename Screen>
Page screen()
{
    // The name is taken from the route type, so an entry and its route cannot drift apart by a
    // mistyped string. The screen is made with no parent; whoever shows the page has to take it
    // over.
    return {Route::name(), [](const PageRouteInfo &) -> QWidget * { return new Screen; }};
}

// A screen made from what its route carries.
template<typename Route>
Page page(Builder build)
{
    // The builder is moved into the entry. Lambdas and plain function pointers both fit, since
    // Builder wraps either.
    return {Route::name(), std::move(build)};
}

// A step of the linkage credit wizard opened by its own route: the step page
// in the section's frame, over a fresh form and step state that the page owns
// (made after the frame's widgets, so they go after them too).
template<typename Route, typename Step>
Page linkageCreditStep()
{
    // Two types vary from step to step: Route gives the table key and Step the widget put in the
    // frame. Everything else is the same for the wizard's steps, so a change here reaches each of
    // them.
    return {Route::name(), [](const PageRouteInfo &) -> QWidget * {
                // A local holder of pointers into the form page: its scroll goes into the frame's
                // parameters below, while its column is still needed after that to take the step.
                const FormPage::Body body = FormPage::build(QStringLiteral("linkageCreditStep"));
                GlobalLayout::Params params;
                // Looked up on each build rather than once for the table, so a page built later
                // takes the copy as it is then.
                params.pageTitle =
                    AppCopy::instance().tr(QStringLiteral("linkage_credit.main_screen.page_title"));
                params.appBarServices = {AppBarServices{
                    QStringLiteral("assets/images/linkage_appbar_monochrome.svg"), 52}};
                params.activeKey = QStringLiteral("linkage_kredit");
                params.drawerModel = AppDrawerModel::linkage();
                params.body = body.scroll;
                // The parameters are moved from here on and must not be read again; body is a
                // separate variable and stays usable.
                auto *frame = new GlobalLayout(std::move(params));
                // Made anew for each page, unlike the app-wide view models further down: opening a
                // step by its route twice gives two forms that share no input.
                auto *form = new LinkageCreditVm(frame);
                auto *steps = new LinkageCreditMainScreenVm(frame);
                // The step is added last because it needs both objects, and it works on the same
                // two that the frame owns.
                body.column->addWidget(new Step(form, steps));
                return frame;
            }};
}

// The tutorial page's view model lives as long as the app.
GettingStartedVM *gettingStartedVM()
{
    // Made on the first call, so not before the page is first asked for, and then reused without
    // ever being deleted.
    static GettingStartedVM *vm = new GettingStartedVM;
    return vm;
}

// Opens the tutorial at a guide named by the route. The key can come from the typed arguments or
// from the path, and the arguments win.
QWidget *gettingStartedPage(const PageRouteInfo &route)
{
    const auto *args = route.argsAs<GettingStartedRouteArgs>();
    // Empty in two cases: the route has no arguments, or it has them without a key. Both lead on
    // to the path.
    std::optional<QString> key = args ? args->guideKey : std::nullopt;
    // With "a" in the arguments and "b" in the path the key is "a"; with no key in the arguments
    // it is "b". An empty string in the arguments still counts as a key, so the path is not asked
    // then.
    if (!key) {
        // A path without this parameter reads as an empty string, which is taken as no key: the
        // screen then gets nullopt, not an empty name.
        const QString fromPath = route.pathParams().value(QStringLiteral("guideKey")).toString();
        if (!fromPath.isEmpty())
            key = fromPath;
    }
    return new GettingStartedScreen(key, gettingStartedVM());
}

// The credit-report upload forms live as long as the app, so a submission never outlives
// its view model.
AnalisaPefindoUploadVm *pefindoUploadVm()
{
    // Each upload page built gets this same object, so a page opened while an earlier submission
    // is still running works on the view model that runs it.
    static AnalisaPefindoUploadVm *vm = new AnalisaPefindoUploadVm;
    return vm;
}

// As for the form above, but with an object of its own: the two upload forms share no state.
AnalisaSlikUploadVm *slikUploadVm()
{
    static AnalisaSlikUploadVm *vm = new AnalisaSlikUploadVm;
    return vm;
}

// The credit-report activity lists and details keep their rows for the whole run.
template<typename Vm>
Vm *appWideVm()
{
    // One static for each type the template is used with: the list pages and the detail pages each
    // name their own type and so get separate objects, while two builds of the same page share
    // one.
    static Vm *vm = new Vm;
    return vm;
}

// Serves the detail pages of the credit reports. Args must be the argument type of the very route
// it is registered for, and needs the members activityDescription and id; the screen's constructor
// takes the view model first.
template<typename Screen, typename Vm, typename Args>
QWidget *creditActivityDetailPage(const PageRouteInfo &route)
{
    const auto *args = route.argsAs<Args>();
    // The description goes before the id. Both are strings, so swapping them would still compile.
    // Without arguments both are empty.
    return new Screen(
        appWideVm<Vm>(), args ? args->activityDescription : QString(), args ? args->id : QString());
}

// A route without arguments opens the page with a default-made set, so the screen has no null to
// deal with.
QWidget *webviewDetailPage(const PageRouteInfo &route)
{
    const auto *args = route.argsAs<AppWebviewDetailRouteArgs>();
    // The conditional yields a temporary copy in both cases, which ends with this statement; the
    // screen is not handed the route's own object.
    return new AppWebviewDetailScreen(args ? *args : AppWebviewDetailRouteArgs());
}

QWidget *serviceUsageDetailPage(const PageRouteInfo &route)
{
    const auto *args = route.argsAs<ServiceUsageDetailRouteArgs>();
    // Copied once so that the fields below need no null test each; a route without arguments gives
    // each field its default.
    const ServiceUsageDetailRouteArgs given = args ? *args : ServiceUsageDetailRouteArgs();
    return ServiceUsageDetailScreen::page(given.bizId,
                                          given.date,
                                          given.serviceType,
                                          given.dateFull,
                                          &ServiceUsageDetailViewModel::appWide());
}

// Without arguments the screen is made with an empty email.
QWidget *resetPasswordPage(const PageRouteInfo &route)
{
    const auto *args = route.argsAs<ResetPasswordRouteArgs>();
    return new ResetPasswordScreen(args ? args->email : QString());
}

// The detail is built with the app's id alone; where the user came from changes nothing.
QWidget *serviceLinkedDetailPage(const PageRouteInfo &route)
{
    const auto *args = route.argsAs<ServiceLinkedManagementDetailRouteArgs>();
    // The view model is the one the management list's page uses too, so list and detail work on
    // the same state.
    return new ServiceLinkedManagementDetailScreen(args ? args->appId : QString(),
                                                   &ServiceLinkedManagementVM::appWide());
}

// The signed-out information pages: the top bar with the home icon and no
// divider. The registration form's bar has no home icon.
AppBarView *informationBar()
{
    // A new bar on each call, since a widget can sit in only one parent and each page needs its
    // own. The first flag is the home icon, the second the divider.
    return new AppBarView(true, false);
}

// Every route's page, one line each, in the route table's order.
const QList<Page> &pages()
{
    // clang-format off
    static const QList<Page> table{
        screen<SplashRoute, SplashScreen>(),
        screen<LoginRoute, LoginScreen>(),
        screen<ForgotPasswordRoute, ForgotPasswordScreen>(),
        screen<DemoRoute, DemoScreen>(),
        page<RegisterBprRoute>([](const PageRouteInfo &) -> QWidget * { return new RegisterBprScreen(new AppBarView(false, false)); }),
        page<ResetPasswordRoute>(&resetPasswordPage),
        screen<MainRoute, MainScreen>(),
        page<TermsAndConditionsRoute>([](const PageRouteInfo &) -> QWidget * { return new TermsAndConditionsScreen(informationBar()); }),
        page<PrivacyPolicyRoute>([](const PageRouteInfo &) -> QWidget * { return new PrivacyPolicyScreen(informationBar()); }),
        page<ContactUsRoute>([](const PageRouteInfo &) -> QWidget * { return new ContactUsScreen(informationBar()); }),
        linkageCreditStep<LinkageCreditStepOneRoute, LinkageCreditStepOneScreen>(),
        linkageCreditStep<LinkageCreditStepTwoRoute, LinkageCreditStepTwoScreen>(),
        linkageCreditStep<LinkageCreditStepThreeRoute, LinkageCreditStepThreeScreen>(),
        linkageCreditStep<LinkageCreditStepFourRoute, LinkageCreditStepFourScreen>(),
        linkageCreditStep<LinkageCreditStepFiveRoute, LinkageCreditStepFiveScreen>(),
        screen<ColendingDenganJaminanRoute, ColendingDenganJaminanScreen>(),
        screen<ColendingTanpaJaminanRoute, ColendingTanpaJaminanScreen>(),
        screen<LinkageDepositoRoute, LinkageDepositoScreen>(),
        screen<LinkageSubmissionRoute, LinkageSubmissionScreen>(),
        screen<ColendingSubmissionRoute, ColendingSubmissionScreen>(),
        page<AppWebviewDetailRoute>(&webviewDetailPage),
        screen<LbBprTableRoute, LbBprTableScreen>(),
        screen<LbBprFormRoute, LbBprFormScreen>(),
        screen<DashboardRoute, DashboardScreen>(),
        screen<LinkageCreditMainRoute, LinkageCreditMainScreen>(),
        page<ServiceLinkedManagementRoute>([](const PageRouteInfo &) -> QWidget * { return ServiceLinkedManagementScreen::page(&ServiceLinkedManagementVM::appWide()); }),
        page<UserAccessManagementRoute>([](const PageRouteInfo &) -> QWidget * { return UserAccessManagementScreen::page(); }),
        page<DashboardDetailRoute>([](const PageRouteInfo &) -> QWidget * { return DashboardDetailScreen::page(); }),
        page<LbbprListRoute>([](const PageRouteInfo &) -> QWidget * {
            // The view model outlives the page, so leaving the list and coming back builds a new
            // page over the same object.
            return LbbprListScreen::page(&LbbprListVM::appWide());
        }),
        page<RegistrationFormRoute>([](const PageRouteInfo &) -> QWidget * { return RegistrationFormScreen::page(); }),
        page<AnalisaMutasiRekeningActivityListRoute>([](const PageRouteInfo &) -> QWidget * { return new AnalisaMutasiRekeningActivityListScreen(appWideVm<AnalisaMutasiRekeningActivityListVm>()); }),
        page<AnalisaMutasiRekeningUploadMutationRoute>([](const PageRouteInfo &) -> QWidget * { return new AnalisaMutasiRekeningUploadMutationScreen(&AnalisaMutasiRekeningSettingVm::appWide()); }),
        page<AnalisaMutasiRekeningActivityDetailRoute>(&creditActivityDetailPage<AnalisaMutasiRekeningActivityDetailScreen, AnalisaMutasiRekeningActivityDetailVm, AnalisaMutasiRekeningActivityDetailRouteArgs>),
        page<ServiceLinkedManagementDetailRoute>(&serviceLinkedDetailPage),
        page<AnalisaSlikActivityListRoute>([](const PageRouteInfo &) -> QWidget * { return new AnalisaSlikActivityListScreen(appWideVm<AnalisaSlikActivityListVm>()); }),
        page<AnalisaSlikUploadRoute>([](const PageRouteInfo &) -> QWidget * { return new AnalisaSlikUploadScreen(slikUploadVm()); }),
        page<AnalisaSlikActivityDetailRoute>(&creditActivityDetailPage<AnalisaSlikActivityDetailScreen, SlikActivityDetailVm, AnalisaSlikActivityDetailRouteArgs>),
        page<AnalisaMutasiRekeningSettingRoute>([](const PageRouteInfo &) -> QWidget * { return new AnalisaMutasiRekeningSettingScreen(&AnalisaMutasiRekeningSettingVm::appWide()); }),
        page<IdVerificationActivityListRoute>([](const PageRouteInfo &) -> QWidget * { return IdVerificationActivityListScreen::page(&IdVerificationActivityListVm::appWide()); }),
        screen<AnalisaKtpAjukanRoute, SubmissionKtpMainScreen>(),
        page<ServiceUsageRoute>([](const PageRouteInfo &) -> QWidget * { return ServiceUsageScreen::page(); }),
        page<ServiceUsageDetailRoute>(&serviceUsageDetailPage),
        screen<BillingRoute, BillingScreen>(),
        page<ServiceBillRoute>([](const PageRouteInfo &) -> QWidget * { return ServiceBillScreen::page(&ServiceBillVm::appWide()); }),
        page<NpwpActivityListRoute>([](const PageRouteInfo &) -> QWidget * { return NpwpActivityListScreen::page(); }),
        screen<AjukanVerifikasiNpwpRoute, AjukanVerifikasiNpwpScreen>(),
        page<AnalisaPefindoActivityListRoute>([](const PageRouteInfo &) -> QWidget * { return new AnalisaPefindoActivityListScreen(appWideVm<AnalisaPefindoActivityListVm>()); }),
        page<AnalisaPefindoActivityDetailRoute>(&creditActivityDetailPage<AnalisaPefindoActivityDetailScreen, PefindoActivityDetailVm, AnalisaPefindoActivityDetailRouteArgs>),
        page<AnalisaPefindoUploadRoute>([](const PageRouteInfo &) -> QWidget * { return new AnalisaPefindoUploadScreen(pefindoUploadVm()); }),
        page<GettingStartedRoute>(&gettingStartedPage),
    };
    // clang-format on
    return table;
}

// The table entry for a name, or nullptr when there is none; build() and routeNamed() both rely on
// that null. The pointer stays valid for the rest of the run, so callers may keep it but never
// delete it.
const Page *pageOf(const QString &routeName)
{
    // Built on the first lookup and not changed after. It points into the list that pages()
    // returns, which holds only because that list is static and const: one that could grow might
    // move its entries and leave these pointers dangling.
    static const QHash<QString, const Page *> byName = [] {
        QHash<QString, const Page *> index;
        // By reference on purpose: with a copy, the address stored below would be that of the loop
        // variable and not of the table's entry.
        for (const Page &entry : pages()) {
            // Checked before the insert, as insert() replaces the value of a key already there.
            // The check is compiled in only where Qt's asserts are on.
            Q_ASSERT_X(!index.contains(entry.routeName), "RoutePages", "a route registered twice");
            index.insert(entry.routeName, &entry);
        }
        return index;
    }();
    // For a key it does not hold, value() gives a default pointer, which is nullptr, and adds
    // nothing to the hash.
    return byName.value(routeName);
}

// A route object that carries only its name, as the plain route types do.
class RouteByName : public PageRouteInfo
{
public:
    // Adds no member to its base, so copying it into a plain PageRouteInfo, as routeNamed() does,
    // loses nothing.
    explicit RouteByName(const QString &name)
        : PageRouteInfo(name)
    {}
};

} // namespace

// The caller owns the widget returned. Route guards are not asked here; the page stack resolves
// the route before it calls its builder.
QWidget *RoutePages::build(const PageRouteInfo &route)
{
    if (const Page *entry = pageOf(route.routeName()))
        return entry->build(route);
    // An unknown name does not end in a null page, which the page stack would refuse to open: it
    // is logged and a screen showing that name's placeholder is returned.
    qCWarning(lcRoutePages, "no page registered for %s", qPrintable(route.routeName()));
    auto *bare = new PlaceholderScreen(route.routeName());
    // Sets this fallback apart from other widgets for code that searches by object name.
    bare->setObjectName(QStringLiteral("unregisteredPage"));
    return bare;
}

// Makes a route from a bare name, or nullopt if the table has no page for it. The route has no
// arguments, so its page opens with the defaults above: for the password reset, an empty email.
std::optional<PageRouteInfo> RoutePages::routeNamed(const QString &routeName)
{
    if (!pageOf(routeName))
        return std::nullopt;
    // The return type holds a PageRouteInfo by value, so only the base part of the object is kept.
    return RouteByName(routeName);
}

// The names in the table's order, which the hash would not keep; hence the walk over pages()
// instead of the index. The list is made anew on each call, so the caller may change its copy.
QStringList RoutePages::routeNames()
{
    QStringList names;
    for (const Page &entry : pages())
        names << entry.routeName;
    return names;
}

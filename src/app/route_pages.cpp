#include "route_pages.h"

#include "app/screen/app_webview_detail/app_webview_detail_screen.h"
#include "app/screen/getting_started/getting_started_screen.h"
#include "app/screen/getting_started/getting_started_vm.h"
#include "app/components/global/app_bar_view.h"
#include "app/screen/contact_us/contact_us_screen.h"
#include "app/screen/dashboard/dashboard_screen.h"
#include "app/screen/forgot_password/forgot_password_screen.h"
#include "app/screen/front/login/login_screen.h"
#include "app/screen/front/splash/splash_screen.h"
#include "app/screen/main/main_screen.h"
#include "app/screen/placeholder/framed_placeholder.h"
#include "app/screen/demo/demo_screen.h"
#include "app/screen/placeholder/placeholder_screen.h"
#include "app/screen/privacy_policy/privacy_policy_screen.h"
#include "app/screen/register_bpr/register_bpr_screen.h"
#include "app/screen/reset_password/reset_password_screen.h"
#include "app/screen/terms_and_conditions/terms_and_conditions_screen.h"
#include "system/route/app_routes.h"

namespace {

// The tutorial page's view model lives as long as the app.
GettingStartedVM *gettingStartedVM()
{
    static GettingStartedVM *vm = new GettingStartedVM;
    return vm;
}

} // namespace

QWidget *RoutePages::build(const PageRouteInfo &route)
{
    if (route.is<SplashRoute>())
        return new SplashScreen;
    if (route.is<GettingStartedRoute>()) {
        const auto *args = route.argsAs<GettingStartedRouteArgs>();
        std::optional<QString> key = args ? args->guideKey : std::nullopt;
        if (!key) {
            const QString fromPath = route.pathParams().value(QStringLiteral("guideKey")).toString();
            if (!fromPath.isEmpty())
                key = fromPath;
        }
        return new GettingStartedScreen(key, gettingStartedVM());
    }
    if (route.is<AppWebviewDetailRoute>()) {
        const auto *args = route.argsAs<AppWebviewDetailRouteArgs>();
        return new AppWebviewDetailScreen(args ? *args : AppWebviewDetailRouteArgs());
    }
    // The signed-out information pages: the top bar with the home icon and
    // no divider; the registration form's bar without the home icon.
    if (route.is<TermsAndConditionsRoute>())
        return new TermsAndConditionsScreen(new AppBarView(true, false));
    if (route.is<PrivacyPolicyRoute>())
        return new PrivacyPolicyScreen(new AppBarView(true, false));
    if (route.is<ContactUsRoute>())
        return new ContactUsScreen(new AppBarView(true, false));
    if (route.is<RegisterBprRoute>())
        return new RegisterBprScreen(new AppBarView(false, false));
    if (route.is<LoginRoute>())
        return new LoginScreen;
    if (route.is<ForgotPasswordRoute>())
        return new ForgotPasswordScreen;
    if (route.is<ResetPasswordRoute>()) {
        const auto *args = route.argsAs<ResetPasswordRouteArgs>();
        return new ResetPasswordScreen(args ? args->email : QString());
    }
    if (route.is<DashboardRoute>())
        return new DashboardScreen;
    if (route.is<MainRoute>())
        return new MainScreen;
    if (QWidget *framed = FramedPlaceholder::build(route))
        return framed;
    if (route.is<DemoRoute>())
        return new DemoScreen;
    return new PlaceholderScreen(route.routeName());
}

#include "route_pages.h"

#include "app/screen/dashboard/dashboard_screen.h"
#include "app/screen/forgot_password/forgot_password_screen.h"
#include "app/screen/front/login/login_screen.h"
#include "app/screen/front/splash/splash_screen.h"
#include "app/screen/main/main_screen.h"
#include "app/screen/placeholder/framed_placeholder.h"
#include "app/screen/placeholder/placeholder_screen.h"
#include "app/screen/reset_password/reset_password_screen.h"
#include "system/route/app_routes.h"

QWidget *RoutePages::build(const PageRouteInfo &route)
{
    if (route.is<SplashRoute>())
        return new SplashScreen;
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
    return new PlaceholderScreen(route.routeName());
}

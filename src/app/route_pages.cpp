#include "route_pages.h"

#include "app/screen/forgot_password/forgot_password_screen.h"
#include "app/screen/front/login/login_screen.h"
#include "app/screen/front/splash/splash_screen.h"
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
    return new PlaceholderScreen(route.routeName());
}

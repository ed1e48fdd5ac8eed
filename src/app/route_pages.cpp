#include "route_pages.h"

#include "app/screen/contact_us/contact_us_screen.h"
#include "app/screen/placeholder/placeholder_screen.h"
#include "app/screen/privacy_policy/privacy_policy_screen.h"
#include "app/screen/register_bpr/register_bpr_screen.h"
#include "app/screen/splash/splash_screen.h"
#include "app/screen/terms_and_conditions/terms_and_conditions_screen.h"
#include "system/route/app_routes.h"

QWidget *RoutePages::build(const PageRouteInfo &route)
{
    if (route.is<SplashRoute>())
        return new SplashScreen;
    if (route.is<TermsAndConditionsRoute>())
        return new TermsAndConditionsScreen;
    if (route.is<PrivacyPolicyRoute>())
        return new PrivacyPolicyScreen;
    if (route.is<ContactUsRoute>())
        return new ContactUsScreen;
    if (route.is<RegisterBprRoute>())
        return new RegisterBprScreen;
    return new PlaceholderScreen(route.routeName());
}

#include "route_pages.h"

#include "app/screen/dashboard/dashboard_screen.h"
#include "app/screen/main/main_screen.h"
#include "app/screen/placeholder/framed_placeholder.h"
#include "app/screen/placeholder/placeholder_screen.h"
#include "app/screen/splash/splash_screen.h"
#include "system/route/app_routes.h"

QWidget *RoutePages::build(const PageRouteInfo &route)
{
    if (route.is<SplashRoute>())
        return new SplashScreen;
    if (route.is<DashboardRoute>())
        return new DashboardScreen;
    if (route.is<MainRoute>())
        return new MainScreen;
    if (QWidget *framed = FramedPlaceholder::build(route))
        return framed;
    return new PlaceholderScreen(route.routeName());
}

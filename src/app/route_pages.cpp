#include "route_pages.h"

#include "app/screen/demo/demo_screen.h"
#include "app/screen/placeholder/placeholder_screen.h"
#include "app/screen/splash/splash_screen.h"
#include "system/route/app_routes.h"

QWidget *RoutePages::build(const PageRouteInfo &route)
{
    if (route.is<SplashRoute>())
        return new SplashScreen;
    if (route.is<DemoRoute>())
        return new DemoScreen;
    return new PlaceholderScreen(route.routeName());
}

#include "route_pages.h"

#include "app/screen/app_webview_detail/app_webview_detail_screen.h"
#include "app/screen/getting_started/getting_started_screen.h"
#include "app/screen/getting_started/getting_started_vm.h"
#include "app/screen/placeholder/placeholder_screen.h"
#include "app/screen/splash/splash_screen.h"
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
    return new PlaceholderScreen(route.routeName());
}

/*
 * Stands in for a page by putting a PlaceholderScreen, named after the route, inside a
 * GlobalLayout with the given section's menu.
 */
#include "framed_placeholder.h"

#include "app/components/global/global_layout.h"
#include "placeholder_screen.h"
#include "system/route/app_routes.h"

QWidget *FramedPlaceholder::build(const PageRouteInfo &route, const Section &section)
{
    GlobalLayout::Params params;
    params.pageTitle = route.routeName();
    params.activeKey = section.activeKey;
    params.drawerModel = section.model;
    auto *body = new PlaceholderScreen(route.routeName());
    params.body = body;
    // Nothing is loaded yet; a refresh redraws the placeholder.
    params.onRefresh = [body] { body->update(); };
    // Web-view arguments bring their own titles and logos, which replace the route name set above;
    // the menu and active key still come from the section.
    if (const auto *portal = route.argsAs<AppWebviewDetailRouteArgs>()) {
        params.pageTitle = portal->pageTitle;
        params.appBarServices = portal->appBarServices;
        params.drawerTitle = portal->drawerTitle;
    }
    return new GlobalLayout(std::move(params));
}

#pragma once

#include "system/route/page_route_info.h"

#include <QStringList>

#include <optional>

class QWidget;

/*
 * The page of every route of the route table, registered once per route in
 * route_pages.cpp: its screen, made with the arguments the route carries (the
 * record's defaults when it carries none), or, while a route has no screen
 * yet, a placeholder that names the route, inside the page frame with the
 * section menu the screen will have. A new screen replaces its route's line.
 */
namespace RoutePages {

// The route's page. A route registered nowhere gets a bare page that names it
// (objectName "unregisteredPage") and a warning, so a missing line shows.
QWidget *build(const PageRouteInfo &route);

// A route object for a registered route name, without an argument record:
// how page furniture (footer, sign-in header) leaves its page by name.
// Nothing for a name that has no page.
std::optional<PageRouteInfo> routeNamed(const QString &routeName);

// The registered route names, in registration order.
QStringList routeNames();

} // namespace RoutePages

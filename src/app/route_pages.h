#pragma once

#include "system/route/page_route_info.h"

class QWidget;

/*
 * The page builder of the route table: the screen of each route, made with
 * the arguments its route carries. Routes whose screen is not built yet get a
 * placeholder page showing the route name.
 */
namespace RoutePages {

QWidget *build(const PageRouteInfo &route);

} // namespace RoutePages

#pragma once

#include "app/components/global/app_drawer_model.h"
#include "system/route/page_route_info.h"

#include <optional>

class QWidget;

/*
 * The pages of signed-in services whose screens are not built yet: their
 * placeholder inside the page frame, with the section menu of the service and
 * its entry highlighted, so the frame can be used end to end meanwhile.
 */
namespace FramedPlaceholder {

struct Section
{
    AppDrawerModel model;
    std::optional<QString> activeKey;
};

// The section menu of a route's page; nothing for pages outside the frame.
std::optional<Section> sectionOf(const PageRouteInfo &route);
// The placeholder in its frame, or nullptr when the route has no section.
QWidget *build(const PageRouteInfo &route);

} // namespace FramedPlaceholder

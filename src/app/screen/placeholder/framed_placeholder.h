#pragma once

#include "app/components/global/app_drawer_model.h"
#include "system/route/page_route_info.h"

#include <optional>

class QWidget;

/*
 * The page of a signed-in service whose screen is not built yet: its
 * placeholder inside the page frame, with the service's section menu and its
 * entry highlighted, so the frame can be used end to end meanwhile. The route
 * pages table gives each such route its section.
 */
namespace FramedPlaceholder {

struct Section
{
    AppDrawerModel model;
    std::optional<QString> activeKey;
};

// The placeholder in its frame. A route that carries a portal record shows
// the portal's title, logos and menu title in the frame.
QWidget *build(const PageRouteInfo &route, const Section &section);

} // namespace FramedPlaceholder

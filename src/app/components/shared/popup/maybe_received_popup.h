#pragma once

#include "system/route/page_route_info.h"

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

/*
 * What a charged submission says when its answer was lost after the whole
 * request had left (ApiFailure::mayHaveArrived): the app cannot know whether
 * the server took it, so it says that it may have arrived and leads to the
 * activity list, where an arrived submission shows, before it is sent again.
 * "Not sent" would invite a second, charged submission. The popup is named
 * "maybeReceivedPopup" (its text "maybeReceivedText"). Its text says that the
 * form keeps what was typed, and every way out keeps it: the form's page is
 * kept for the user's return (AppNavigator::keepCurrent), so that no way off
 * it asks to give it up and every way back finds it; its cross and Escape
 * only close it, and its button opens the list over the form's page.
 */
namespace MaybeReceivedPopup {

// Without a list (a submission to a partner bank, which has no list here)
// the text says to ask the partner, and the button only closes.
QCoro::Task<> show(QWidget *context, std::optional<PageRouteInfo> list);

} // namespace MaybeReceivedPopup

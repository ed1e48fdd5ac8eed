#pragma once

#include <QCoro/QCoroTask>

#include <functional>

class QWidget;

/*
 * What a charged submission says when its answer was lost after the whole
 * request had left (ApiFailure::mayHaveArrived): the app cannot know whether
 * the server took it, so it says that it may have arrived and leads to the
 * activity list, where an arrived submission shows, before it is sent again.
 * "Not sent" would invite a second, charged submission. The popup is named
 * "maybeReceivedPopup" (its text "maybeReceivedText"); its button runs
 * openList, while its cross, Escape and a tap beside it only close it, so the
 * form behind keeps what the text says it keeps.
 */
namespace MaybeReceivedPopup {

// Without openList (a submission to a partner bank, which has no list here)
// the text says to ask the partner, and the button only closes.
QCoro::Task<> show(QWidget *context, std::function<void()> openList);

} // namespace MaybeReceivedPopup

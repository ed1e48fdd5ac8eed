#pragma once

class QWidget;

/*
 * A result or refusal popup that appears where the user is still clicking
 * (the second click of a double-click on the button that sent the request,
 * or a third click when nothing seemed to happen) would be dismissed before
 * it was read. For longer than a slow double-click after it appears, mouse
 * presses and releases in its window are ignored; keys are not. Meanwhile its
 * buttons look as they do when they cannot be pressed (AppPressHold), so that
 * the user sees the popup is not ready yet rather than a button that does
 * nothing. The moment is timed by AppTimer. The modal layer starts it for
 * every outcome it shows.
 */
namespace ClickHold {

// Starts the moment for a popup about to be shown.
void start(QWidget *popup);
// Whether the popup still ignores clicks.
bool isHolding(const QWidget *popup);
// How long the moment lasts, in milliseconds: twice the platform's
// double-click interval, and never less than twice 400 ms.
int holdMs();

} // namespace ClickHold

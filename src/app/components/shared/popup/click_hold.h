#pragma once

class QWidget;

/*
 * A result or refusal popup that appears where the user is still clicking
 * (the second click of a double-click on the button that sent the request)
 * would be dismissed before it was read. For as long as a double-click takes
 * after it appears, mouse presses and releases in its window are ignored;
 * keys are not. The moment is timed by AppTimer.
 */
namespace ClickHold {

// Starts the moment for a popup about to be shown.
void start(QWidget *popup);
// Whether the popup still ignores clicks.
bool isHolding(const QWidget *popup);

} // namespace ClickHold

#pragma once

#include <QVariant>
#include <QWidget>

/*
 * A surface that ignores presses for a moment (a popup that has just told an
 * outcome, while the clicks that sent the request may still come) marks
 * itself held; its buttons then look as they do when they cannot be pressed,
 * so that a press that goes nowhere is not taken for a broken button. The
 * surface repaints itself when the moment ends.
 */
namespace AppPressHold {

// The property that marks the held surface.
inline constexpr char kHeld[] = "pressesHeld";
// How strongly a button with no disabled look of its own is drawn meanwhile.
inline constexpr double kHeldOpacity = 0.38;

// Whether `button` or a parent of it in its window is held.
inline bool isHeld(const QWidget *button)
{
    for (const QWidget *up = button; up; up = up->parentWidget()) {
        if (up->property(kHeld).toBool())
            return true;
        if (up->isWindow())
            break;
    }
    return false;
}

} // namespace AppPressHold

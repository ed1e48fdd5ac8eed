#pragma once

#include <optional>

class QWidget;

/*
 * The see-through background of the app's own popup windows (menus, tooltips,
 * pickers): their rounded corners and shadows need a compositing window
 * manager. On an X server without one a translucent window shows black where
 * it should be see-through, so there the popup stays opaque and its window is
 * cut to its rounded box instead (no shadow).
 */
namespace PopupSurface {

// Prepares a popup window whose box is rect() less inset on every side,
// with corners of radius; call before it is first shown.
void setUp(QWidget *popup, double radius, int inset = 0);

// Whether top-level windows can be see-through on this display.
bool translucencyWorks();

// Tests choose the answer of translucencyWorks(); nothing: ask the display.
void setTranslucencyForTests(std::optional<bool> works);

} // namespace PopupSurface

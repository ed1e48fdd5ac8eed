#pragma once

class QWidget;

/*
 * Whether a control that draws its own focus look (a list row's fill, a
 * radio's halo, a picker cell's ring) shows it now: while it has the keys and
 * the user's last input was a key, as the window's focus ring does. After a
 * click none shows until a key is pressed: a mark that follows the mouse
 * points at a place the user never chose.
 * The window's keyboard aid says which input came last; without one (a
 * control shown on its own) the look follows the focus alone.
 */
namespace FocusLook {

// The control has the keys and shows it.
bool shows(const QWidget *control);

bool keysInUse();

// The keyboard aid: the user's last input was a key (true) or a click. The
// control that has the keys is drawn again when it changes.
void setKeysInUse(bool inUse);

// The look follows the focus alone again (the aid went).
void followFocusAlone();

} // namespace FocusLook

#pragma once

#include <QRect>

#include <functional>

class QWidget;

/*
 * Where a menu, picker or panel that opens from a field goes: inside the
 * window that holds the field (a user sees nothing past its edges, and on a
 * desktop the screen is larger than the window), below the field when there
 * is room, above it when there is not. Each popup of the app places itself
 * through these, so they all follow one rule.
 */
namespace PopupPlacement {

// The global rectangle of the window that holds `widget`; for a widget in a
// popup with a parent, the window that the popup opened from.
QRect windowArea(const QWidget *widget);

// The rectangle for a popup of `size` opening from `field` (both global) in
// `area`, never over the field while the area leaves room elsewhere: below
// the field, else above it; else a popup that scrolls (`canShrink`) is cut to
// the roomier side when that leaves it `leastHeight`; else it opens beside the
// field, right then left; else a popup that scrolls is cut all the same, and
// one that cannot keeps its height and is pushed inside the area, over the
// field. Below or above, its left edge follows the field's, kept inside the
// area.
QRect nextTo(const QRect &field,
             const QSize &size,
             const QRect &area,
             int gap,
             bool canShrink,
             int leastHeight = 0);

// `popup` (global) moved the least to lie inside `area`, the top-left corner
// winning when it is larger than the area.
QPoint inside(const QRect &popup, const QRect &area);

// Keeps `popup`, a window of its own opened from `anchor`, on its anchor: when
// the anchor moves in its window (a page that reflows, a dialog that
// recentres, a panel that holds it and moves) or the window moves or changes
// size, `place` puts the popup again once the layouts have settled. Without
// `place`, or when the anchor is no longer shown, the popup closes, as a menu
// does. Called after each placement; it ends with the popup.
void follow(QWidget *popup, QWidget *anchor, std::function<void()> place = {});

} // namespace PopupPlacement

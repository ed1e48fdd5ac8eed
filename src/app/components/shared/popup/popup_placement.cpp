#include "popup_placement.h"

#include <QWidget>

#include <algorithm>

namespace PopupPlacement {

QRect windowArea(const QWidget *widget)
{
    // A popup opened from inside another (a date picker in a floating panel)
    // keeps to the window the user sees, not to the small window of the
    // panel it opens from: each popup leads to its parent's window.
    const QWidget *window = widget->window();
    while (window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    return {window->mapToGlobal(QPoint(0, 0)), window->size()};
}

QPoint inside(const QRect &popup, const QRect &area)
{
    const int x = std::max(area.left(), std::min(popup.left(), area.right() + 1 - popup.width()));
    const int y = std::max(area.top(), std::min(popup.top(), area.bottom() + 1 - popup.height()));
    return {x, y};
}

QRect nextTo(const QRect &field, const QSize &size, const QRect &area, int gap, bool canShrink)
{
    const int width = size.width();
    const int height = size.height();
    const int x = std::max(area.left(), std::min(field.left(), area.left() + area.width() - width));
    const int belowTop = field.top() + field.height() + gap;
    const int roomBelow = area.top() + area.height() - belowTop;
    const int aboveEnd = field.top() - gap; // the popup's bottom edge, exclusive
    const int roomAbove = aboveEnd - area.top();
    if (height <= roomBelow)
        return {x, belowTop, width, height};
    if (height <= roomAbove)
        return {x, aboveEnd - height, width, height};
    if (canShrink) {
        if (roomAbove > roomBelow)
            return {x, area.top(), width, roomAbove};
        return {x, belowTop, width, std::max(roomBelow, 0)};
    }
    // Whole, and over the field: a picker's buttons must stay in reach.
    const QRect below(x, belowTop, width, height);
    return {inside(below, area), size};
}

} // namespace PopupPlacement

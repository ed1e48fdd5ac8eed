#pragma once

#include "support/focus_order.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

/*
 * The places of a window that a mouse can click, found as the user finds
 * them: where the pointer turns into a hand. A widget that sets the hand
 * itself is one place; a widget that follows the pointer (it paints links,
 * tabs or icons and sets the hand over them alone) is moved over, point by
 * point, and each point under the hand is one. The keyboard sweep asks that
 * a Tab stop covers each, whatever the widget that paints it.
 */
namespace PointerRegions {

struct Spot
{
    QPoint at; // in the window's coordinates
    QPointer<QWidget> widget;
};

// The cursor over the widget: its own, else the nearest parent's that sets one.
inline Qt::CursorShape cursorOver(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_SetCursor))
            return w->cursor().shape();
        if (w->isWindow())
            break;
    }
    return Qt::ArrowCursor;
}

// The part of the widget that shows, in the window's coordinates.
inline QRect shownIn(const QWidget *widget)
{
    const QWidget *window = widget->window();
    QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        shown &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    return shown & window->rect();
}

// The hand spots of the shown widgets under root that `skip` does not rule
// out, the followed widgets probed every `step` pixels.
inline QList<Spot>
handSpots(QWidget *root, const std::function<bool(const QWidget *)> &skip, int step = 6)
{
    QWidget *window = root->window();
    QList<Spot> spots;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // A scroll bar is the mouse's way to scroll; the keys scroll a view
        // by moving through what it shows.
        if (!widget->isVisible() || !widget->isEnabled() || skip(widget) ||
            qobject_cast<const QAbstractSlider *>(widget))
            continue;
        const QRect shown = shownIn(widget);
        if (shown.isEmpty())
            continue;
        if (widget->testAttribute(Qt::WA_SetCursor) &&
            widget->cursor().shape() == Qt::PointingHandCursor) {
            const QPoint middle = shown.center();
            if (window->childAt(middle) && (window->childAt(middle) == widget ||
                                            widget->isAncestorOf(window->childAt(middle))))
                spots << Spot{middle, widget};
            continue;
        }
        if (!widget->hasMouseTracking())
            continue;
        const QCursor before = widget->cursor();
        const bool hadCursor = widget->testAttribute(Qt::WA_SetCursor);
        bool moved = false;
        for (int y = shown.top() + step / 2; y <= shown.bottom(); y += step) {
            for (int x = shown.left() + step / 2; x <= shown.right(); x += step) {
                const QPoint at(x, y);
                // Only where this widget is the one the pointer meets.
                if (window->childAt(at) != widget)
                    continue;
                const QPointF local = widget->mapFrom(window, at);
                QMouseEvent move(QEvent::MouseMove,
                                 local,
                                 widget->mapToGlobal(local),
                                 Qt::NoButton,
                                 Qt::NoButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(widget, &move);
                moved = true;
                if (cursorOver(widget) == Qt::PointingHandCursor)
                    spots << Spot{at, widget};
            }
        }
        if (moved) {
            // The pointer leaves: the widget's hover look goes as it came.
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(widget, &leave);
            if (hadCursor)
                widget->setCursor(before);
            else
                widget->unsetCursor();
        }
    }
    return spots;
}

// Whether a Tab stop of `stops` covers the spot: the stop shows over it, or
// the spot's widget lies inside the stop or inside the field that hands its
// focus on to the stop (a checkbox's caption beside its box). A stop that a
// bar laid over the page hides (content scrolled under a sticky header) does
// not cover the bar's spots.
inline bool isCovered(const Spot &spot, const QList<QWidget *> &stops)
{
    for (QWidget *stop : stops) {
        if (!stop)
            continue;
        QWidget *field = FocusOrder::fieldOf(stop);
        if (spot.widget && (spot.widget == stop || stop->isAncestorOf(spot.widget) ||
                            field->isAncestorOf(spot.widget)))
            return true;
        if (!shownIn(stop).contains(spot.at))
            continue;
        // Where the pointer meets the spot's own widget, a stop that is not
        // inside it lies beneath.
        const QWidget *met = stop->window()->childAt(spot.at);
        const bool hidden = met && spot.widget && spot.widget->window() == stop->window() &&
                            (met == spot.widget || spot.widget->isAncestorOf(met)) &&
                            !spot.widget->isAncestorOf(stop);
        if (!hidden)
            return true;
    }
    return false;
}

} // namespace PointerRegions

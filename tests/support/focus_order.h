#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

/*
 * Keyboard order checks for a form: which controls Tab reaches inside a part
 * of the window, and whether their places on screen follow reading order
 * (top to bottom, left to right within a row). The walk presses the keys a
 * user presses, so a control that eats Tab or a chain that leaves and comes
 * back shows as it would to them.
 */
namespace FocusOrder {

// The control's box in the window's coordinates, with every scroll area
// around it scrolled to its start: its place on the page as a whole. The walk
// scrolls the page as it goes, and a control above the scrolled-to part still
// reads before the ones below it.
inline QRect boxOf(const QWidget *control)
{
    QPoint at(0, 0);
    for (const QWidget *w = control; w && !w->isWindow(); w = w->parentWidget()) {
        at += w->pos();
        const QWidget *viewport = w->parentWidget();
        const auto *scroll =
            viewport ? qobject_cast<const QAbstractScrollArea *>(viewport->parentWidget())
                     : nullptr;
        if (scroll && scroll->viewport() == viewport) {
            at += QPoint(scroll->horizontalScrollBar()->value(),
                         scroll->verticalScrollBar()->value());
        }
    }
    return QRect(at, control->size());
}

// A text field of several lines that takes typing: a scroll area, and still
// a field the keyboard must reach.
inline bool isTypedInto(const QWidget *widget)
{
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(widget))
        return !rich->isReadOnly();
    return false;
}

// True when a part around the control (below its window) is held to no
// height or width: a panel rolled up shows none of what it holds, though Qt
// counts it as visible. (A part just shown, not yet placed by its layout, has
// no size either, but may grow.)
inline bool isInCollapsedPart(const QWidget *control)
{
    for (const QWidget *w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->maximumWidth() <= 0 || w->maximumHeight() <= 0)
            return true;
    }
    return false;
}

// A control that Tab can reach: shown (not in a collapsed part), enabled, taking focus from the
// keyboard itself (a control that hands its focus to a child is reached through it); a scroll area
// only when it is a text field or marked as read by scrolling.
inline bool isTabStop(const QWidget *widget)
{
    return widget->isVisible() && !isInCollapsedPart(widget) && widget->isEnabled() &&
           !widget->focusProxy() && (widget->focusPolicy() & Qt::TabFocus) &&
           (!qobject_cast<const QAbstractScrollArea *>(widget) || isTypedInto(widget) ||
            widget->property("tabStopScrolls").toBool());
}

// Every control under root that Tab should reach.
// A part that the page marks as passed by Tab (a bar that repeats the page's
// controls) holds no stop.
inline bool isPassedBy(const QWidget *widget, const QWidget *root)
{
    for (const QWidget *w = widget; w && w != root; w = w->parentWidget()) {
        if (w->property("tabPassesBy").toBool())
            return true;
    }
    return false;
}

inline QList<QWidget *> tabStops(QWidget *root)
{
    QList<QWidget *> stops;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (isTabStop(widget) && !isPassedBy(widget, root))
            stops << widget;
    }
    return stops;
}

// True when b comes after a for the eye: on a lower line, or on the same line
// (their boxes share height) further right.
inline bool readsAfter(const QRect &a, const QRect &b)
{
    const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    const bool sameLine = shared > std::min(a.height(), b.height()) / 2;
    if (sameLine)
        return b.left() > a.left() || (b.left() == a.left() && b.top() > a.top());
    return b.center().y() > a.center().y();
}

// The first control for the eye among the stops.
inline QWidget *firstInReadingOrder(const QList<QWidget *> &stops)
{
    QWidget *first = nullptr;
    for (QWidget *stop : stops) {
        if (!first || readsAfter(boxOf(stop), boxOf(first)))
            first = stop;
    }
    return first;
}

// Presses Tab (or Shift+Tab) from start and lists the controls reached under
// root, start first, until the focus leaves root or comes back to one seen.
inline QList<QWidget *> walk(QWidget *root, QWidget *start, bool backwards = false, int limit = 200)
{
    QList<QWidget *> reached;
    start->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    QWidget *now = QApplication::focusWidget();
    while (now && root->isAncestorOf(now) && !reached.contains(now) && reached.size() < limit) {
        reached << now;
        QTest::keyClick(now, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        // A field left behind may show its message and push the rest down; Qt
        // lays that out before the user sees the next control, and so here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        now = QApplication::focusWidget();
    }
    return reached;
}

// What the user sees as the stop's field: the stop, or the widget around it
// (below `within`, when given) that hands its focus on to the stop and draws
// its box (a text field's frame with its label).
inline QWidget *fieldOf(QWidget *stop, const QWidget *within = nullptr)
{
    QWidget *field = stop;
    for (QWidget *up = stop->parentWidget(); up && !up->isWindow() && up != within;
         up = up->parentWidget()) {
        QWidget *proxy = up->focusProxy();
        while (proxy && proxy->focusProxy())
            proxy = proxy->focusProxy();
        if (proxy == stop)
            field = up;
    }
    return field;
}

// How far outside its control a drawn focus ring reaches (its gap and pen).
inline constexpr int kRingReach = 3;

// A scroll area around a stop and the sides of it ("top", "bottom"...) that
// cut the stop's field or the ring around it.
struct Cut
{
    const QAbstractScrollArea *area;
    QStringList sides;
};

// Where the scroll areas around the stop cut its field (fieldOf) with the
// ring around it; empty when it shows whole. A field taller than the area's
// view needs only the stop itself whole; a ring beyond the scrolled
// content's own edge is cut to it by design and not asked for.
inline QList<Cut> cutsOf(QWidget *stop)
{
    QList<Cut> cuts;
    for (QWidget *up = stop->parentWidget(); up; up = up->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(up);
        const QWidget *viewport = area ? area->viewport() : nullptr;
        if (!viewport || !viewport->isAncestorOf(stop))
            continue;
        QWidget *content = stop;
        while (content->parentWidget() != viewport)
            content = content->parentWidget();
        QWidget *field = fieldOf(stop, content);
        if (field->height() + 2 * kRingReach > viewport->height())
            field = stop;
        const QRect box = QRect(field->mapTo(viewport, QPoint(0, 0)), field->size())
                              .adjusted(-kRingReach, -kRingReach, kRingReach, kRingReach) &
                          content->geometry();
        const QRect view = viewport->rect();
        Cut cut{area, {}};
        // clang-format off
        const struct { const char *name; bool out; } sides[] = {
            {"top", box.top() < view.top()}, {"bottom", box.bottom() > view.bottom()},
            {"left", box.left() < view.left()}, {"right", box.right() > view.right()},
        };
        // clang-format on
        for (const auto &side : sides) {
            if (side.out)
                cut.sides << QLatin1String(side.name);
        }
        if (!cut.sides.isEmpty())
            cuts << cut;
    }
    return cuts;
}

inline QString describe(const QWidget *control)
{
    const QRect box = boxOf(control);
    return QStringLiteral("%1 (%2) at %3,%4")
        .arg(control->objectName(), QString::fromLatin1(control->metaObject()->className()))
        .arg(box.x())
        .arg(box.y());
}

// Walks root forwards from its first control and back from its last; empty
// when Tab reaches every control in reading order and Shift+Tab retraces it,
// otherwise what went wrong.
inline QString readingOrderFault(QWidget *root)
{
    const QList<QWidget *> stops = tabStops(root);
    if (stops.isEmpty())
        return QStringLiteral("no control to reach");
    const QList<QWidget *> forwards = walk(root, firstInReadingOrder(stops));
    for (QWidget *stop : stops) {
        if (!forwards.contains(stop))
            return QStringLiteral("Tab never reaches ") + describe(stop);
    }
    for (qsizetype i = 1; i < forwards.size(); ++i) {
        if (!readsAfter(boxOf(forwards.at(i - 1)), boxOf(forwards.at(i))))
            return QStringLiteral("Tab goes from %1 to %2")
                .arg(describe(forwards.at(i - 1)), describe(forwards.at(i)));
    }
    QList<QWidget *> backwards = walk(root, forwards.constLast(), true);
    std::reverse(backwards.begin(), backwards.end());
    if (backwards != forwards) {
        for (qsizetype i = 0; i < std::min(backwards.size(), forwards.size()); ++i) {
            if (backwards.at(i) != forwards.at(i))
                return QStringLiteral("Shift+Tab reaches %1 where Tab had %2")
                    .arg(describe(backwards.at(i)), describe(forwards.at(i)));
        }
        return QStringLiteral("Shift+Tab reaches %1 controls, Tab %2")
            .arg(backwards.size())
            .arg(forwards.size());
    }
    return QString();
}

} // namespace FocusOrder

#include "reading_focus_order.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <numeric>

namespace {

// The items of a layout in the order they are seen: a grid or form row by
// row, a box in its direction.
QList<QLayoutItem *> itemsInReadingOrder(QLayout *layout)
{
    QList<QLayoutItem *> items;
    for (int i = 0; i < layout->count(); ++i)
        items << layout->itemAt(i);
    QList<std::pair<int, int>> cells;
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        for (int i = 0; i < items.size(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            cells.append({row, column});
        }
    } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        for (int i = 0; i < items.size(); ++i) {
            int row = 0;
            QFormLayout::ItemRole role = QFormLayout::LabelRole;
            form->getItemPosition(i, &row, &role);
            cells.append({row, int(role)});
        }
    } else if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
        const bool mirrored =
            layout->parentWidget() && layout->parentWidget()->layoutDirection() == Qt::RightToLeft;
        if (box->direction() == QBoxLayout::BottomToTop ||
            (box->direction() == QBoxLayout::RightToLeft) != mirrored)
            std::reverse(items.begin(), items.end());
    }
    if (cells.isEmpty())
        return items;
    QList<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(
        order.begin(), order.end(), [&cells](int a, int b) { return cells.at(a) < cells.at(b); });
    QList<QLayoutItem *> sorted;
    for (int index : order)
        sorted << items.at(index);
    return sorted;
}

void collectWidget(QWidget *widget, QList<QWidget *> &all);

void collectLayout(QLayout *layout, QList<QWidget *> &all)
{
    for (QLayoutItem *item : itemsInReadingOrder(layout)) {
        if (QWidget *widget = item->widget())
            collectWidget(widget, all);
        else if (QLayout *inner = item->layout())
            collectLayout(inner, all);
    }
}

// True when b comes after a for the eye: on a lower line, or on the same line
// (their boxes share most of the lower one's height) further right.
bool readsAfter(const QRect &a, const QRect &b)
{
    const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    if (shared > std::min(a.height(), b.height()) / 2)
        return b.left() > a.left();
    return b.center().y() > a.center().y();
}

// The widget, then what its layout places in reading order; a child that no
// layout places (a close cross in a card's corner, a floating button) goes
// before the first laid-out sibling that reads after it.
void collectWidget(QWidget *widget, QList<QWidget *> &all)
{
    if (widget->isHidden() || all.contains(widget) ||
        widget->property(ReadingFocusOrder::kPassedBy).toBool())
        return;
    all << widget;
    const qsizetype laidOut = all.size();
    if (QLayout *layout = widget->layout())
        collectLayout(layout, all);
    const QObjectList children = widget->children();
    for (QObject *child : children) {
        auto *inner = qobject_cast<QWidget *>(child);
        if (!inner || inner->isWindow() || inner->isHidden() || all.contains(inner))
            continue;
        QList<QWidget *> placed;
        collectWidget(inner, placed);
        qsizetype at = all.size();
        for (qsizetype i = laidOut; i < all.size(); ++i) {
            QWidget *sibling = all.at(i);
            if (sibling->parentWidget() == widget &&
                readsAfter(inner->geometry(), sibling->geometry())) {
                at = i;
                break;
            }
        }
        for (qsizetype i = 0; i < placed.size(); ++i)
            all.insert(at + i, placed.at(i));
    }
}

// Every shown widget under root (root first) in reading order.
QList<QWidget *> walkFrom(QWidget *root)
{
    QList<QWidget *> all;
    collectWidget(root, all);
    return all;
}

// A scroll area takes the keyboard focus only to scroll: Tab passes it by. A
// multi-line text field is a scroll area too, and one the user types into is
// a stop like any other field.
bool isTypedInto(const QWidget *widget)
{
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(widget))
        return !rich->isReadOnly();
    return false;
}

bool isTabStop(const QWidget *widget)
{
    return widget->isEnabled() && !widget->focusProxy() && (widget->focusPolicy() & Qt::TabFocus) &&
           (!qobject_cast<const QAbstractScrollArea *>(widget) || isTypedInto(widget) ||
            widget->property(ReadingFocusOrder::kScrollStop).toBool());
}

// Brings the control into view in every scroll area around it.
void reveal(QWidget *control)
{
    for (QWidget *up = control->parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            if (scroll->widget() && scroll->widget()->isAncestorOf(control))
                scroll->ensureWidgetVisible(control, 0, 16);
        }
    }
}

} // namespace

QList<QWidget *> ReadingFocusOrder::tabStops(QWidget *root)
{
    QList<QWidget *> stops;
    if (!root)
        return stops;
    for (QWidget *widget : walkFrom(root)) {
        if (widget != root && isTabStop(widget))
            stops << widget;
    }
    return stops;
}

bool ReadingFocusOrder::moveFocus(QWidget *root, bool next)
{
    if (!root)
        return false;
    const QList<QWidget *> all = walkFrom(root);
    QList<qsizetype> stops;
    for (qsizetype i = 1; i < all.size(); ++i) {
        if (isTabStop(all.at(i)))
            stops << i;
    }
    if (stops.isEmpty())
        return false;
    // Where the focus is now: the focused widget, or the nearest of its
    // parents under root (a control that hands its focus on, a page).
    qsizetype at = -1;
    for (QWidget *now = QApplication::focusWidget(); now && at < 0; now = now->parentWidget()) {
        at = all.indexOf(now);
        if (now == root)
            break;
    }
    qsizetype target = -1;
    if (next) {
        target = stops.constFirst();
        for (qsizetype stop : stops) {
            if (stop > at) {
                target = stop;
                break;
            }
        }
    } else {
        target = stops.constLast();
        // A focused container sits before its controls: Shift+Tab from it
        // goes to what precedes it.
        for (auto it = stops.crbegin(); it != stops.crend(); ++it) {
            if (*it < at) {
                target = *it;
                break;
            }
        }
        if (at < 0)
            target = stops.constLast();
    }
    QWidget *control = all.at(target);
    control->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    reveal(control);
    return true;
}

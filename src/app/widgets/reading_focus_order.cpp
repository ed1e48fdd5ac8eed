#include "reading_focus_order.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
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

// A part held to no height or width (a guide rolled up) shows nothing of
// what it holds, though Qt counts it as shown: neither it nor anything in it
// is a stop until it opens. Its greatest size tells, not its size now: a part
// just shown has none until its layout has placed it.
bool isCollapsed(const QWidget *widget)
{
    return widget->maximumWidth() <= 0 || widget->maximumHeight() <= 0;
}

// A band laid across the top of a part (a bar that stays over a page while
// it scrolls): the part holds it whole, it starts at the part's top and
// spans most of its width. Corner crosses and floating buttons are no such
// band.
bool isBandOver(const QRect &band, const QRect &part)
{
    return part.contains(band) && band.top() == part.top() && 2 * band.width() > part.width();
}

// The widget, then what its layout places in reading order; a child that no
// layout places (a close cross in a card's corner, a floating button) goes
// before the first laid-out sibling that reads after it, and a band laid
// across a sibling's top before that sibling, where the eye meets it first.
void collectWidget(QWidget *widget, QList<QWidget *> &all)
{
    if (widget->isHidden() || isCollapsed(widget) || all.contains(widget) ||
        widget->property(ReadingFocusOrder::kPassedBy).toBool())
        return;
    all << widget;
    const qsizetype laidOut = all.size();
    if (QLayout *layout = widget->layout())
        collectLayout(layout, all);
    const QObjectList children = widget->children();
    for (QObject *child : children) {
        auto *inner = qobject_cast<QWidget *>(child);
        if (!inner || inner->isWindow() || inner->isHidden() || isCollapsed(inner) ||
            all.contains(inner))
            continue;
        QList<QWidget *> placed;
        collectWidget(inner, placed);
        qsizetype at = all.size();
        for (qsizetype i = laidOut; i < all.size(); ++i) {
            QWidget *sibling = all.at(i);
            if (sibling->parentWidget() == widget &&
                (readsAfter(inner->geometry(), sibling->geometry()) ||
                 isBandOver(inner->geometry(), sibling->geometry()))) {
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

// How far a focus ring lies outside its control: its gap and pen.
constexpr int kRingRoom = 3;
// Room kept above and below the field, where it fits. None at the sides: a
// table that scrolls sideways keeps its actions pinned at the visible edge,
// and room asked beside them would scroll the table on at each Tab.
constexpr int kMargin = 16;

// What the user sees as the focused field: the control, or the field around
// it that hands its focus on to the control (a text field's box with its
// label and message around the editor), the largest that is no taller than
// `height`, so that the control itself still comes whole into view.
QWidget *shownField(QWidget *control, const QWidget *content, int height)
{
    QWidget *field = control;
    for (QWidget *up = control->parentWidget(); up && up != content; up = up->parentWidget()) {
        QWidget *proxy = up->focusProxy();
        while (proxy && proxy->focusProxy())
            proxy = proxy->focusProxy();
        if (proxy == control && up->height() <= height)
            field = up;
    }
    return field;
}

// Scrolls the bar so that [first, last] of the content lies inside the
// `shown` long window it shows, its start first when it cannot all fit.
void scrollToSpan(QScrollBar *bar, int first, int last, int shownFrom, int shown)
{
    if (first < shownFrom || last - first + 1 > shown)
        bar->setValue(bar->value() + first - shownFrom);
    else if (last >= shownFrom + shown)
        bar->setValue(bar->value() + last - (shownFrom + shown - 1));
}

} // namespace

// Brings the field of the control, its ring included, into view in every
// scroll area around it. QScrollArea::ensureWidgetVisible is not enough: for
// a text field it shows only the text cursor, so a field reached by Tab could
// stay half cut at the area's edge.
void ReadingFocusOrder::reveal(QWidget *control)
{
    for (QWidget *up = control->parentWidget(); up; up = up->parentWidget()) {
        auto *scroll = qobject_cast<QScrollArea *>(up);
        QWidget *content = scroll ? scroll->widget() : nullptr;
        if (!content || !content->isAncestorOf(control))
            continue;
        const QSize room = scroll->viewport()->size();
        const QWidget *field = shownField(control, content, room.height() - 2 * kRingRoom);
        QRect wanted(field->mapTo(content, QPoint(0, 0)), field->size());
        wanted.adjust(-kRingRoom, -kRingRoom, kRingRoom, kRingRoom);
        const int dy = std::clamp((room.height() - wanted.height()) / 2, 0, kMargin);
        // Nothing shows beyond the content's own edges (a ring there is cut
        // to them), so nothing there is asked for.
        wanted = wanted.adjusted(0, -dy, 0, dy) & content->rect();
        if (wanted.isEmpty())
            continue;
        const int covered = std::clamp(
            scroll->property(ReadingFocusOrder::kCoveredTop).toInt(), 0, room.height() / 2);
        scrollToSpan(scroll->verticalScrollBar(),
                     wanted.top(),
                     wanted.bottom(),
                     -content->y() + covered,
                     room.height() - covered);
        if (!scroll->isRightToLeft())
            scrollToSpan(scroll->horizontalScrollBar(),
                         wanted.left(),
                         wanted.right(),
                         -content->x(),
                         room.width());
        else
            scroll->ensureWidgetVisible(control, 0, 0);
    }
}

void ReadingFocusOrder::revealOnceLaidOut(QWidget *part)
{
    // Queued behind the layout requests the part's arrival posted; each level
    // of layout asks its parent again, so those are run out before it is
    // placed (as Qt does before it shows a window).
    QMetaObject::invokeMethod(
        part,
        [part = QPointer<QWidget>(part)] {
            for (int round = 0; round < 4 && part; ++round)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            if (part && part->isVisible())
                reveal(part);
        },
        Qt::QueuedConnection);
}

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

QWidget *ReadingFocusOrder::arrivalStop(QWidget *root)
{
    for (QWidget *stop : tabStops(root)) {
        if (!stop->property(kDestructive).toBool())
            return stop;
    }
    return nullptr;
}

QWidget *ReadingFocusOrder::stopAtOrAfter(QWidget *root, const QRect &place)
{
    const QList<QWidget *> stops = tabStops(root);
    for (QWidget *stop : stops) {
        const QRect box(stop->mapTo(root, QPoint(0, 0)), stop->size());
        if (!readsAfter(box, place))
            return stop;
    }
    return stops.value(0);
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
    // The window's own focus child, not the application's: a window that is
    // not active (a kiosk session without a window manager never makes it so)
    // has no application focus widget, and Tab would start over each time.
    qsizetype at = -1;
    for (QWidget *now = root->window()->focusWidget(); now && at < 0; now = now->parentWidget()) {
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

void ReadingFocusOrder::handKeysOver(const QWidget *oldPart, QWidget *newPart)
{
    const QWidget *focused = QApplication::focusWidget();
    if (!oldPart || !newPart || !focused || (focused != oldPart && !oldPart->isAncestorOf(focused)))
        return;
    QWidget *target = newPart;
    if (focused != oldPart) {
        if (focused->objectName().isEmpty())
            return;
        target = newPart->findChild<QWidget *>(focused->objectName());
    }
    // A part put in a layout is shown from the event loop; the keys must
    // move before the old part is hidden, which would hand them on by Tab.
    newPart->show();
    if (target && target->isVisible() && target->isEnabled())
        target->setFocus(Qt::ShortcutFocusReason);
}

#include "popup_placement.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

// Watches an anchor and the widgets and windows that hold it for the moves
// and resizes that carry it elsewhere; a child of its popup.
class AnchorWatch : public QObject
{
public:
    explicit AnchorWatch(QWidget *popup)
        : QObject(popup)
        , m_popup(popup)
    {
        setObjectName(QStringLiteral("popupAnchorWatch"));
    }

    ~AnchorWatch() override { unwatch(); }

    void watch(QWidget *anchor, std::function<void()> place)
    {
        unwatch();
        m_anchor = anchor;
        m_place = std::move(place);
        // Up to the app's window: past a popup's own window (a picker in a
        // floating panel) to the host the panel opened from.
        for (QWidget *w = anchor; w; w = w->parentWidget()) {
            w->installEventFilter(this);
            m_chain << w;
        }
        m_last = where();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Hide:
        case QEvent::ParentChange:
            schedule();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void unwatch()
    {
        for (const QPointer<QWidget> &w : std::as_const(m_chain)) {
            if (w)
                w->removeEventFilter(this);
        }
        m_chain.clear();
    }

    // The anchor's global rectangle and the window area it keeps to.
    QPair<QRect, QRect> where() const
    {
        if (!m_anchor)
            return {};
        return {QRect(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size()),
                PopupPlacement::windowArea(m_anchor)};
    }

    void schedule()
    {
        if (m_pending || !m_popup || !m_popup->isVisible())
            return;
        m_pending = true;
        // After the layouts that the move or resize set off have run.
        QMetaObject::invokeMethod(
            this, [this] { check(); }, Qt::QueuedConnection);
    }

    void check()
    {
        m_pending = false;
        if (!m_popup || !m_popup->isVisible())
            return;
        if (!m_anchor || !m_anchor->isVisible()) {
            m_popup->close();
            return;
        }
        const QPair<QRect, QRect> now = where();
        if (now == m_last)
            return;
        m_last = now;
        if (!m_place) {
            m_popup->close();
            return;
        }
        // A copy: placing may hand this watch a new anchor and placement.
        const std::function<void()> place = m_place;
        place();
    }

    QPointer<QWidget> m_popup;
    QPointer<QWidget> m_anchor;
    std::function<void()> m_place;
    QList<QPointer<QWidget>> m_chain;
    QPair<QRect, QRect> m_last;
    bool m_pending = false;
};

} // namespace

namespace PopupPlacement {

void follow(QWidget *popup, QWidget *anchor, std::function<void()> place)
{
    if (!popup || !anchor)
        return;
    // One watch per popup: a popup placed again keeps the latest anchor.
    // Found by its name: the watch is no class of its own to the meta-object system.
    auto *watch = static_cast<AnchorWatch *>(popup->findChild<QObject *>(
        QStringLiteral("popupAnchorWatch"), Qt::FindDirectChildrenOnly));
    if (!watch)
        watch = new AnchorWatch(popup);
    watch->watch(anchor, std::move(place));
}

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

QRect nextTo(const QRect &field,
             const QSize &size,
             const QRect &area,
             int gap,
             bool canShrink,
             int leastHeight)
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
    const int roomier = std::max(roomAbove, roomBelow);
    if (canShrink && roomier >= std::min(leastHeight, height)) {
        if (roomAbove > roomBelow)
            return {x, area.top(), width, roomAbove};
        return {x, belowTop, width, std::max(roomBelow, 0)};
    }
    // Beside the field, level with it as far as the area allows: the field
    // stays in sight and in reach, as a popup over it would not leave it.
    const int y = std::max(area.top(), std::min(field.top(), area.bottom() + 1 - height));
    const int rightOf = field.right() + 1 + gap;
    if (height <= area.height() && rightOf + width <= area.right() + 1)
        return {rightOf, y, width, height};
    const int leftOf = field.left() - gap - width;
    if (height <= area.height() && leftOf >= area.left())
        return {leftOf, y, width, height};
    if (canShrink) {
        if (roomAbove > roomBelow)
            return {x, area.top(), width, roomAbove};
        return {x, belowTop, width, std::max(roomBelow, 0)};
    }
    // Whole, and over the field: a window too small for it on every side.
    const QRect below(x, belowTop, width, height);
    return {inside(below, area), size};
}

} // namespace PopupPlacement

/*
 * One walk over the items, arrange(), both measures and places, so the height told to Qt and the
 * positions set later follow the same rules. heightForWidth() and runCount() only measure;
 * setGeometry() moves the items. Heights are remembered by width, and adding, taking or
 * invalidating forgets them.
 */
#include "wrap_layout.h"

#include <QWidget>

WrapLayout::WrapLayout(int spacing, int runSpacing, QWidget *parent)
    : QLayout(parent)
    , m_runSpacing(runSpacing)
{
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout()
{
    // The layout owns its items; takeAt(0) answers null once the list is empty, which ends the
    // loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void WrapLayout::addItem(QLayoutItem *item)
{
    m_heights.clear();
    m_items.append(item);
}

QLayoutItem *WrapLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    m_heights.clear();
    return m_items.takeAt(index);
}

int WrapLayout::heightForWidth(int width) const
{
    if (const int *kept = m_heights.find(width))
        return *kept;
    return m_heights.keep(width, arrange(QRect(0, 0, width, 0), false));
}

void WrapLayout::invalidate()
{
    // Qt comes here when an item's hint changes, so heights measured with the old hint must go.
    m_heights.clear();
    QLayout::invalidate();
}

QSize WrapLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize WrapLayout::sizeHint() const
{
    // Everything on one run.
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        width += (width > 0 ? spacing() : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void WrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrapLayout::runCount(int width) const
{
    int runs = 0;
    arrange(QRect(0, 0, width, 0), false, &runs);
    return runs;
}

int WrapLayout::arrange(const QRect &rect, bool apply, int *runs) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int runHeight = 0;
    int runCounter = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        QSize hint = item->sizeHint();
        // A wrapping text inside an item needs more height at the item's width.
        if (item->hasHeightForWidth())
            hint.setHeight(std::max(hint.height(), item->heightForWidth(hint.width())));
        const bool runStarted = x > area.x();
        // right() is the last pixel inside, hence the + 1: at width 100 and spacing 10, a second
        // item of 45 starts at 55, ends at 100 and stays. The first item of a run is not wrapped,
        // so one wider than the area leaves no empty run above it.
        if (runStarted && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += runHeight + m_runSpacing;
            runHeight = 0;
        }
        if (x == area.x())
            ++runCounter;
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + spacing();
        runHeight = std::max(runHeight, hint.height());
    }
    if (runs)
        *runs = runCounter;
    const QMargins m = contentsMargins();
    // Run spacing is added only on a wrap, so none trails: two runs of 20 with 8 between give 48.
    // When every item is empty only the margins remain.
    return (runCounter > 0 ? y + runHeight - area.y() : 0) + m.top() + m.bottom();
}

/*
 * Scrolls one child along one axis and holds its other side to the viewport's size. The scroll
 * area's own resizing is off, so fitChild sets the child's size, at construction and again after
 * each resize.
 */
#include "app_single_child_scroll_view.h"

#include <QResizeEvent>
#include <QScrollBar>

AppSingleChildScrollView::AppSingleChildScrollView(QWidget *child,
                                                   Qt::Orientation scrollDirection,
                                                   QWidget *parent)
    : QScrollArea(parent)
    , m_direction(scrollDirection)
{
    setObjectName(QStringLiteral("appSingleChildScrollView"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setWidget(child);
    const bool vertical = scrollDirection == Qt::Vertical;
    setHorizontalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // setWidget turns the child's background filling on, so this has to come after it.
    child->setAutoFillBackground(false);
    fitChild();
}

void AppSingleChildScrollView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fitChild();
}

void AppSingleChildScrollView::fitChild()
{
    QWidget *child = widget();
    if (!child)
        return;
    const QSize room = viewport()->size();
    if (m_direction == Qt::Vertical) {
        const int width = room.width();
        const int height =
            child->hasHeightForWidth() ? child->heightForWidth(width) : child->sizeHint().height();
        // The child never gets less than its minimum hint: a height of 40 for this width with a
        // minimum of 60 gives 60.
        child->resize(width, std::max(height, child->minimumSizeHint().height()));
    } else {
        child->resize(child->sizeHint().width(), room.height());
    }
}

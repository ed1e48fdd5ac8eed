#include "app_growing_scroll_view.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// What a body yields to at the least: a few lines, enough to show that more
// lies below and to take the wheel.
constexpr int kLeastHeight = 60;

} // namespace

AppGrowingScrollView::AppGrowingScrollView(QWidget *content, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("appGrowingScrollView"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    viewport()->setAutoFillBackground(false);
    setWidget(content);
    content->setAutoFillBackground(false); // setWidget turned it on
}

int AppGrowingScrollView::contentHeight(int width) const
{
    const QWidget *content = widget();
    if (!content)
        return 0;
    if (width > 0 && content->hasHeightForWidth())
        return std::max(content->heightForWidth(width), content->minimumSizeHint().height());
    return content->sizeHint().height();
}

QSize AppGrowingScrollView::sizeHint() const
{
    const QWidget *content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    const QMargins frame = contentsMargins();
    // Before it is laid out the view has no width of its own: the content's
    // wish stands in, and the popup lays out again once the width is known.
    const int width = this->width() > 0 ? this->width() - frame.left() - frame.right()
                                        : content->sizeHint().width();
    return QSize(content->sizeHint().width() + frame.left() + frame.right(),
                 contentHeight(width) + frame.top() + frame.bottom());
}

QSize AppGrowingScrollView::minimumSizeHint() const
{
    const QWidget *content = widget();
    if (!content)
        return QScrollArea::minimumSizeHint();
    const QMargins frame = contentsMargins();
    const int bar = verticalScrollBar()->sizeHint().width();
    return QSize(content->minimumSizeHint().width() + bar + frame.left() + frame.right(),
                 std::min(sizeHint().height(), kLeastHeight));
}

bool AppGrowingScrollView::eventFilter(QObject *watched, QEvent *event)
{
    // The content's filter is the scroll area's own: a change inside (a text
    // set anew) asks the popup to lay out again.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

void AppGrowingScrollView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // The height it asks for follows its width (the text wraps anew).
    if (event->oldSize().width() != event->size().width())
        updateGeometry();
}

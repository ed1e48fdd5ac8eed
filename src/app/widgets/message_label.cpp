#include "message_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

MessageLabel::MessageLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

QMargins MessageLabel::textMargins() const
{
    const int inner = margin();
    return contentsMargins() + QMargins(inner, inner, inner, inner);
}

double MessageLabel::layOut(QTextLayout &layout, double width) const
{
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layoutDirection());
    layout.setFont(font());
    layout.setTextOption(option);
    // Lines placed as a plain QLabel places them (the font's leading between
    // lines, each line on a whole pixel, none after the last), so that a
    // message whose words all fit is as high and sits where a label's would.
    const double leading = QFontMetricsF(font()).leading();
    double height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, width));
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return std::max(0.0, height);
}

int MessageLabel::heightForWidth(int width) const
{
    const QMargins around = textMargins();
    QTextLayout layout(text());
    const double height = layOut(layout, width - around.left() - around.right());
    return int(std::ceil(height)) + around.top() + around.bottom();
}

QSize MessageLabel::sizeHint() const
{
    // As wide as QLabel would wish (its words need no more), as high as the
    // text then needs.
    const int width = QLabel::sizeHint().width();
    return QSize(width, heightForWidth(width));
}

QSize MessageLabel::minimumSizeHint() const
{
    // No word holds it wider: any word may break.
    const QMargins around = textMargins();
    const int width =
        std::min(QLabel::minimumSizeHint().width(),
                 fontMetrics().averageCharWidth() * 8 + around.left() + around.right());
    return QSize(width, fontMetrics().height() + around.top() + around.bottom());
}

void MessageLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect box =
        contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    QTextLayout layout(text());
    const double height = layOut(layout, box.width());
    double top = box.top();
    if (alignment() & Qt::AlignVCenter)
        top += std::max(0.0, (box.height() - height) / 2);
    else if (alignment() & Qt::AlignBottom)
        top += std::max(0.0, box.height() - height);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    layout.draw(&painter, QPointF(box.left(), top));
}

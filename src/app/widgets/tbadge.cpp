/*
 * Measures and paints a rounded badge with an optional icon before its text. The size hint and the
 * painting share textFont and contentWidth, so the measured content is the content that gets
 * centred. The parameters are fixed at construction.
 */
#include "tbadge.h"

#include "app/widgets/painted_button.h"

#include <QPainter>

namespace {
constexpr double kSidePadding = 8;
constexpr double kIconGap = 4;
} // namespace

tBadge::tBadge(BadgeParams params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont tBadge::textFont() const
{
    // The badge keeps the surrounding family; only size and weight are its own.
    QFont font = this->font();
    // Pixel sizes are whole numbers in QFont, so a fractional font size is rounded here, for
    // measuring and painting alike.
    font.setPixelSize(qRound(m_params.fontSize));
    font.setWeight(QFont::Weight(m_params.fontWeight));
    return font;
}

double tBadge::contentWidth() const
{
    double width = QFontMetricsF(textFont()).horizontalAdvance(m_params.text);
    if (m_params.icon)
        width += m_params.icon->size + kIconGap;
    return width;
}

QSize tBadge::sizeHint() const
{
    // A given width replaces the measured one altogether, padding included. Otherwise text 40 wide
    // with an icon of 14 gives 40 + 14 + 4 + 16 = 74.
    const double width = m_params.width.value_or(contentWidth() + 2 * kSidePadding);
    return QSize(qCeil(width), qRound(m_params.height));
}

void tBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = CornerRadii::all(10).path(box);
    painter.fillPath(shape, m_params.colors.background);
    painter.setPen(QPen(m_params.colors.border, 1.0));
    painter.drawPath(shape);

    const QFont font = textFont();
    const QFontMetricsF metrics(font);
    // Icon and text are centred as one group: content 40 wide in a badge of 100 starts at 30.
    double x = (width() - contentWidth()) / 2;
    if (m_params.icon) {
        const double s = m_params.icon->size;
        painter.drawPixmap(QPointF(x, (height() - s) / 2),
                           m_params.icon->pixmap(devicePixelRatioF(), m_params.icon->color));
        x += s + kIconGap;
    }
    painter.setFont(font);
    painter.setPen(m_params.colors.text);
    // With the defaults the line box is 12 * 1.25 = 15 high, and in a height of 26 it starts at
    // 5.5.
    const double lineBox = m_params.fontSize * m_params.lineHeight;
    const QRectF textBox(x, (height() - lineBox) / 2, width() - x, lineBox);
    // The text is elided to the room between its start and the right edge of the widget.
    painter.drawText(textBox,
                     Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(m_params.text, Qt::ElideRight, width() - x));
}

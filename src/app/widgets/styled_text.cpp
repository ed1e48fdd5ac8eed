/*
 * Shows a text through AppTextLayout and keeps the resulting lines, so that size queries and
 * paints need not shape it again. Size hints use the unwrapped lines, while heightForWidth and
 * paintEvent both go through linesAt, so the height reported for a width matches what is drawn
 * there. Changing the text or the style drops the kept lines and asks for a new layout and a
 * repaint.
 */
#include "styled_text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

StyledText::StyledText(const QString &text,
                       AppTextStyleData style,
                       int maxLines,
                       Qt::Alignment alignment,
                       QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_style(std::move(style))
    , m_maxLines(maxLines)
    , m_alignment(alignment)
{
    // Layouts read the height-for-width flag from the size policy, so it must be set here for them
    // to ask heightForWidth.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StyledText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    invalidate();
}

void StyledText::setTextStyle(const AppTextStyleData &style)
{
    m_style = style;
    invalidate();
}

void StyledText::invalidate()
{
    // The kept lines belong to the old text and style, so both stores go before the new geometry
    // is requested.
    m_naturalLines.reset();
    m_widthLines.clear();
    updateGeometry();
    update();
}

QSizeF StyledText::naturalSize() const
{
    // Width 0 means unbounded, so only the text's own breaks and the line limit count. Lines and
    // size are stored together; m_natural is meaningful only while m_naturalLines is set.
    if (!m_naturalLines) {
        const AppTextLayout layout(m_text, m_style, m_maxLines);
        m_naturalLines = layout.lines(0);
        m_natural = layout.sizeOf(*m_naturalLines);
    }
    return m_natural;
}

QList<AppTextLayout::Line> StyledText::linesAt(int width) const
{
    // Wide enough for the text on its lines as written: nothing wraps.
    if (width <= 0 || width >= naturalSize().width())
        return *m_naturalLines;
    if (const QList<AppTextLayout::Line> *kept = m_widthLines.find(width))
        return *kept;
    return m_widthLines.keep(width, AppTextLayout(m_text, m_style, m_maxLines).lines(width));
}

bool StyledText::isElided() const
{
    return AppTextLayout(m_text, m_style, m_maxLines).isTruncated(width());
}

QSize StyledText::sizeHint() const
{
    const QSizeF natural = naturalSize();
    // Rounding up keeps the hinted width from forcing a wrap: a natural width of 120.3 gives 121,
    // which linesAt accepts as wide enough.
    return {int(std::ceil(natural.width())), int(std::ceil(natural.height()))};
}

QSize StyledText::minimumSizeHint() const
{
    // The least useful box is one line high and as wide as an ellipsis (U+2026).
    const QFontMetricsF metrics(m_style.font());
    return {int(std::ceil(metrics.horizontalAdvance(QChar(0x2026)))),
            int(std::ceil(m_style.lineHeight()))};
}

int StyledText::heightForWidth(int width) const
{
    const AppTextLayout layout(m_text, m_style, m_maxLines);
    // A width of 0 would be taken as unbounded and give the unwrapped height, so the width is
    // raised to at least 1.
    return int(std::ceil(layout.sizeOf(linesAt(std::max(1, width))).height()));
}

void StyledText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const AppTextLayout layout(m_text, m_style, m_maxLines);
    const QList<AppTextLayout::Line> shown = linesAt(width());
    const double textHeight = layout.sizeOf(shown).height();
    // Top alignment is the default. Centred text taller than the widget overflows both ways: a
    // height of 20 with text of 30 gives a top of -5.
    double top = 0;
    if (m_alignment & Qt::AlignVCenter)
        top = (height() - textHeight) / 2;
    else if (m_alignment & Qt::AlignBottom)
        top = height() - textHeight;
    layout.paintLines(painter,
                      shown,
                      QRectF(0, top, width(), textHeight),
                      m_alignment & Qt::AlignHorizontal_Mask);
}

AppTextStyleData fixedTextStyle(
    const QString &family, double size, int weight, const QColor &color, double lineHeight)
{
    AppTextStyleData style;
    style.family = family;
    style.size = size;
    style.weight = weight;
    style.color = color;
    style.height = lineHeight;
    return style;
}

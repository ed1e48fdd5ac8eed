#include "styled_text.h"

#include "style_kit/system/style/text_style/app_text_layout.h"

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
    m_natural.reset();
    m_lastWidth = -1;
    updateGeometry();
    update();
}

QSizeF StyledText::naturalSize() const
{
    if (!m_natural)
        m_natural = AppTextLayout(m_text, m_style, m_maxLines).size();
    return *m_natural;
}

bool StyledText::isElided() const
{
    return AppTextLayout(m_text, m_style, m_maxLines).isTruncated(width());
}

QSize StyledText::sizeHint() const
{
    const QSizeF natural = naturalSize();
    return {int(std::ceil(natural.width())), int(std::ceil(natural.height()))};
}

QSize StyledText::minimumSizeHint() const
{
    const QFontMetricsF metrics(m_style.font());
    return {int(std::ceil(metrics.horizontalAdvance(QChar(0x2026)))),
            int(std::ceil(m_style.lineHeight()))};
}

int StyledText::heightForWidth(int width) const
{
    const QSizeF natural = naturalSize();
    // Wide enough for the text on its lines as written: nothing wraps.
    if (width >= natural.width())
        return int(std::ceil(natural.height()));
    if (width != m_lastWidth) {
        m_lastWidth = width;
        m_lastHeight = int(std::ceil(
            AppTextLayout(m_text, m_style, m_maxLines).size(std::max(1, width)).height()));
    }
    return m_lastHeight;
}

void StyledText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const AppTextLayout layout(m_text, m_style, m_maxLines);
    const double textHeight = layout.size(width()).height();
    double top = 0;
    if (m_alignment & Qt::AlignVCenter)
        top = (height() - textHeight) / 2;
    else if (m_alignment & Qt::AlignBottom)
        top = height() - textHeight;
    layout.paint(
        painter, QRectF(0, top, width(), textHeight), m_alignment & Qt::AlignHorizontal_Mask);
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

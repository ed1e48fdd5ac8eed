/*
 * Breaks a text into lines with QTextLayout, then measures or paints those lines. Measuring, the
 * truncation test and painting share layout(), so they agree on the breaks for a given width.
 * sizeOf() and paintLines() take finished lines and do no wrapping, so the lines must come from
 * the same style and a matching width.
 */
#include "app_text_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <cmath>

namespace {
// Stands in for "no limit": far wider than a real line, yet still a finite width that QTextLine
// and elidedText accept.
constexpr double kUnbounded = 1.0e7;
}

AppTextLayout::AppTextLayout(QString text, AppTextStyleData style, int maxLines)
    : m_text(std::move(text))
    , m_style(std::move(style))
    , m_maxLines(maxLines)
{
    // QTextLayout breaks a line at a LineSeparator but not at '\n'. One character replaces one
    // character, so text positions stay the same.
    m_text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

QList<AppTextLayout::Line> AppTextLayout::layout(double availableWidth, bool *truncated) const
{
    const double width = availableWidth > 0 ? availableWidth : kUnbounded;
    const QFont font = m_style.font();
    QTextLayout text(m_text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text.setTextOption(option);

    QList<Line> result;
    bool cut = false;
    text.beginLayout();
    for (;;) {
        QTextLine line = text.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // One line beyond the limit is created just to learn that text is left over. With a limit
        // of 2, a text of exactly two lines ends at the invalid line above and is not marked as
        // cut.
        if (m_maxLines > 0 && result.size() == m_maxLines) {
            cut = true;
            break;
        }
        QString part = m_text.mid(line.textStart(), line.textLength());
        part.remove(QChar::LineSeparator);
        result.append({part, line.naturalTextWidth()});
    }
    text.endLayout();

    if (cut && !result.isEmpty()) {
        // The last shown line takes the rest of the text, cut with an ellipsis.
        int start = 0;
        // Lengths come from the layout, not from the result, whose lines have lost their
        // separators. For "ab" and "cd" split by a break, the first line counts 3 characters
        // although it shows 2.
        for (int i = 0; i < result.size() - 1; ++i)
            start += text.lineAt(i).textLength();
        // The ellipsis closes the last shown line; text after its line break stays hidden.
        QString rest = m_text.mid(start);
        const qsizetype lineBreak = rest.indexOf(QChar::LineSeparator);
        if (lineBreak >= 0)
            rest.truncate(lineBreak);
        const QFontMetricsF metrics(font);
        // The added ellipsis makes the cut visible even when the rest fits: "one", break, "two"
        // with a limit of 1 shows "one…". If the rest is too wide, elidedText drops the tail and
        // sets its own ellipsis.
        const QString elided = metrics.elidedText(rest + QChar(0x2026), Qt::ElideRight, width);
        result.last() = {elided, metrics.horizontalAdvance(elided)};
    }
    if (truncated)
        *truncated = cut;
    return result;
}

QList<AppTextLayout::Line> AppTextLayout::lines(double availableWidth) const
{
    return layout(availableWidth, nullptr);
}

bool AppTextLayout::isTruncated(double availableWidth) const
{
    bool cut = false;
    layout(availableWidth, &cut);
    return cut;
}

QSizeF AppTextLayout::size(double availableWidth) const
{
    return sizeOf(lines(availableWidth));
}

QSizeF AppTextLayout::sizeOf(const QList<Line> &shown) const
{
    double widest = 0.0;
    for (const Line &line : shown)
        widest = std::max(widest, line.width);
    // An empty list still takes the height of one line. Both measures are rounded up so that a
    // control sized in whole pixels does not come out a fraction too small.
    const int count = std::max<qsizetype>(1, shown.size());
    return {std::ceil(widest), std::ceil(count * m_style.lineHeight())};
}

void AppTextLayout::paint(QPainter &painter, const QRectF &rect, Qt::Alignment alignment) const
{
    paintLines(painter, lines(rect.width()), rect, alignment);
}

void AppTextLayout::paintLines(QPainter &painter,
                               const QList<Line> &shown,
                               const QRectF &rect,
                               Qt::Alignment alignment) const
{
    const QFont font = m_style.font();
    const QFontMetricsF metrics(font);
    const double lineHeight = m_style.lineHeight();
    // The line box is shared between ascent and descent in their proportion.
    const double glyphHeight = metrics.ascent() + metrics.descent();
    // For line height 24, ascent 15 and descent 5 the baseline lies at 24 * 15 / 20 = 18, so of
    // the 4 extra units 3 go above and 1 below. The check avoids dividing by zero.
    const double baseline =
        glyphHeight > 0 ? lineHeight * metrics.ascent() / glyphHeight : metrics.ascent();
    painter.save();
    painter.setFont(font);
    painter.setPen(m_style.color);
    // Swaps left and right for a right-to-left painter, because the x offsets below are plain
    // geometry.
    const Qt::Alignment h =
        QStyle::visualAlignment(painter.layoutDirection(), alignment & Qt::AlignHorizontal_Mask);
    double y = rect.top();
    // The bottom of rect is not consulted: lines that do not fit its height are drawn below it.
    for (const Line &line : shown) {
        double x = rect.left();
        if (h & Qt::AlignHCenter)
            x += (rect.width() - line.width) / 2;
        else if (h & Qt::AlignRight)
            x += rect.width() - line.width;
        painter.drawText(QPointF(x, y + baseline), line.text);
        y += lineHeight;
    }
    painter.restore();
}

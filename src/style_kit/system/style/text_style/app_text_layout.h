#pragma once

#include "app_text_style_data.h"

#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

/*
 * Lays out and paints a text the way the kit's text controls show it: wrapped
 * at word boundaries, each line exactly style.lineHeight() high with the extra
 * leading shared above and below in the font's ascent-to-descent proportion,
 * at most maxLines lines (0: no limit) with an ellipsis closing the last one
 * when text is cut.
 */
class AppTextLayout
{
public:
    struct Line
    {
        QString text;
        double width = 0.0;
    };

    AppTextLayout(QString text, AppTextStyleData style, int maxLines = 0);

    // Lines for an available width; a width of 0 or less means unbounded.
    QList<Line> lines(double availableWidth) const;
    bool isTruncated(double availableWidth) const;
    // Width of the widest line and total height for an available width.
    QSizeF size(double availableWidth = 0.0) const;
    // Paints into rect with the horizontal alignment (the text starts at the top).
    void paint(QPainter &painter, const QRectF &rect, Qt::Alignment alignment) const;

    // The same for lines already laid out by lines(): shaping the text is the
    // costly part of both, so a control that keeps its lines shapes it once.
    QSizeF sizeOf(const QList<Line> &shown) const;
    void paintLines(QPainter &painter,
                    const QList<Line> &shown,
                    const QRectF &rect,
                    Qt::Alignment alignment) const;

    const AppTextStyleData &style() const { return m_style; }

private:
    QList<Line> layout(double availableWidth, bool *truncated) const;

    QString m_text;
    AppTextStyleData m_style;
    int m_maxLines;
};

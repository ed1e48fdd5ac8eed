/*
 * Turns a text style into the QFont that Qt draws with, and derives changed copies of it. The
 * with-methods leave the object they are called on untouched.
 */
#include "app_text_style_data.h"

#include <QtMath>

QFont AppTextStyleData::font() const
{
    QFont f(family);
    // QFont rejects pixel sizes below 1: 13.5 becomes 14, while 0.3 rounds to 0 and is lifted to
    // 1.
    f.setPixelSize(qMax(1, qRound(size)));
    f.setWeight(QFont::Weight(weight));
    f.setStyle(QFont::StyleNormal);
    if (letterSpacing)
        f.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    // Kerning and hinting stay at their defaults; the fonts are designed for both.
    return f;
}

AppTextStyleData AppTextStyleData::withSize(double s) const
{
    AppTextStyleData copy = *this;
    copy.size = s;
    return copy;
}

AppTextStyleData AppTextStyleData::withWeight(int w) const
{
    AppTextStyleData copy = *this;
    copy.weight = w;
    return copy;
}

AppTextStyleData AppTextStyleData::withColor(const QColor &c) const
{
    AppTextStyleData copy = *this;
    copy.color = c;
    return copy;
}

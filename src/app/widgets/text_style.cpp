/*
 * Turns a TextStyle into a QFont and puts it, with its optional colour, on a label.
 */
#include "text_style.h"

#include <QLabel>

QFont TextStyle::font() const
{
    QFont font(family);
    // QFont rejects a pixel size of 0 or less, so sizes that round to 0 become 1.
    font.setPixelSize(qMax(1, qRound(size)));
    font.setWeight(QFont::Weight(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    font.setKerning(true);
    font.setUnderline(underline);
    return font;
}

void TextStyle::applyTo(QLabel *label) const
{
    label->setFont(font());
    if (color) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, *color);
        palette.setColor(QPalette::Text, *color);
        label->setPalette(palette);
    }
}

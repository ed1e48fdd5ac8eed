#include "control_fonts.h"

#include "utils/font_family.h"

#include <QWidget>

namespace ControlFonts {

namespace {
QFont family(const QString &name, int size, int weight)
{
    QFont f(name);
    f.setPixelSize(size);
    f.setWeight(QFont::Weight(weight));
    return f;
}
} // namespace

QFont poppins(int size, int weight)
{
    return family(FontFamily::poppins, size, weight);
}

QFont mulish(int size, int weight)
{
    return family(FontFamily::mulish, size, weight);
}

void setTextColor(QWidget *widget, const QColor &color)
{
    // Every role a text may be drawn in, as a style sheet's "color" sets
    // them: a label inside a button takes the button's background role and
    // so draws in ButtonText, not WindowText.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

} // namespace ControlFonts

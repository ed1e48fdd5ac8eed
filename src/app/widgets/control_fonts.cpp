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
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace ControlFonts

/*
 * Maps the two enums to a numeric weight and pixel size and applies them, with a fixed family and
 * colour, to a word-wrapping label.
 */
#include "subtitle.h"

#include "app/widgets/text_style.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

int Subtitle::weightOf(FontWeightType type)
{
    switch (type) {
    case FontWeightType::regular:
        return 400;
    case FontWeightType::semibold:
        return 600;
    case FontWeightType::bold:
        return 700;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it then
    // counts as regular.
    return 400;
}

double Subtitle::sizeOf(FontSizeType type)
{
    switch (type) {
    case FontSizeType::small:
        return 14;
    case FontSizeType::medium:
        return 16;
    case FontSizeType::large:
        return 18;
    }
    return 14;
}

Subtitle::Subtitle(const QString &text,
                   FontWeightType fontWeight,
                   FontSizeType fontSize,
                   QWidget *parent)
    : KeptHeightLabel(text, parent)
{
    // Without this QLabel guesses the format, and text that looks like markup would be rendered as
    // such.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TextStyle{
        FontFamily::poppins, sizeOf(fontSize), weightOf(fontWeight), QColor(AppColors::darkText)}
        .applyTo(this);
}

#pragma once

#include "style_kit/system/style/theme/app_colors.h"

#include <QColor>
#include <QMap>
#include <QString>

#include <optional>

// The look of one HTML tag.
struct HtmlTagStyle
{
    std::optional<QString> fontFamily;
    double fontSize = 16; // px
    std::optional<int> fontWeight;
    std::optional<QColor> color;
};

/*
 * The style sheet of the HTML texts shown in forms (terms, privacy and consent
 * letters): body in Poppins 16 px, h1 20 px bold in AppColors::themePrimary.
 */
namespace ThtmlStyles {

QMap<QString, HtmlTagStyle> defaultStyles();
// The same as CSS for a QTextDocument's default style sheet.
QString toCss(const QMap<QString, HtmlTagStyle> &styles);

} // namespace ThtmlStyles

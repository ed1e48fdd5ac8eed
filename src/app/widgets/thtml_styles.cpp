/*
 * Supplies the default tag styles and writes any such map out as CSS text, one rule per line.
 */
#include "thtml_styles.h"

#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QStringList>

QMap<QString, HtmlTagStyle> ThtmlStyles::defaultStyles()
{
    // The body sets no weight or colour, so toCss leaves those properties out.
    return {
        {QStringLiteral("body"), HtmlTagStyle{FontFamily::poppins, 16, std::nullopt, std::nullopt}},
        {QStringLiteral("h1"),
         HtmlTagStyle{std::nullopt, 20, 700, QColor(AppColors::themePrimary)}},
    };
}

QString ThtmlStyles::toCss(const QMap<QString, HtmlTagStyle> &styles)
{
    // QMap iterates in key order, so the rules come out sorted by tag, body before h1.
    QStringList rules;
    for (auto it = styles.cbegin(); it != styles.cend(); ++it) {
        QStringList props;
        if (it->fontFamily)
            props << QStringLiteral("font-family: '%1'").arg(*it->fontFamily);
        props << QStringLiteral("font-size: %1px").arg(it->fontSize);
        if (it->fontWeight)
            props << QStringLiteral("font-weight: %1").arg(*it->fontWeight);
        // HexRgb writes #rrggbb, so any alpha in the colour is dropped.
        if (it->color)
            props << QStringLiteral("color: %1").arg(it->color->name(QColor::HexRgb));
        // Both values go in through one arg call, so a %1 inside them is not replaced again.
        rules << QStringLiteral("%1 { %2; }").arg(it.key(), props.join(QStringLiteral("; ")));
    }
    return rules.join(QLatin1Char('\n'));
}

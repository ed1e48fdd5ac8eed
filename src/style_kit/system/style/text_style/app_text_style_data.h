#pragma once

#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

/*
 * One text style of the kit: family, size in logical pixels (fractional, as the
 * type scale computes it), weight 100..900, colour, line height as a multiple
 * of the size, and letter spacing in logical pixels. Screens that need a fixed
 * size copy a kit style and change the field.
 */
struct AppTextStyleData
{
    QString family = FontFamily::poppins;
    double size = 14.0;
    int weight = 400;
    QColor color = QColor(AppColors::black);
    double height = 1.2;
    std::optional<double> letterSpacing;

    // Pixel sizes are whole in Qt; the fraction is rounded here only.
    QFont font() const;
    // The height of one line of text.
    double lineHeight() const { return size * height; }

    AppTextStyleData withSize(double s) const;
    AppTextStyleData withWeight(int w) const;
    AppTextStyleData withColor(const QColor &c) const;

    bool operator==(const AppTextStyleData &) const = default;
};

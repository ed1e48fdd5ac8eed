#pragma once

#include "kept_height_label.h"

#include "style_kit/system/style/theme/app_colors.h"

enum class FontWeightType { regular, semibold, bold }; // 400, 600, 700
enum class FontSizeType { small, medium, large };      // 14, 16, 18

/*
 * A left-aligned subtitle in AppColors::darkText Poppins, its weight and size picked
 * from two short scales.
 */
class Subtitle : public KeptHeightLabel
{
    Q_OBJECT

public:
    Subtitle(const QString &text,
             FontWeightType fontWeight = FontWeightType::semibold,
             FontSizeType fontSize = FontSizeType::large,
             QWidget *parent = nullptr);

    static int weightOf(FontWeightType type);
    static double sizeOf(FontSizeType type);
};

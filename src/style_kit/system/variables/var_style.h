#pragma once

#include "style_kit/system/style/theme/app_colors.h"

#include <QColor>
#include <QPointF>

// A drop shadow as the kit's painters draw it.
struct AppBoxShadow
{
    QColor color;
    QPointF offset;
    double blurRadius = 0.0;
    double spreadRadius = 0.0;
};

// The kit's shared soft shadow (its toast card uses it).
inline const AppBoxShadow kBoxShadowSpread{
    QColor::fromRgba(AppColors::black20), QPointF(0, 0), 10.0, 0.0};

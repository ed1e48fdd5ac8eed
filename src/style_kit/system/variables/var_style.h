#pragma once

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
inline const AppBoxShadow kBoxShadowSpread{QColor::fromRgba(0x33000000), QPointF(0, 0), 10.0, 0.0};

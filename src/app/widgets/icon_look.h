#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

#include <optional>

/*
 * An icon as the controls take it: the image, its size in logical pixels and,
 * when given, the colour it is painted in (a tint over its shape).
 */
struct IconLook
{
    QIcon icon;
    int size = 20;
    std::optional<QColor> color;

    // The icon at its size for the given device pixel ratio, tinted in `colour`
    // when one is given.
    QPixmap pixmap(double devicePixelRatio, std::optional<QColor> colour) const;
};

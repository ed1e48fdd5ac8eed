#pragma once

#include <QColor>
#include <QPointF>

class QPainter;
class QPainterPath;

/*
 * A soft shadow under a surface, drawn as a few widening translucent rings:
 * enough for dialogs and tooltips, which are the only raised surfaces that
 * need room around them. The caller keeps `blur` pixels free around the path.
 */
namespace Elevation {

void paintShadow(
    QPainter &painter, const QPainterPath &surface, QColor colour, QPointF offset, double blur);

} // namespace Elevation

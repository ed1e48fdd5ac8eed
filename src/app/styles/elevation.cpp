/*
 * Paints a soft shadow by stacking translucent enlarged copies of a shape, widest first, and then
 * the shifted shape itself.
 */
#include "elevation.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

void Elevation::paintShadow(
    QPainter &painter, const QPainterPath &surface, QColor colour, QPointF offset, double blur)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPainterPath moved = surface.translated(offset);
    // At least one ring, which also keeps the division below from dividing by zero.
    const int rings = qMax(1, qRound(blur));
    const double alpha = colour.alphaF();
    // Each ring is the surface grown by i pixels; together their alphas fade out.
    for (int i = rings; i >= 1; --i) {
        QPainterPathStroker stroker;
        // A stroke straddles the outline, so a width of 2i reaches i pixels outward.
        stroker.setWidth(2.0 * i);
        stroker.setJoinStyle(Qt::RoundJoin);
        const QPainterPath grown = stroker.createStroke(moved).united(moved);
        QColor ring = colour;
        // With blur 4 and alpha 0.5, ring 4 gets 0.025 and ring 1 gets 0.1.
        ring.setAlphaF(alpha / (rings + 1) * (1.0 - double(i - 1) / rings));
        painter.setBrush(ring);
        painter.drawPath(grown);
    }
    QColor core = colour;
    core.setAlphaF(alpha / (rings + 1));
    painter.setBrush(core);
    painter.drawPath(moved);
    painter.restore();
}

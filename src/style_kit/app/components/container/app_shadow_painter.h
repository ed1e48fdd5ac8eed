#pragma once

#include "style_kit/system/variables/var_style.h"

class QPainter;
class QPainterPath;
class QRectF;

/*
 * Paints an AppBoxShadow under a surface: the surface's shape grown by the
 * spread, moved by the offset and blurred by the blur radius. The caller
 * keeps blur + spread pixels free around the surface for it.
 */
namespace AppShadowPainter {

void paint(QPainter &painter, const QPainterPath &surface, const AppBoxShadow &shadow);

// The shadow of a card raised to `elevation` (the kit's dialogs use 4).
AppBoxShadow elevation(double elevation);

// A rounded card: its shadow, then its fill.
void paintCard(QPainter &painter,
               const QRectF &card,
               double radius,
               const AppBoxShadow &shadow,
               const QColor &fill);

} // namespace AppShadowPainter

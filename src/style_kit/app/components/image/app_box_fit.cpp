/*
 * Computes where a scaled image lands in a box, and draws raster images there.
 */
#include "app_box_fit.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

// A 200 by 100 image in a 100 by 100 box has sx 0.5 and sy 1: contain gives 100 by 50, cover gives
// 200 by 100, reaching 50 past the box on the left and right.
QRectF appFittedRect(AppBoxFit fit, const QSizeF &imageSize, const QRectF &box)
{
    if (imageSize.isEmpty() || box.isEmpty())
        return {};
    const double sx = box.width() / imageSize.width();
    const double sy = box.height() / imageSize.height();
    double scale = 1.0;
    switch (fit) {
    case AppBoxFit::fill:
        return box;
    case AppBoxFit::contain:
        scale = std::min(sx, sy);
        break;
    case AppBoxFit::cover:
        scale = std::max(sx, sy);
        break;
    case AppBoxFit::fitWidth:
        scale = sx;
        break;
    case AppBoxFit::fitHeight:
        scale = sy;
        break;
    case AppBoxFit::none:
        scale = 1.0;
        break;
    case AppBoxFit::scaleDown:
        // The 1.0 caps the scale, so a small image keeps its size and a large one shrinks as with
        // contain.
        scale = std::min({1.0, sx, sy});
        break;
    }
    QRectF r(QPointF(0, 0), imageSize * scale);
    r.moveCenter(box.center());
    return r;
}

void appPaintFitted(QPainter &painter, const QImage &image, const QRectF &box, AppBoxFit fit)
{
    const QRectF target = appFittedRect(fit, image.size(), box);
    if (target.isEmpty())
        return;
    painter.save();
    // Intersecting keeps a clip the caller has already set, such as rounded corners.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

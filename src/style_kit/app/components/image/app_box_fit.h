#pragma once

#include <QRectF>
#include <QSizeF>

class QImage;
class QPainter;

// How an image fills the box it is given; the image is centred in the box.
enum class AppBoxFit { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };

// The rectangle the whole image is drawn into (it may reach outside box for cover).
QRectF appFittedRect(AppBoxFit fit, const QSizeF &imageSize, const QRectF &box);
// Draws image into box by fit, clipped to box.
void appPaintFitted(QPainter &painter, const QImage &image, const QRectF &box, AppBoxFit fit);

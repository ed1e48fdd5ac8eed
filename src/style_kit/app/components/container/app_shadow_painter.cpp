/*
 * Draws soft shadows by blurring the alpha of a shape and tinting the result. paint() moves and
 * grows the path, looks for a finished image in the cache, and otherwise renders, blurs, colours,
 * draws and stores one. The static cache has no lock, so calls must not run on several threads at
 * once.
 */
#include "app_shadow_painter.h"

#include <QCache>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <vector>

namespace {

// One pass of a running-average blur over the alpha channel, along rows or columns.
void boxBlurAlpha(QImage &image, int radius, bool horizontal)
{
    const int w = image.width();
    const int h = image.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    // The window still needs original values after their pixels have been overwritten, hence the
    // copy.
    std::vector<int> source(length);
    for (int line = 0; line < lines; ++line) {
        auto pixel = [&](int i) -> QRgb & {
            const int x = horizontal ? i : line;
            const int y = horizontal ? line : i;
            return reinterpret_cast<QRgb *>(image.scanLine(y))[x];
        };
        for (int i = 0; i < length; ++i)
            source[i] = qAlpha(pixel(i));
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? source[i] : 0;
        // Pixels beyond the ends count as 0 but the divisor stays whole, so the blur fades out
        // there: radius 1 turns 0, 255, 0 into 85, 85, 85.
        const int window = 2 * radius + 1;
        for (int i = 0; i < length; ++i) {
            pixel(i) = qRgba(0, 0, 0, sum / window);
            const int out = i - radius;
            const int in = i + radius + 1;
            sum -= (out >= 0) ? source[out] : 0;
            sum += (in < length) ? source[in] : 0;
        }
    }
}

// The blurred shadows already made, by shape, blur and colour: a card is
// repainted whenever anything over or inside it changes (a blinking cursor,
// a spinner beneath it), and blurring its shadow anew costs far more than
// the rest of the frame. Costed in KiB.
QCache<QByteArray, QImage> &shadowCache()
{
    // The limit is 32 MiB; beyond it QCache drops the images used least recently.
    static QCache<QByteArray, QImage> cache(32 * 1024);
    return cache;
}

// Holds what decides the pixels. Offset and spread are already in the path, which is taken
// relative to the image, so a card moved by whole pixels finds its shadow again.
QByteArray cacheKey(const QPainterPath &shape, QSize size, int radius, const QColor &colour)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << size << radius << colour.rgba() << qint32(shape.fillRule())
        << qint32(shape.elementCount());
    for (int i = 0; i < shape.elementCount(); ++i) {
        const QPainterPath::Element element = shape.elementAt(i);
        out << qint32(element.type) << element.x << element.y;
    }
    return key;
}

} // namespace

namespace AppShadowPainter {

void paint(QPainter &painter, const QPainterPath &surface, const AppBoxShadow &shadow)
{
    if (shadow.color.alpha() == 0)
        return;
    QPainterPath shape = surface.translated(shadow.offset);
    if (shadow.spreadRadius > 0) {
        QPainterPathStroker stroker;
        // A stroke lies half inside the outline, so a spread of 3 needs a width of 6; the union
        // absorbs the inner half.
        stroker.setWidth(2 * shadow.spreadRadius);
        shape = stroker.createStroke(shape).united(shape);
    }
    // Three box passes come close to the gaussian a blur radius describes.
    const int radius = std::max(0, int(std::lround(shadow.blurRadius / 3.0)));
    // Each pass reaches one radius further. A blur of 8 gives radius 3 and room 10, one pixel more
    // than the three passes need.
    const int room = radius * 3 + 1;
    const QRect bounds = shape.boundingRect().toAlignedRect().adjusted(-room, -room, room, room);
    if (bounds.isEmpty())
        return;

    const QPainterPath placed = shape.translated(-bounds.topLeft());
    const QByteArray key = cacheKey(placed, bounds.size(), radius, shadow.color);
    // The cache owns this image and a later insert() may delete it, so the pointer is used at
    // once.
    if (const QImage *kept = shadowCache().object(key)) {
        painter.drawImage(bounds.topLeft(), *kept);
        return;
    }

    QImage mask(bounds.size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(placed, Qt::black);
    }
    // Radius 0 skips the blur and leaves the antialiased shape.
    for (int pass = 0; pass < 3 && radius > 0; ++pass) {
        boxBlurAlpha(mask, radius, true);
        boxBlurAlpha(mask, radius, false);
    }
    // Colour the blurred mask.
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        QPainter p(&tinted);
        p.drawImage(0, 0, mask);
        // SourceIn scales the shadow colour by the mask's alpha, so it fades with the blur.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), shadow.color);
    }
    painter.drawImage(bounds.topLeft(), tinted);
    // The cache takes ownership of the copy. Adding 1 keeps an image below 1 KiB from costing
    // nothing.
    shadowCache().insert(key, new QImage(tinted), int(tinted.sizeInBytes() / 1024) + 1);
}

AppBoxShadow elevation(double elevation)
{
    // An elevation of 4 gives a shadow moved down by 2 with a blur of 8 and no spread.
    return {QColor(0, 0, 0, 0x3D), QPointF(0, elevation / 2), elevation * 2, 0};
}

void paintCard(QPainter &painter,
               const QRectF &card,
               double radius,
               const AppBoxShadow &shadow,
               const QColor &fill)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(card, radius, radius);
    paint(painter, path, shadow);
    painter.fillPath(path, fill);
    painter.restore();
}

} // namespace AppShadowPainter

/*
 * Draws one-colour icons from SVG shapes and shares the results. AppIcon holds just a resource
 * path; its paint() renders at device resolution, recolours the drawing and keeps the pixmap in
 * QPixmapCache. The free functions serve code that needs a QIcon instead: sharedTintedIcon() takes
 * its picture from sharedIcon(), colours it with tintedPixmap() and keeps it in a registry of its
 * own.
 */
#include "app_icon.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <cmath>

QString appResourcePath(const QString &assetName)
{
    // "assets/icons/x.svg" becomes ":/assets/icons/x.svg". A blank name stays empty instead of
    // becoming ":/", so that AppIcon::isNull() still recognises it.
    const QString name = assetName.trimmed();
    if (name.startsWith(QLatin1String(":/")) || name.isEmpty())
        return name;
    return QStringLiteral(":/") + name;
}

AppIcon AppIcon::fromAsset(const QString &assetName)
{
    return AppIcon(appResourcePath(assetName));
}

AppIcon AppIcon::download()
{
    return AppIcon(QStringLiteral(":/assets/icons/download.svg"));
}

AppIcon AppIcon::calendarOutlined()
{
    return AppIcon(QStringLiteral(":/assets/icons/calendar_outlined.svg"));
}

AppIcon AppIcon::search()
{
    return AppIcon(QStringLiteral(":/assets/icons/search.svg"));
}

AppIcon AppIcon::close()
{
    return AppIcon(QStringLiteral(":/assets/icons/close.svg"));
}

AppIcon AppIcon::arrowForward()
{
    return AppIcon(QStringLiteral(":/assets/icons/arrow_forward.svg"));
}

AppIcon AppIcon::keyboardArrowDown()
{
    return AppIcon(QStringLiteral(":/assets/icons/keyboard_arrow_down.svg"));
}

AppIcon AppIcon::person()
{
    return AppIcon(QStringLiteral(":/assets/icons/person.svg"));
}

bool AppIcon::paint(QPainter &painter, const QRectF &rect, const QColor &color) const
{
    if (isNull() || rect.isEmpty())
        return false;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The drawing is made in device pixels to stay sharp: a 24 wide rect at ratio 1.5 needs 36.
    // Rounding up avoids losing a partial pixel.
    const QSize pixels(int(std::ceil(rect.width() * dpr)), int(std::ceil(rect.height() * dpr)));
    const QString key = QStringLiteral("appicon:%1:%2x%3:%4")
                            .arg(m_path)
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(color.rgba(), 8, 16);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        QSvgRenderer renderer(m_path);
        // A failure is not cached, so the next paint tries the file again.
        if (!renderer.isValid())
            return false;
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and leftover alpha would show up as colour after
        // the SourceIn step.
        image.fill(Qt::transparent);
        {
            // The inner block ends this painter before the image is converted to a pixmap.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
            // Keep the drawing's coverage, replace its colour.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(image.rect(), color);
        }
        pixmap = QPixmap::fromImage(image);
        pixmap.setDevicePixelRatio(dpr);
        QPixmapCache::insert(key, pixmap);
    }
    painter.drawPixmap(rect.topLeft(), pixmap);
    return true;
}

QPixmap tintedPixmap(const QPixmap &picture, const QColor &colour)
{
    QPixmap tinted(picture.size());
    // The ratio must match before painting starts, so that the picture covers the copy pixel for
    // pixel.
    tinted.setDevicePixelRatio(picture.devicePixelRatio());
    tinted.fill(Qt::transparent);
    QPainter painter(&tinted);
    painter.drawPixmap(0, 0, picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), colour);
    return tinted;
}

QIcon sharedIcon(const QString &resourcePath)
{
    if (!resourcePath.startsWith(QLatin1String(":/")))
        return QIcon(resourcePath);
    static QHash<QString, QIcon> icons;
    auto found = icons.constFind(resourcePath);
    if (found == icons.constEnd())
        found = icons.insert(resourcePath, QIcon(resourcePath));
    return *found;
}

QIcon sharedTintedIcon(const QString &resourcePath, int size, const QColor &colour)
{
    const QString key =
        QStringLiteral("%1:%2:%3").arg(resourcePath).arg(size).arg(colour.rgba(), 8, 16);
    static QHash<QString, QIcon> icons;
    auto found = icons.constFind(key);
    if (found == icons.constEnd()) {
        constexpr qreal density = 2.0;
        const QPixmap drawn = sharedIcon(resourcePath).pixmap(QSize(size, size), density);
        // A picture that yields nothing is stored as an empty icon, so later calls return that
        // without drawing again.
        found = icons.insert(key, drawn.isNull() ? QIcon() : QIcon(tintedPixmap(drawn, colour)));
    }
    return *found;
}

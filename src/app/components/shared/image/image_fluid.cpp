/*
 * Loads a picture once, at construction, and scales it at each paint to the widget's current size.
 * The kind is derived from the name only to be reported by kind(); loading and painting go through
 * AppPicture either way.
 */
#include "image_fluid.h"

#include "style_kit/app/components/image/app_asset_image.h"
#include "style_kit/app/components/image/app_icon.h"

#include <QPainter>

#include <cmath>

ImageFluid::ImageFluid(const QString &path,
                       std::optional<double> width,
                       std::optional<double> height,
                       QWidget *parent)
    : QWidget(parent)
    , m_kind(kindFor(path))
    , m_width(width)
    , m_height(height)
{
    // Anything but a drawing (".svg") is read as a raster, whatever its suffix.
    m_picture = AppPicture::load(appResourcePath(path));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

ImageFluid::Kind ImageFluid::kindFor(const QString &path)
{
    return path.toLower().endsWith(QLatin1String(".svg")) ? Kind::vector : Kind::raster;
}

QSize ImageFluid::sizeHint() const
{
    // A 300 by 150 picture with only a width of 120 asks for 120 by 60; fractions round up.
    const QSizeF size = appImageBoxSize(m_picture.naturalSize(), m_width, m_height);
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

QSize ImageFluid::minimumSizeHint() const
{
    // Lets a layout squeeze the image below its hint; painting then scales it down.
    return {0, 0};
}

void ImageFluid::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_picture.paint(painter, QRectF(rect()), AppBoxFit::contain);
}

#include "app_picture.h"

#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

AppPicture AppPicture::fromImage(QImage image)
{
    AppPicture picture;
    picture.m_image = std::move(image);
    return picture;
}

AppPicture AppPicture::load(const QString &resourcePath)
{
    AppPicture picture;
    if (resourcePath.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        auto svg = std::make_shared<QSvgRenderer>(resourcePath);
        if (svg->isValid())
            picture.m_svg = std::move(svg);
        return picture;
    }
    QImageReader reader(resourcePath);
    picture.m_image = reader.read();
    return picture;
}

QSizeF AppPicture::naturalSize() const
{
    if (m_svg)
        return m_svg->defaultSize();
    return m_image.size();
}

void AppPicture::paint(QPainter &painter, const QRectF &box, AppBoxFit fit) const
{
    if (!m_svg) {
        appPaintFitted(painter, m_image, box, fit);
        return;
    }
    const QRectF target = appFittedRect(fit, naturalSize(), box);
    if (target.isEmpty())
        return;
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    m_svg->render(&painter, target);
    painter.restore();
}

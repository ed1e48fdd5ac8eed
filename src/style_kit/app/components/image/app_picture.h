#pragma once

#include "app_box_fit.h"

#include <QImage>
#include <QString>

#include <memory>

class QSvgRenderer;

// A picture of the resources, raster or SVG, painted by a box fit.
class AppPicture
{
public:
    AppPicture() = default;
    static AppPicture fromImage(QImage image);
    // A picture that cannot be read is null.
    static AppPicture load(const QString &resourcePath);

    bool isNull() const { return m_image.isNull() && !m_svg; }
    QSizeF naturalSize() const;
    void paint(QPainter &painter, const QRectF &box, AppBoxFit fit) const;

private:
    QImage m_image;
    std::shared_ptr<QSvgRenderer> m_svg;
};

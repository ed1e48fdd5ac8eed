#include "icon_look.h"

#include <QPainter>

QPixmap IconLook::pixmap(double devicePixelRatio, std::optional<QColor> colour) const
{
    QPixmap image = icon.pixmap(QSize(size, size), devicePixelRatio);
    if (!colour || image.isNull())
        return image;
    QPixmap tinted(image.size());
    tinted.setDevicePixelRatio(image.devicePixelRatio());
    tinted.fill(Qt::transparent);
    QPainter painter(&tinted);
    painter.drawPixmap(0, 0, image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), *colour);
    return tinted;
}

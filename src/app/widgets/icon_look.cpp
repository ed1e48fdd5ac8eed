/*
 * Renders an icon, tinted only by the colour passed in; the struct's own `color` is not consulted.
 */
#include "icon_look.h"

#include "style_kit/app/components/image/app_icon.h"

QPixmap IconLook::pixmap(double devicePixelRatio, std::optional<QColor> colour) const
{
    QPixmap image = icon.pixmap(QSize(size, size), devicePixelRatio);
    if (!colour || image.isNull())
        return image;
    return tintedPixmap(image, *colour);
}

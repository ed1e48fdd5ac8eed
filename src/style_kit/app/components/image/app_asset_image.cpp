/*
 * Turns an asset path into a picture once, at construction, and afterwards only sizes and paints
 * that result. A blank path skips loading altogether, while a failed load is logged and swaps in
 * the fallback, whose own proportions then feed sizeHint().
 */
#include "app_asset_image.h"

#include "app_icon.h"
#include "style_kit/system/services/kit_logger.h"

#include <QPainter>

#include <cmath>

// For a 200 by 100 picture, a width of 50 gives 50 by 25 and a height of 50 gives 100 by 50.
QSizeF
appImageBoxSize(const QSizeF &natural, std::optional<double> width, std::optional<double> height)
{
    if (width && height)
        return {*width, *height};
    // A picture without a size has no aspect to follow; leaving here also keeps the divisions
    // below from dividing by zero.
    if (natural.isEmpty())
        return {width.value_or(0.0), height.value_or(0.0)};
    if (width)
        return {*width, *width * natural.height() / natural.width()};
    if (height)
        return {*height * natural.width() / natural.height(), *height};
    return natural;
}

AppAssetImage::AppAssetImage(const QString &path,
                             std::optional<double> width,
                             std::optional<double> height,
                             AppBoxFit fit,
                             QWidget *parent)
    : QWidget(parent)
    , m_width(width)
    , m_height(height)
    , m_fit(fit)
{
    m_blank = path.trimmed().isEmpty();
    if (!m_blank) {
        m_picture = AppPicture::load(appResourcePath(path));
        if (m_picture.isNull()) {
            kitLogger().w(QStringLiteral("image asset not found: %1").arg(path));
            m_fallback = true;
            m_picture = AppPicture::load(fallbackAsset);
        }
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AppAssetImage::sizeHint() const
{
    if (m_blank)
        return {0, 0};
    const QSizeF size = appImageBoxSize(m_picture.naturalSize(), m_width, m_height);
    return {int(std::lround(size.width())), int(std::lround(size.height()))};
}

void AppAssetImage::paintEvent(QPaintEvent *)
{
    if (m_blank)
        return;
    QPainter painter(this);
    m_picture.paint(painter, rect(), m_fit);
}

#include "app_picture.h"

#include <QCache>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

AppPicture AppPicture::fromImage(QImage image)
{
    AppPicture picture;
    picture.m_image = std::move(image);
    return picture;
}

namespace {

// The app's own pictures (":/...") never change during a run, and the same
// few are shown on page after page: each is read and decoded once. Drawings
// are kept whole (a fixed, small set); decoded images only when small (the
// guides' examples, logos), so that a large picture (a landing's banner,
// megabytes decoded) is not held for the whole run.
constexpr int kKeptImagesKiB = 4 * 1024;
constexpr qsizetype kLargestKeptImageBytes = 1024 * 1024;

QHash<QString, std::shared_ptr<QSvgRenderer>> &keptDrawings()
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> drawings;
    return drawings;
}

QCache<QString, QImage> &keptImages()
{
    static QCache<QString, QImage> images(kKeptImagesKiB);
    return images;
}

bool isAppResource(const QString &path)
{
    return path.startsWith(QLatin1String(":/"));
}

} // namespace

AppPicture AppPicture::load(const QString &resourcePath)
{
    AppPicture picture;
    const bool kept = isAppResource(resourcePath);
    if (resourcePath.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        if (kept) {
            if (const auto found = keptDrawings().constFind(resourcePath);
                found != keptDrawings().constEnd()) {
                picture.m_svg = found.value();
                return picture;
            }
        }
        auto svg = std::make_shared<QSvgRenderer>(resourcePath);
        if (svg->isValid())
            picture.m_svg = std::move(svg);
        if (kept)
            keptDrawings().insert(resourcePath, picture.m_svg);
        return picture;
    }
    if (kept) {
        if (const QImage *found = keptImages().object(resourcePath)) {
            picture.m_image = *found;
            return picture;
        }
    }
    QImageReader reader(resourcePath);
    picture.m_image = reader.read();
    if (kept && !picture.m_image.isNull() &&
        picture.m_image.sizeInBytes() <= kLargestKeptImageBytes) {
        keptImages().insert(resourcePath,
                            new QImage(picture.m_image),
                            int(std::max<qsizetype>(1, picture.m_image.sizeInBytes() / 1024)));
    }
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

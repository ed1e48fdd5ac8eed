#include "image_list_screen.h"

#include "style_kit/app/components/image/app_asset_image.h"
#include "style_kit/app/components/image/app_cached_image.h"
#include "style_kit/system/style/media_query/app_query.h"

// One of the app's own pictures, at its natural size.
const QString ImageListScreen::assetSample =
    QStringLiteral("assets/images/logo-orvane-300x150.webp");

// The gallery fetches nothing and writes nothing: its network sample is an
// address of the app's resources, which the app's image loader refuses, so
// the kit shows its own fallback picture in the image's place.
const QString ImageListScreen::networkSample =
    QStringLiteral("qrc:/assets/images/linkage-colending-banner-image.webp");

ImageListScreen::ImageListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
{
    setObjectName(QStringLiteral("imageListScreen"));
    auto *asset = new AppAssetImage(assetSample, std::nullopt, std::nullopt, AppBoxFit::none);
    asset->setObjectName(QStringLiteral("assetImageSample"));
    addWidget(asset);

    const double width = AppQuery::instance().width();
    auto *cached = new AppCachedImage(networkSample, width, width * 0.4);
    cached->setObjectName(QStringLiteral("cachedImageSample"));
    // The picture covers whatever width the column leaves it.
    fitToColumn(cached);
    addWidget(cached);
    finishColumn();
}

#include "divider_list_screen.h"

#include "style_kit/app/components/divider/app_custom_divider.h"
#include "style_kit/app/components/divider/app_divider.h"
#include "style_kit/app/components/divider/app_dotted_divider.h"
#include "style_kit/system/style/media_query/app_query.h"

DividerListScreen::DividerListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
{
    setObjectName(QStringLiteral("dividerListScreen"));
    addHeading(QStringLiteral("Basic Dividers"));
    addWidget(new AppDivider);
    addDivider();

    addHeading(QStringLiteral("Dotted Dividers"));
    for (const QRgb colour : {0xFF1C3C6B, 0xFFC2C9D1, 0xFF3BC14A, 0xFFF7B32B, 0xFFB02222})
        addWidget(new AppDottedDivider(QColor::fromRgba(colour), 1.0));
    addDivider();

    addHeading(QStringLiteral("Custom Dividers"));
    const AppQuery &screen = AppQuery::instance();
    const QList<std::pair<double, QRgb>> bars{
        {screen.width(), 0xFF1C3C6B},
        {screen.screenWidthHalf(), 0xFFC2C9D1},
        {screen.screenWidthThird(), 0xFF3BC14A},
        {screen.screenWidthFourth(), 0xFFF7B32B},
        {100.0, 0xFFB02222},
    };
    for (const auto &[width, colour] : bars)
        addWidget(new AppCustomDivider(width, 6, QColor::fromRgba(colour)));
    finishColumn();
}

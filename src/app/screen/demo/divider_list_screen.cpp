#include "divider_list_screen.h"

#include "style_kit/app/components/divider/app_custom_divider.h"
#include "style_kit/app/components/divider/app_divider.h"
#include "style_kit/app/components/divider/app_dotted_divider.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/theme/app_colors.h"

DividerListScreen::DividerListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
{
    setObjectName(QStringLiteral("dividerListScreen"));
    addHeading(QStringLiteral("Basic Dividers"));
    addWidget(new AppDivider);
    addDivider();

    addHeading(QStringLiteral("Dotted Dividers"));
    for (const QRgb colour : {AppColors::themePrimary,
                              AppColors::outline,
                              AppColors::success,
                              AppColors::warning,
                              AppColors::error})
        addWidget(new AppDottedDivider(QColor::fromRgba(colour), 1.0));
    addDivider();

    addHeading(QStringLiteral("Custom Dividers"));
    const AppQuery &screen = AppQuery::instance();
    const QList<std::pair<double, QRgb>> bars{
        {screen.width(), AppColors::themePrimary},
        {screen.screenWidthHalf(), AppColors::outline},
        {screen.screenWidthThird(), AppColors::success},
        {screen.screenWidthFourth(), AppColors::warning},
        {100.0, AppColors::error},
    };
    for (const auto &[width, colour] : bars) {
        auto *divider = new AppCustomDivider(width, 6, QColor::fromRgba(colour));
        fitToColumn(divider);
        addWidget(divider);
    }
    finishColumn();
}

#include "loading_list_screen.h"

#include "style_kit/app/components/loading/app_basic_loading.h"
#include "style_kit/app/components/loading/app_single_time_loading.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/media_query/app_query.h"

#include <QVBoxLayout>

LoadingListScreen::LoadingListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
{
    setObjectName(QStringLiteral("loadingListScreen"));
    setUnfocusOnBackgroundTap(true);

    auto *spinner = new AppBasicLoading;
    spinner->setObjectName(QStringLiteral("basicLoading"));
    addWidget(loadingItemView(spinner, QStringLiteral("Loading Indicator")));
    addDivider();

    // The view stays loading: the placeholder is what the page shows.
    auto *box = new QWidget;
    box->setFixedSize(int(AppQuery::instance().width()), 200);
    auto *placeholder = new AppSingleTimeLoading(true, box);
    placeholder->setObjectName(QStringLiteral("singleTimeLoading"));
    addWidget(loadingItemView(placeholder, QStringLiteral("Single Time Loading Indicator")));
    finishColumn();
}

QWidget *LoadingListScreen::loadingItemView(QWidget *loader, const QString &title)
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(AppSpacer::instance().md()));
    column->addWidget(AppText::b1(title, std::nullopt, 700));
    column->addWidget(loader);
    return section;
}

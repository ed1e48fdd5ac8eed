#include "loading_list_screen.h"

#include "style_kit/app/components/loading/app_basic_loading.h"
#include "style_kit/app/components/loading/app_single_time_loading.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/media_query/app_query.h"

#include <QVBoxLayout>

namespace {

// An empty view that asks for its size (a bare widget asks for none, and the
// placeholder over it takes the size its view asks for); narrower than that
// only where the page's column is.
class EmptyBox : public QWidget
{
public:
    explicit EmptyBox(QSize size)
        : m_size(size)
    {
        setFixedHeight(size.height());
        setMaximumWidth(size.width());
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return {0, m_size.height()}; }

private:
    QSize m_size;
};

} // namespace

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
    auto *box = new EmptyBox(QSize(int(AppQuery::instance().width()), 200));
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

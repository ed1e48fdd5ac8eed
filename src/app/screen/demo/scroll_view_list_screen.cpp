#include "scroll_view_list_screen.h"

#include "style_kit/app/components/scroll_view/app_nested_with_sub_header_scroll_view.h"
#include "style_kit/app/components/scroll_view/app_single_child_scroll_view.h"
#include "style_kit/app/components/text/app_text.h"

#include <QVBoxLayout>

namespace {

// "Scroll", the filler word the given number of times, then "End of scroll".
QWidget *sampleColumn(int fillers)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->addWidget(AppText::paragraph(QStringLiteral("Scroll")));
    for (int i = 0; i < fillers; ++i)
        layout->addWidget(AppText::paragraph(QStringLiteral("Widget")));
    layout->addWidget(AppText::paragraph(QStringLiteral("End of scroll")));
    return column;
}

} // namespace

ScrollViewListScreen::ScrollViewListScreen(QWidget *parent)
    : GalleryPage(Body::fixed, parent)
{
    setObjectName(QStringLiteral("scrollViewListScreen"));
    addWidget(AppText::paragraph(QStringLiteral("AppSingleChildScrollView")));
    m_single = new AppSingleChildScrollView(sampleColumn(12), Qt::Vertical);
    m_single->setObjectName(QStringLiteral("singleChildScrollView"));
    column()->addWidget(m_single, 1);
    addDivider();

    addWidget(AppText::paragraph(QStringLiteral("AppNestedWithSubHeaderScrollView")));
    m_nested = new AppNestedWithSubHeaderScrollView(AppText::paragraph(QStringLiteral("subHeader")),
                                                    AppText::paragraph(QStringLiteral("tabHeader")),
                                                    sampleColumn(4));
    m_nested->setObjectName(QStringLiteral("nestedWithSubHeaderScrollView"));
    // Equal stretch: the two views split the height the labels leave.
    column()->addWidget(m_nested, 1);
}

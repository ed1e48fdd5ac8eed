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

/*
 * A holder that takes an equal share of the column's free height whatever
 * its view asks for: it reports no size, minimum or height-for-width of the
 * view (the type scale's texts would otherwise claim their full height), so
 * two holders of equal stretch split the rest in halves. The view fills it.
 */
class HalfOfTheRest : public QWidget
{
public:
    explicit HalfOfTheRest(QWidget *view)
        : m_view(view)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        view->setParent(this);
        if (QLayout *inner = view->layout())
            inner->setSizeConstraint(QLayout::SetNoConstraint);
        view->setMinimumSize(0, 0);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_view->setGeometry(rect());
    }

private:
    QWidget *m_view;
};

} // namespace

ScrollViewListScreen::ScrollViewListScreen(QWidget *parent)
    : GalleryPage(Body::fixed, parent)
{
    setObjectName(QStringLiteral("scrollViewListScreen"));
    addWidget(AppText::paragraph(QStringLiteral("AppSingleChildScrollView")));
    m_single = new AppSingleChildScrollView(sampleColumn(12), Qt::Vertical);
    m_single->setObjectName(QStringLiteral("singleChildScrollView"));
    column()->addWidget(new HalfOfTheRest(m_single), 1);
    addDivider();

    addWidget(AppText::paragraph(QStringLiteral("AppNestedWithSubHeaderScrollView")));
    m_nested = new AppNestedWithSubHeaderScrollView(
        AppText::paragraph(QStringLiteral("subHeader")),
        // White: the tab header's bar has the theme's dark primary colour.
        AppText::paragraph(QStringLiteral("tabHeader"), Qt::AlignLeading, QColor(Qt::white)),
        sampleColumn(4));
    m_nested->setObjectName(QStringLiteral("nestedWithSubHeaderScrollView"));
    column()->addWidget(new HalfOfTheRest(m_nested), 1);
}

/*
 * Stacks two bars of fixed height over a scroll area that takes the rest of the height, so
 * scrolling moves the body alone. The tab header sits in a painted bar, and a thin strip over the
 * scroll area's viewport draws that bar's shadow on the body. The widgets passed in get parents
 * here, so they are deleted along with the view.
 */
#include "app_nested_with_sub_header_scroll_view.h"

#include "style_kit/app/components/container/app_shadow_painter.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The pinned header bar: the theme's dark primary colour, always drawn raised.
class RaisedBar : public QWidget
{
public:
    RaisedBar(QWidget *title)
    {
        setFixedHeight(AppNestedWithSubHeaderScrollView::kToolbarHeight);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(title, 0, Qt::AlignTop | Qt::AlignHCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), AppTheme::active()->dynamicPrimaryColorDark());
    }
};

// The raised bar's shadow over the top of the body.
class BarShadow : public QWidget
{
public:
    explicit BarShadow(QWidget *parent)
        : QWidget(parent)
    {
        // The strip lies over the top of the body and would otherwise take the clicks meant for
        // the content there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QPainterPath edge;
        // Stands in for the bar: its lower edge is at y = 0, so only the shadow cast downwards
        // falls inside the strip. The 20 extra on either side keep the shadow's ends out of view.
        edge.addRect(QRectF(-20, -20, width() + 40, 20));
        AppShadowPainter::paint(painter, edge, AppShadowPainter::elevation(4));
    }
};

} // namespace

AppNestedWithSubHeaderScrollView::AppNestedWithSubHeaderScrollView(QWidget *subHeader,
                                                                   QWidget *tabHeader,
                                                                   QWidget *body,
                                                                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("appNestedWithSubHeaderScrollView"));
    // A bar of toolbar height 0: its background (the sub-header) takes no room.
    m_subHeaderBar = new QWidget(this);
    m_subHeaderBar->setObjectName(QStringLiteral("appNestedSubHeaderBar"));
    m_subHeaderBar->setFixedHeight(0);
    // A child is clipped to its parent, so at height 0 nothing of the sub-header shows.
    subHeader->setParent(m_subHeaderBar);

    m_tabHeaderBar = new RaisedBar(tabHeader);
    m_tabHeaderBar->setObjectName(QStringLiteral("appNestedTabHeaderBar"));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("appNestedScrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(body);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_subHeaderBar);
    column->addWidget(m_tabHeaderBar);
    column->addWidget(m_scroll, 1);

    auto *shadow = new BarShadow(m_scroll->viewport());
    // The viewport clips the strip to its own width, so up to 4000 pixels no resize has to be
    // followed. The scroll area scrolls by moving the body, a sibling of the strip, so the shadow
    // stays at the top.
    shadow->setGeometry(0, 0, 4000, 8);
    shadow->raise();
}

#include "animation_list_screen.h"

#include "style_kit/app/components/animation/app_animated_slide.h"
#include "style_kit/app/components/animation/app_animated_stack.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/style/media_query/app_query.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>

namespace {

// A blue bar, raised by a small grey shadow, with an empty view at each end.
QWidget *blueBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("animatedSlideBar"));
    bar->setFixedHeight(60);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor(0xFF2196F3));
    bar->setPalette(palette);
    auto *shadow = new QGraphicsDropShadowEffect(bar);
    shadow->setColor(Qt::gray);
    shadow->setBlurRadius(4);
    shadow->setOffset(0, 2);
    bar->setGraphicsEffect(shadow);
    auto *ends = new QHBoxLayout(bar);
    ends->addWidget(new QWidget);
    ends->addStretch(1);
    ends->addWidget(new QWidget);
    return bar;
}

} // namespace

AnimationListScreen::AnimationListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
{
    setObjectName(QStringLiteral("animationListScreen"));
    addWidget(AppText::paragraph(QStringLiteral("AppAnimatedSlide")));
    m_slide = new AppAnimatedSlide(blueBar(), 500, AnimationSlideFrom::top);
    m_slide->setObjectName(QStringLiteral("animatedSlide"));
    addWidget(m_slide);
    addDivider();

    addWidget(AppText::paragraph(QStringLiteral("AppAnimatedStack (Already implemented)")));
    m_stack = new AppAnimatedStack(0, {new QWidget, new QWidget}, 500);
    m_stack->setObjectName(QStringLiteral("animatedStack"));
    const AppQuery &screen = AppQuery::instance();
    m_stack->setFixedHeight(int(screen.height()));
    addWidget(m_stack);
    finishColumn();
}

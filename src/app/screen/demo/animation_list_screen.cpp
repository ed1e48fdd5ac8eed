/*
 * Builds a gallery page that shows two animation components, each under a text heading with a
 * divider between them. The slide wraps a hand-painted bar, while the stack holds two empty
 * widgets and so has no content of its own to show. The rows appear in the order they are added,
 * and finishColumn() comes after the last one.
 */
#include "animation_list_screen.h"

#include "style_kit/app/components/animation/app_animated_slide.h"
#include "style_kit/app/components/animation/app_animated_stack.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int kBarHeight = 60;
constexpr int kElevation = 2;

// A blue bar raised by a small grey shadow (painted: the slide's own fade
// effect already sits on it), with an empty view at each end.
class RaisedBar : public QWidget
{
public:
    RaisedBar()
    {
        setObjectName(QStringLiteral("animatedSlideBar"));
        setFixedHeight(kBarHeight + 2 * kElevation);
        auto *ends = new QHBoxLayout(this);
        // The bottom margin keeps the end views on the bar and out of the shadow strip.
        ends->setContentsMargins(0, 0, 0, 2 * kElevation);
        ends->addWidget(new QWidget);
        ends->addStretch(1);
        ends->addWidget(new QWidget);
    }

    QSize sizeHint() const override { return {200, kBarHeight + 2 * kElevation}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect bar(0, 0, width(), kBarHeight);
        // Four copies of the bar, each one pixel lower and fainter (alpha 70, 35, 23, 17),
        // overlap. The row just below the bar gets all four and the last row only one, so the
        // shadow fades downwards. The bar is painted last to cover the rest.
        for (int i = 1; i <= 2 * kElevation; ++i)
            p.fillRect(bar.translated(0, i), AppColors::withAlpha(AppColors::midGrey, 70 / i));
        p.fillRect(bar, QColor(AppColors::blue));
    }
};

} // namespace

AnimationListScreen::AnimationListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
{
    setObjectName(QStringLiteral("animationListScreen"));
    addWidget(AppText::paragraph(QStringLiteral("AppAnimatedSlide")));
    m_slide = new AppAnimatedSlide(new RaisedBar, 500, AnimationSlideFrom::top);
    m_slide->setObjectName(QStringLiteral("animatedSlide"));
    addWidget(m_slide);
    addDivider();

    addWidget(AppText::paragraph(QStringLiteral("AppAnimatedStack (Already implemented)")));
    m_stack = new AppAnimatedStack(0, {new QWidget, new QWidget}, 500);
    m_stack->setObjectName(QStringLiteral("animatedStack"));
    const AppQuery &screen = AppQuery::instance();
    // The height is read once, at construction.
    m_stack->setFixedHeight(int(screen.height()));
    addWidget(m_stack);
    finishColumn();
}

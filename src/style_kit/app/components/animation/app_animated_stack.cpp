/*
 * Keeps several pages on top of one another at the full size of this widget and cross-fades
 * between them. The constructor gives a page one effect and one animation, held in lists that
 * share the page's index. setSelectedIndex() starts the animations, their ticks set the effect's
 * visibility, and the effect turns that number into opacity and scale while painting. When a
 * fade-out ends, the page is hidden but stays built.
 */
#include "app_animated_stack.h"

#include "style_kit/system/style/media_query/app_query.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QVariantAnimation>

// Draws a page at a visibility between 0 (transparent, 0.95 scale) and 1
// (opaque, full size), scaled about its bottom centre.
class AppAnimatedStack::PageEffect : public QGraphicsEffect
{
public:
    explicit PageEffect(QObject *parent)
        : QGraphicsEffect(parent)
    {}

    double visibility() const { return m_visibility; }
    void setVisibility(double visibility)
    {
        m_visibility = visibility;
        // At rest the page paints as it is: drawing it through a pixmap
        // misplaces views inside it that carry effects of their own.
        setEnabled(visibility < 1);
        update();
    }

protected:
    void draw(QPainter *painter) override
    {
        if (m_visibility <= 0)
            return;
        QPoint offset;
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
        // At visibility 0.5 the scale is 0.975. The anchor below keeps the bottom edge in place,
        // so an 800-pixel-high page has its top 20 pixels lower.
        const double scale = 0.95 + 0.05 * m_visibility;
        const QRectF box = boundingRectFor(sourceBoundingRect(Qt::LogicalCoordinates));
        const QPointF anchor(box.center().x(), box.bottom());
        painter->save();
        // Multiplying keeps an opacity the painter already carries; setting it outright would
        // discard that.
        painter->setOpacity(painter->opacity() * m_visibility);
        painter->translate(anchor);
        painter->scale(scale, scale);
        painter->translate(-anchor);
        painter->drawPixmap(offset, pixmap);
        painter->restore();
    }

private:
    double m_visibility = 0;
};

AppAnimatedStack::AppAnimatedStack(int selectedIndex,
                                   QList<QWidget *> children,
                                   int durationMs,
                                   QWidget *parent)
    : QWidget(parent)
    , m_selected(selectedIndex)
    , m_pages(std::move(children))
    , m_duration(durationMs)
{
    setObjectName(QStringLiteral("appAnimatedStack"));
    for (int i = 0; i < m_pages.size(); ++i) {
        QWidget *page = m_pages.at(i);
        page->setParent(this);
        auto *effect = new PageEffect(page);
        effect->setVisibility(targetOpacity(i));
        page->setGraphicsEffect(effect);
        page->setAttribute(Qt::WA_TransparentForMouseEvents, !takesInput(i));
        // A transparent page is also hidden: its opaque children would still
        // cover the selected page in the window's paint regions otherwise.
        page->setVisible(i == m_selected);
        m_effects << effect;

        auto *animation = new QVariantAnimation(this);
        animation->setDuration(m_duration);
        animation->setEasingCurve(QEasingCurve::Linear);
        connect(animation, &QVariantAnimation::valueChanged, effect, [effect](const QVariant &v) {
            effect->setVisibility(v.toDouble());
        });
        // The last tick has set the effect to its end value by now, so 0 means a finished
        // fade-out; a page that faded in ends at 1 and stays.
        connect(animation, &QVariantAnimation::finished, page, [page, effect] {
            if (effect->visibility() <= 0)
                page->hide();
        });
        m_animations << animation;
    }
}

void AppAnimatedStack::setSelectedIndex(int index)
{
    // An index that matches no page is accepted and fades the visible page out, since the target
    // is then 0 throughout.
    if (index == m_selected)
        return;
    m_selected = index;
    for (int i = 0; i < m_pages.size(); ++i) {
        // Input follows the selection at once, even while the old page fades out.
        m_pages.at(i)->setAttribute(Qt::WA_TransparentForMouseEvents, !takesInput(i));
        QVariantAnimation *animation = m_animations.at(i);
        const double target = targetOpacity(i);
        // Pages already at rest are skipped: going from 0 to 2 leaves page 1 hidden. The running
        // check matters when the selection flips back before the first tick, as a page may then
        // still stand at its new target while its animation heads for the other end.
        if (m_effects.at(i)->visibility() == target &&
            animation->state() != QAbstractAnimation::Running)
            continue;
        animation->stop();
        // An incoming page was hidden at rest and must be visible for its fade to be seen.
        m_pages.at(i)->show();
        animation->setStartValue(m_effects.at(i)->visibility());
        animation->setEndValue(target);
        animation->start();
    }
}

double AppAnimatedStack::currentOpacity(int index) const
{
    return index >= 0 && index < m_effects.size() ? m_effects.at(index)->visibility() : 0.0;
}

bool AppAnimatedStack::takesInput(int index) const
{
    return index == m_selected;
}

QSize AppAnimatedStack::sizeHint() const
{
    const AppQuery &query = AppQuery::instance();
    return {qRound(query.width()), qRound(query.height())};
}

void AppAnimatedStack::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Hidden pages are resized too, so a page has the right size as soon as it is shown.
    for (QWidget *page : std::as_const(m_pages))
        page->setGeometry(rect());
}

/*
 * Places a child inside this widget and fades it, both from one number, m_progress, which runs
 * from 0 (offset, transparent) to 1 (at rest, opaque). setShown() starts the animation, and its
 * ticks store the value and call place(), which turns it into geometry and opacity. resizeEvent()
 * also calls place(), because the offset is a fraction of the current size.
 */
#include "app_animated_slide.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

AppAnimatedSlide::AppAnimatedSlide(QWidget *child,
                                   int durationMs,
                                   AnimationSlideFrom from,
                                   QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("appAnimatedSlide"));
    m_child->setParent(this);
    m_child->setGraphicsEffect(new QGraphicsOpacityEffect(m_child));
    m_animation->setDuration(durationMs);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        place();
    });

    m_startOffset = startOffsetFor(from);
    // Shown during set-up, before the first frame: nothing moves at first.
    m_shown = true;
    m_progress = 1;
    place();
}

QPointF AppAnimatedSlide::startOffsetFor(AnimationSlideFrom from)
{
    switch (from) {
    case AnimationSlideFrom::top:
        return {0, -1};
    case AnimationSlideFrom::bottom:
        return {0, 1};
    case AnimationSlideFrom::left:
        return {-1, 0};
    case AnimationSlideFrom::right:
        return {1, 0};
    }
    return {0, -1};
}

void AppAnimatedSlide::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    m_animation->stop();
    // Starting from the current progress lets a reversal midway go on without a jump: hidden at
    // 0.4, it runs from 0.4 to 0.
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(shown ? 1.0 : 0.0);
    m_animation->start();
}

QPointF AppAnimatedSlide::currentOffset() const
{
    // From the top at progress 0.25 this gives (0, -0.75), so place() puts a 200-pixel-high child
    // at y = -150.
    return m_startOffset * (1.0 - m_progress);
}

double AppAnimatedSlide::currentOpacity() const
{
    return m_progress;
}

QSize AppAnimatedSlide::sizeHint() const
{
    return m_child->sizeHint();
}

QSize AppAnimatedSlide::minimumSizeHint() const
{
    return m_child->minimumSizeHint();
}

void AppAnimatedSlide::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void AppAnimatedSlide::place()
{
    const QPointF offset = currentOffset();
    m_child->setGeometry(
        QRect(QPoint(qRound(offset.x() * width()), qRound(offset.y() * height())), size()));
    // The cast relies on the effect set in the constructor, so the child must not be given another
    // one.
    auto *fade = static_cast<QGraphicsOpacityEffect *>(m_child->graphicsEffect());
    fade->setOpacity(currentOpacity());
    // Opaque at rest: the effect is switched off, so that the view also draws
    // in its place inside a page that has an effect of its own.
    fade->setEnabled(currentOpacity() < 1);
}

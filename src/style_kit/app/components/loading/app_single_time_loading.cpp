/*
 * Fades between a view and a placeholder stacked on top of it. Both fill the widget, and one
 * animation drives both opacity effects so that they add up to 1. The constructor applies the
 * first state at once, without a fade; after that setLoading starts each change.
 */
#include "app_single_time_loading.h"

#include "app_loading_container.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

namespace {
constexpr int kFadeMs = 500;
}

// The child must not be null: it is reparented here and asked for its size later. The placeholder
// gets zero width and height because resizeEvent sets its geometry.
AppSingleTimeLoading::AppSingleTimeLoading(bool isLoading,
                                           QWidget *child,
                                           double radius,
                                           QWidget *parent)
    : QWidget(parent)
    , m_loading(isLoading)
    , m_child(child)
    , m_placeholder(new AppLoadingContainer({}, 0, 0, radius, this))
    , m_childFade(new QGraphicsOpacityEffect(this))
    , m_placeholderFade(new QGraphicsOpacityEffect(this))
    , m_fade(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("appSingleTimeLoading"));
    m_child->setParent(this);
    // Qt deletes an effect that the child already had.
    m_child->setGraphicsEffect(m_childFade);
    m_placeholder->setGraphicsEffect(m_placeholderFade);
    m_placeholder->raise();
    // The placeholder stands in for the view; it never takes the view's input.
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_childFade->setOpacity(childOpacity());
    m_placeholderFade->setOpacity(placeholderOpacity());

    m_fade->setDuration(kFadeMs);
    m_fade->setEasingCurve(QEasingCurve::Linear);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // value: how far the view has come towards being shown.
        const double shown = value.toDouble();
        m_childFade->setOpacity(shown);
        m_placeholderFade->setOpacity(1.0 - shown);
    });
}

void AppSingleTimeLoading::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    m_fade->stop();
    // Starting from the present opacity avoids a jump when the state flips in mid-fade: at 0.3, a
    // return to loading runs from 0.3 to 0 while the placeholder goes from 0.7 to 1.
    m_fade->setStartValue(m_childFade->opacity());
    m_fade->setEndValue(childOpacity());
    m_fade->start();
}

QSize AppSingleTimeLoading::sizeHint() const
{
    return m_child->sizeHint();
}

QSize AppSingleTimeLoading::minimumSizeHint() const
{
    return m_child->minimumSizeHint();
}

void AppSingleTimeLoading::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_child->setGeometry(rect());
    m_placeholder->setGeometry(rect());
}

/*
 * Draws a waiting card whose spinner runs on one endless animation. Showing the widget starts the
 * animation and hiding it stops it, so no frames are produced while it is out of sight. Each step
 * goes through setPhase, which stores the position and asks for a repaint. paintEvent then works
 * out the whole picture from that phase and the current window width.
 */
#include "app_basic_loading.h"

#include "style_kit/system/popup/app_modal_host.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace {
constexpr int kCycleMs = 1000;
constexpr double kCardRadius = 12;
} // namespace

AppBasicLoading::AppBasicLoading(QWidget *parent)
    : QWidget(parent)
    , m_cycle(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("appBasicLoading"));
    m_cycle->setStartValue(0.0);
    m_cycle->setEndValue(1.0);
    m_cycle->setDuration(kCycleMs);
    m_cycle->setLoopCount(-1);
    connect(m_cycle, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        setPhase(value.toDouble());
    });
}

void AppBasicLoading::setPhase(double phase)
{
    // The phase is stored even when the repaint is skipped, so the next frame drawn shows the
    // current position.
    m_phase = phase;
    // Beneath an open dialog the frame would repaint the dialog over it too.
    if (!AppModalHost::isBehindModal(this))
        update();
}

bool AppBasicLoading::isAnimating() const
{
    return m_cycle->state() == QAbstractAnimation::Running;
}

QSize AppBasicLoading::sizeHint() const
{
    const int side = qRound(AppQuery::instance().width() * 0.3);
    return {side, side};
}

void AppBasicLoading::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_cycle->start();
}

void AppBasicLoading::hideEvent(QHideEvent *event)
{
    m_cycle->stop();
    QWidget::hideEvent(event);
}

void AppBasicLoading::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppTheme *theme = AppTheme::active();
    const double width = AppQuery::instance().width();

    // The smallest limit wins, so the card stays a whole square when the widget is smaller than
    // its size hint.
    const double side = std::min({width * 0.3, double(this->width()), double(height())});
    QRectF card(0, 0, side, side);
    card.moveCenter(QRectF(rect()).center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme->dynamicCardBgColor());
    painter.drawRoundedRect(card, kCardRadius, kCardRadius);

    // Chasing dots: the pair turns once a cycle while each dot grows and
    // shrinks, half a cycle out of step with the other.
    const double size = width * 0.1;
    const double dot = size * 0.6;
    painter.translate(card.center());
    painter.rotate(360.0 * m_phase);
    painter.setBrush(theme->dynamicTextBlack());
    for (int i = 0; i < 2; ++i) {
        // Phase 0 gives scales 0 and 1, phase 0.25 gives 0.5 for both, and phase 0.5 gives 1 and
        // 0.
        const double scale = 0.5 - 0.5 * std::cos(2 * M_PI * (m_phase + 0.5 * i));
        // At a window width of 400, size is 40 and dot is 24: the centres lie 8 from the middle,
        // and a full dot of radius 12 reaches 20, half of size.
        const double y = (i == 0 ? -1 : 1) * (size - dot) / 2;
        const double r = dot / 2 * scale;
        painter.drawEllipse(QPointF(0, y), r, r);
    }
}

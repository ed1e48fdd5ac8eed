/*
 * Paints an icon centred in its square and, once setOnTap() has given it a callback, takes clicks
 * and draws a round veil in the icon's own colour under it.
 */
#include "app_input_icon.h"

#include <QPainter>

namespace {
constexpr double kIconSize = 24.0;
constexpr double kVeilDiameter = 40.0;
constexpr double kHoverOpacity = 0.08;
constexpr double kPressOpacity = 0.12;
} // namespace

AppInputIcon::AppInputIcon(QWidget *parent)
    : QAbstractButton(parent)
{
    // A click on the icon leaves the keyboard focus where it was, so typing can go on.
    setFocusPolicy(Qt::NoFocus);
    // Makes Qt repaint on enter and leave; paintEvent() relies on that to show and drop the hover
    // veil.
    setAttribute(Qt::WA_Hover);
    setFixedSize(boxSize, boxSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap();
    });
}

void AppInputIcon::setIcon(AppIcon icon, QColor color)
{
    m_icon = std::move(icon);
    m_color = color;
    update();
}

// An empty callback makes the icon passive again: the pointer passes through.
void AppInputIcon::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    const bool tappable = bool(m_onTap);
    setAttribute(Qt::WA_TransparentForMouseEvents, !tappable);
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AppInputIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    if (m_onTap && isEnabled() && (isDown() || underMouse())) {
        QColor veil = m_color;
        // Press is tested first, as a pressed icon is usually hovered too.
        veil.setAlphaF(float(isDown() ? kPressOpacity : kHoverOpacity));
        painter.setPen(Qt::NoPen);
        painter.setBrush(veil);
        painter.drawEllipse(centre, kVeilDiameter / 2, kVeilDiameter / 2);
    }
    QRectF iconRect(0, 0, kIconSize, kIconSize);
    iconRect.moveCenter(centre);
    m_icon.paint(painter, iconRect, m_color);
}

/*
 * Paints an icon button in layers, background disc, then veil, then icon, from the stored colours
 * and the button's current state. Setters that change only the look ask for a repaint, while
 * setPadding goes through the layout because sizeHint() is built from the padding.
 */
#include "field_icon_button.h"
#include "style_kit/system/style/focus_look.h"

#include <QPainter>

FieldIconButton::FieldIconButton(
    AppIcon icon, int iconSize, QColor color, std::function<void()> onPressed, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(std::move(icon))
    , m_iconSize(iconSize)
    , m_color(color)
{
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, but a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // An empty function is left unconnected, since calling it would throw.
    if (onPressed)
        connect(this, &QAbstractButton::clicked, this, [onPressed] { onPressed(); });
}

void FieldIconButton::setIcon(AppIcon icon)
{
    m_icon = std::move(icon);
    update();
}

void FieldIconButton::setPadding(const QMargins &padding)
{
    m_padding = padding;
    updateGeometry();
}

void FieldIconButton::setBackground(const QColor &color)
{
    m_background = color;
    update();
}

QSize FieldIconButton::sizeHint() const
{
    return {m_iconSize + m_padding.left() + m_padding.right(),
            m_iconSize + m_padding.top() + m_padding.bottom()};
}

void FieldIconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Room beyond the hint is split evenly: a 20 px icon with 8 px padding hints 36, so at width
    // 44 it starts at 8 + 4 = 12.
    const QRectF icon(m_padding.left() + (width() - sizeHint().width()) / 2.0,
                      m_padding.top() + (height() - sizeHint().height()) / 2.0,
                      m_iconSize,
                      m_iconSize);
    if (m_background.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_background);
        p.drawEllipse(QRectF(rect()));
    }
    if (isEnabled() && (underMouse() || isDown() || FocusLook::shows(this))) {
        QColor veil = m_color;
        veil.setAlphaF(isDown() ? 0.16 : 0.08);
        const double r = m_iconSize * 0.5 + 6;
        p.setPen(Qt::NoPen);
        p.setBrush(veil);
        p.drawEllipse(icon.center(), r, r);
    }
    // A disabled arrow (a picker at its last year) must not look like one that acts.
    QColor ink = m_color;
    // Scaling keeps a translucent colour's proportion: alpha 0.5 becomes 0.15.
    if (!isEnabled())
        ink.setAlphaF(ink.alphaF() * 0.3);
    m_icon.paint(p, icon, ink);
}

void FieldIconButton::enterEvent(QEnterEvent *)
{
    update();
}

void FieldIconButton::leaveEvent(QEvent *)
{
    update();
}

#include "close_icon_button.h"

#include "style_kit/app/components/button/app_press_hold.h"

#include <QPainter>

CloseIconButton::CloseIconButton(int size, const QColor &color, QWidget *parent)
    : QAbstractButton(parent)
    , m_size(size)
    , m_color(color)
{
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void CloseIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // It has no look of its own for a cross that cannot be pressed: held, it fades.
    if (AppPressHold::isHeld(this))
        painter.setOpacity(AppPressHold::kHeldOpacity);
    // The cross fills the middle 14/24 of the square, like the usual close glyph.
    const double side = qMin(width(), height());
    const double inset = side * 5.0 / 24.0;
    QPen pen(m_color, qMax(1.0, side * 2.0 / 24.0));
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    const QRectF box(inset, inset, side - 2 * inset, side - 2 * inset);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
}

/*
 * Paints the box around a field's editor and icons, choosing one of four borders from the focus
 * and error flags at paint time. Setters only store a value and schedule a repaint, and
 * paintEvent() asks currentBorder() afresh, so no focus state is kept that could go out of date.
 * The static isActivation() is separate from the painting and only classifies events for the
 * caller.
 */
#include "field_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

FieldBox::FieldBox(FieldDecoration decoration, QWidget *parent)
    : QWidget(parent)
    , m_decoration(std::move(decoration))
    , m_row(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("fieldBox"));
    m_row->setContentsMargins(12, 0, 12, 0);
    m_row->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(48);
    // Focus moving between child widgets does not by itself repaint this box, so it listens to
    // focus changes of the whole application. Passing this as context ends the connection with the
    // box.
    connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
}

void FieldBox::setDecoration(FieldDecoration decoration)
{
    m_decoration = std::move(decoration);
    update();
}

void FieldBox::setError(bool error)
{
    if (error == m_error)
        return;
    m_error = error;
    update();
}

bool FieldBox::hasFocusWithin() const
{
    // No widget may have the focus, hence the null test. isAncestorOf() does not count the widget
    // itself, so the box is compared separately.
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

FieldBorder FieldBox::currentBorder() const
{
    const bool focused = hasFocusWithin();
    if (m_error)
        return focused ? m_decoration.focusedError : m_decoration.error;
    return focused ? m_decoration.focused : m_decoration.enabled;
}

void FieldBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const FieldBorder border = currentBorder();
    const QRectF box = QRectF(rect());
    if (border.shape == FieldBorder::Shape::outline) {
        // A pen is centred on its path. Moving the path in by half the width keeps the full stroke
        // inside the widget: a width of 2 gives an inset of 1 and covers 0 to 2.
        const double inset = border.width / 2.0;
        const QRectF outline = box.adjusted(inset, inset, -inset, -inset);
        QPainterPath path;
        path.addRoundedRect(outline, border.radius, border.radius);
        p.fillPath(path, m_decoration.fill);
        p.setPen(QPen(border.color, border.width));
        p.drawPath(path);
        return;
    }
    // Underline: the fill keeps rounded top corners, the line runs along the bottom.
    QPainterPath fill;
    const double r = border.radius;
    fill.moveTo(box.left(), box.bottom());
    fill.lineTo(box.left(), box.top() + r);
    fill.quadTo(box.left(), box.top(), box.left() + r, box.top());
    fill.lineTo(box.right() - r, box.top());
    fill.quadTo(box.right(), box.top(), box.right(), box.top() + r);
    fill.lineTo(box.right(), box.bottom());
    fill.closeSubpath();
    p.fillPath(fill, m_decoration.fill);
    // Drawn after the fill so that it lies on top. In a box 48 high, a line of width 2 covers y 46
    // to 48.
    p.fillRect(QRectF(box.left(), box.bottom() - border.width, box.width(), border.width),
               border.color);
}

bool FieldBox::isActivation(const QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    // The cast is valid only because every type but KeyPress has returned by now. Key_Enter is the
    // key on the numeric pad, Key_Return the main one.
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

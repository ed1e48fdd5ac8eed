/*
 * Sizes, paints and handles input for a button described by one ButtonLook and the label text.
 * setLook stores the look and passes its state to the widget; the size methods build on each
 * other, from the content row to the natural body to the rectangle placed in the widget. Painting,
 * hit testing and hover all start from that rectangle, so presses count where the body is drawn.
 * Sizes are not cached: they are measured again from the current look and text.
 */
#include "painted_button.h"

#include "app/widgets/spinner.h"
#include "style_kit/app/components/button/app_press_hold.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr double kIconGap = 4;
constexpr double kSpinnerGap = 10;
} // namespace

// Each radius is cut to half the shorter side so that neighbouring corners cannot overlap: on a
// 100 by 40 rectangle a radius of 999 becomes 20, a pill. The outline runs clockwise from the top
// edge, so each arc sweeps by -90, Qt's angles counting anticlockwise.
QPainterPath CornerRadii::path(const QRectF &rect) const
{
    QPainterPath path;
    const double limit = qMin(rect.width(), rect.height()) / 2;
    const double tl = qMin(topLeft, limit), tr = qMin(topRight, limit);
    const double br = qMin(bottomRight, limit), bl = qMin(bottomLeft, limit);
    path.moveTo(rect.left() + tl, rect.top());
    path.lineTo(rect.right() - tr, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * tr, rect.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(rect.right(), rect.bottom() - br);
    path.arcTo(QRectF(rect.right() - 2 * br, rect.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(rect.left() + bl, rect.bottom());
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(rect.left(), rect.top() + tl);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

PaintedButton::PaintedButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_ticker(new SpinnerTicker(this))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

void PaintedButton::setLook(ButtonLook look)
{
    m_look = std::move(look);
    setEnabled(m_look.enabled);
    setCursor(m_look.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_ticker->setRunning(m_look.loading);

    QSizePolicy policy(m_look.fillWidth ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                       QSizePolicy::Fixed);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

// Gaps and sizes here must match the steps in contentPieces, or the row sits off centre. The font
// should be sized in pixels: pixelSize() gives -1 for one sized in points, and the spinner's room
// comes from it.
QSizeF PaintedButton::contentSize() const
{
    const QFontMetricsF metrics(m_look.font);
    double width = metrics.horizontalAdvance(text());
    double height = metrics.height();
    if (m_look.loading) {
        width += m_look.font.pixelSize() + kSpinnerGap;
        height = qMax(height, double(m_look.font.pixelSize()));
    }
    if (m_look.icon) {
        width += m_look.icon->size + kIconGap;
        height = qMax(height, double(m_look.icon->size));
    }
    return {width, height};
}

QSizeF PaintedButton::naturalBody() const
{
    const QSizeF content = contentSize();
    // A loading button keeps the width it had: its spinner takes room from the
    // padding, so the buttons beside it stay where the pointer found them.
    const double spinner = m_look.loading ? m_look.font.pixelSize() + kSpinnerGap : 0;
    double width = m_look.padding.left() + content.width() - spinner + m_look.padding.right();
    double height = m_look.padding.top() + content.height() + m_look.padding.bottom();
    width = qMax(width, double(m_look.minimumBody.width()));
    height = qMax(height, double(m_look.minimumBody.height()));
    // A fixed size is applied last and beats the minimum too: a width of 48 stays 48 under a
    // minimum of 64.
    if (m_look.width)
        width = *m_look.width;
    if (m_look.height)
        height = *m_look.height;
    return {width, height};
}

QSize PaintedButton::sizeHint() const
{
    return naturalBody().toSize();
}

QSize PaintedButton::minimumSizeHint() const
{
    const QSizeF body = naturalBody();
    return QSize(m_look.fillWidth ? 0 : qCeil(body.width()), qCeil(body.height()));
}

QRectF PaintedButton::bodyRect() const
{
    const QSizeF natural = naturalBody();
    const double width =
        m_look.fillWidth ? double(this->width()) : qMin(natural.width(), double(this->width()));
    const double height = qMin(natural.height(), double(this->height()));
    double x = (this->width() - width) / 2;
    if (m_look.alignment & Qt::AlignLeft)
        x = 0;
    else if (m_look.alignment & Qt::AlignRight)
        x = this->width() - width;
    const double y = (this->height() - height) / 2;
    return QRectF(x, y, width, height);
}

QList<PaintedButton::Piece> PaintedButton::contentPieces(const QRectF &body) const
{
    QRectF inner = body.marginsRemoved(QMarginsF(m_look.padding));
    const QSizeF content = contentSize();
    // The spinner's room, left out of naturalBody, is taken here from both paddings. With paddings
    // of 16, a label of 60 and a font of 14 pixels, the body is 92 wide, the inner part 60 and the
    // content 84, so the inner part grows by 12 on each side.
    if (m_look.loading && content.width() > inner.width()) {
        const double room = qMin(content.width(), body.width()) - inner.width();
        inner.adjust(-room / 2, 0, room / 2, 0);
    }
    const QFontMetricsF metrics(m_look.font);
    // The row is centred; a label too long for the body is cut at its end.
    double x = inner.center().x() - qMin(content.width(), inner.width()) / 2;
    const double mid = inner.center().y();
    QList<Piece> pieces;
    if (m_look.icon) {
        const double s = m_look.icon->size;
        pieces.append({Piece::Icon, QRectF(x, mid - s / 2, s, s)});
        x += s + kIconGap;
    }
    if (m_look.loading) {
        const double s = m_look.font.pixelSize();
        pieces.append({Piece::Spinner, QRectF(x, mid - s / 2, s, s)});
        x += s + kSpinnerGap;
    }
    // The label gets what the icon and spinner leave, which can fall below zero in a narrow body;
    // the rectangle's width stops at 0.
    const double labelWidth = qMin(metrics.horizontalAdvance(text()), inner.right() - x);
    pieces.append({Piece::Label,
                   QRectF(x, mid - metrics.height() / 2, qMax(0.0, labelWidth), metrics.height())});
    return pieces;
}

void PaintedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Held, it shows the look of a button that cannot be pressed: a grey
    // body, white content, no border, no shadow, no shade.
    const bool held = AppPressHold::isHeld(this);
    const bool pressable = isEnabled() && !held;
    const QColor background = held ? QColor(AppColors::disabledFill) : m_look.background;
    const QColor foreground = held ? QColor(AppColors::white) : m_look.foreground;
    const std::optional<QColor> border = held ? std::nullopt : m_look.border;
    QRectF body = bodyRect();
    // The body gives up its last row so that the shadow, one pixel lower, still fits in the
    // rectangle: a body 40 high is filled for 39.
    if (m_look.raised && pressable) {
        body.adjust(0, 0, 0, -1);
        painter.fillPath(m_look.radii.path(body.translated(0, 1)), QColor(0, 0, 0, 46));
    }
    const QPainterPath shape = m_look.radii.path(body);
    painter.fillPath(shape, background);

    const bool focused = m_keyboardFocus && hasFocus();
    if (pressable && (isDown() || m_hovered || focused)) {
        QColor shade = foreground;
        // A press outranks the rest, and hover outranks keyboard focus: 0.12 when down, 0.08 under
        // the pointer, 0.10 for focus alone.
        shade.setAlphaF(isDown() ? 0.12 : focused && !m_hovered ? 0.10 : 0.08);
        painter.fillPath(shape, shade);
    }
    if (border) {
        QPen pen(*border, 1.0);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Half a pixel inwards, the one-pixel pen covers the body's outermost pixels instead of
        // straddling its edge.
        painter.drawPath(m_look.radii.path(body.adjusted(0.5, 0.5, -0.5, -0.5)));
    }

    const qreal dpr = devicePixelRatioF();
    for (const Piece &piece : contentPieces(body)) {
        switch (piece.kind) {
        case Piece::Icon: {
            const QColor tint = m_look.icon->color.value_or(foreground);
            painter.drawPixmap(piece.rect.topLeft(), m_look.icon->pixmap(dpr, tint));
            break;
        }
        case Piece::Spinner:
            Spinner::paint(
                painter, piece.rect, foreground, m_look.spinnerStroke, Spinner::clockMsecs());
            break;
        case Piece::Label: {
            painter.setFont(m_look.font);
            painter.setPen(foreground);
            const QFontMetricsF metrics(m_look.font);
            // Half a pixel of slack keeps a label that just fits from being elided through
            // rounding.
            const QString shown =
                metrics.elidedText(text(), Qt::ElideRight, piece.rect.width() + 0.5);
            painter.drawText(piece.rect, Qt::AlignLeft | Qt::AlignVCenter, shown);
            break;
        }
        }
    }
}

bool PaintedButton::hitButton(const QPoint &pos) const
{
    return bodyRect().contains(pos);
}

void PaintedButton::mouseMoveEvent(QMouseEvent *event)
{
    // Tested against the body, as the widget may be larger; repainted only when the pointer
    // crosses its edge.
    const bool hovered = bodyRect().contains(event->position());
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
    QAbstractButton::mouseMoveEvent(event);
}

void PaintedButton::focusInEvent(QFocusEvent *event)
{
    // Focus from a click, from code or from a window coming back leaves this false, so no focus
    // shade appears.
    m_keyboardFocus =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void PaintedButton::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
}

void PaintedButton::keyPressEvent(QKeyEvent *event)
{
    // Qt's buttons leave Enter to a dialog's default button; a panel or popup
    // that is not a dialog would otherwise let Enter fall through to nothing.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Shift and the keypad's own modifier are let through; Ctrl+Enter and the like go to the base
    // class.
    if (enter && !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))) {
        // Accepted before the repeat is checked, so a held Enter clicks once and its repeats do
        // not travel on to the parent.
        event->accept();
        if (!event->isAutoRepeat() && isEnabled())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PaintedButton::leaveEvent(QEvent *event)
{
    // No move event follows once the pointer is outside the widget, so hover is cleared here.
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

/*
 * Supplies the shell the pickers share: a card whose body the derived picker fills, a cancel and
 * confirm row below it, a heading with arrows and a focus ring. The buttons and keys lead to
 * finish, while a close from elsewhere arrives in closeEvent; both use m_finished, so finished is
 * emitted once per popup. The signal goes out before the window closes and is deleted, which makes
 * it the moment to read the selection.
 */
#include "picker_popup.h"

#include "app/widgets/popup_surface.h"

#include "app/components/shared/popup/popup_placement.h"

#include "app/widgets/control_fonts.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/field_icon_button.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/focus_look.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QColor kBlue(AppColors::primary);
constexpr double kRadius = 15;

// The heading's arrows with the pickers' focus ring.
class PickerArrowButton : public FieldIconButton
{
public:
    PickerArrowButton(AppIcon icon, QColor ink, QWidget *parent)
        : FieldIconButton(std::move(icon), 20, ink, nullptr, parent)
    {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        FieldIconButton::paintEvent(event);
        // The painter is opened only after the base class has painted: a widget takes one active
        // painter at a time, and the ring has to lie on top.
        if (FocusLook::shows(this)) {
            QPainter p(this);
            PickerFocus::paintRing(p, QRectF(rect()), 8);
        }
    }
};

// The heading's title; ringed while it has the focus (the calendar's opens
// the year list).
class PickerTitle : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (FocusLook::shows(this)) {
            QPainter p(this);
            PickerFocus::paintRing(p, QRectF(rect()), 4);
        }
    }
};
} // namespace

void PickerFocus::paintRing(QPainter &painter, const QRectF &box, double radius)
{
    // Saved and restored so that the caller's pen, brush and render hints come back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kBlue, 2));
    painter.setBrush(Qt::NoBrush);
    // A pen 2 wide reaches 1 to each side of its path, so moving the path in by 1 keeps the whole
    // line inside box.
    const QRectF inside = box.adjusted(1, 1, -1, -1);
    // The radius is held to half the shorter side: a box of 40 by 20 leaves 38 by 18 inside, so a
    // radius of 15 becomes 9.
    const double r = std::min(radius, std::min(inside.width(), inside.height()) / 2);
    painter.drawRoundedRect(inside, r, r);
    painter.restore();
}

PickerTextButton::PickerTextButton(const QString &text, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(text);
    setFont(ControlFonts::mulish(12, 700));
    setCursor(Qt::PointingHandCursor);
    // A click does not take the focus from the days (whose arrows then still work).
    setFocusPolicy(Qt::TabFocus);
}

QSize PickerTextButton::sizeHint() const
{
    // The extra 32 leaves 16 on each side of the centred text.
    return {fontMetrics().horizontalAdvance(text()) + 32, 36};
}

void PickerTextButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isEnabled() && (underMouse() || FocusLook::shows(this) || isDown())) {
        QColor veil = kBlue;
        veil.setAlphaF(isDown() ? 0.16 : 0.08);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 4, 4);
        p.fillPath(path, veil);
    }
    p.setPen(isEnabled() ? kBlue : QColor(AppColors::outline));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
    if (FocusLook::shows(this))
        PickerFocus::paintRing(p, QRectF(rect()), 4);
}

void PickerTextButton::enterEvent(QEnterEvent *)
{
    update();
}

void PickerTextButton::leaveEvent(QEvent *)
{
    update();
}

PickerPopup::PickerPopup(bool dismissible, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_dismissible(dismissible)
    , m_body(new QVBoxLayout)
    , m_cancel(new PickerTextButton(AppCopy::instance().tr(QStringLiteral("cancel")), this))
    , m_confirm(new PickerTextButton(AppCopy::instance().tr(QStringLiteral("ok")), this))
{
    PopupSurface::setUp(this, kRadius);
    // close() also leads to deletion, so a pointer kept to the picker must be one that clears
    // itself, such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    m_cancel->setObjectName(QStringLiteral("pickerCancel"));
    m_confirm->setObjectName(QStringLiteral("pickerConfirm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);
    column->setSpacing(8);
    // m_body was created without a parent and gets its owner here. Its stretch takes the spare
    // height, which keeps the action row at the bottom.
    column->addLayout(m_body, 1);
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(m_cancel);
    actions->addWidget(m_confirm);
    column->addLayout(actions);
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { finish(false); });
    connect(m_confirm, &QAbstractButton::clicked, this, [this] { finish(true); });
}

// The heading is appended to the body, so a picker calls this before it adds what belongs below.
PickerPopup::Navigation PickerPopup::addNavigation(const QString &prefix, int titleSize)
{
    const QColor ink(AppColors::darkText);
    Navigation n;
    n.title = new PickerTitle(this);
    n.title->setObjectName(prefix + QStringLiteral("Title"));
    n.title->setFont(ControlFonts::poppins(titleSize, 600));
    ControlFonts::setTextColor(n.title, ink);
    n.previous = new PickerArrowButton(ControlIcons::chevronLeft(), ink, this);
    n.previous->setObjectName(prefix + QStringLiteral("Previous"));
    n.next = new PickerArrowButton(ControlIcons::chevronRight(), ink, this);
    n.next->setObjectName(prefix + QStringLiteral("Next"));
    auto *header = new QHBoxLayout;
    header->setContentsMargins(8, 0, 0, 0);
    header->addWidget(n.title, 1);
    header->addWidget(n.previous);
    header->addWidget(n.next);
    m_body->addLayout(header);
    return n;
}

void PickerPopup::showUnder(QWidget *anchor)
{
    // Comes first because the margin checks and the placement below work with the picker's current
    // size.
    adjustSize();
    // The picker does not scroll: whole inside the window, so Oke and Batal show.
    const QRect field(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    // The placement is the picker's own area: move() would place a frame there.
    // Kept off the window's edges (16 at the sides, 24 above and below) where
    // the window has that room.
    const QRect window = PopupPlacement::windowArea(anchor);
    QRect area = window;
    // Width and height are checked separately: a picker 325 wide gets its side margins from a
    // window width of 357 on, and in a narrower one may use the full width.
    if (window.width() >= width() + 2 * 16)
        area.adjust(16, 0, -16, 0);
    if (window.height() >= height() + 2 * 24)
        area.adjust(0, 24, 0, -24);
    setGeometry(PopupPlacement::nextTo(field, size(), area, 4, false));
    show();
    // The anchor may be destroyed while the picker is open; the guard is then null and the
    // callback does nothing.
    PopupPlacement::follow(this, anchor, [this, guard = QPointer<QWidget>(anchor)] {
        if (guard)
            showUnder(guard);
    });
}

// This also decides whether Enter confirms, since keyPressEvent looks at the button's enabled
// state.
void PickerPopup::setConfirmEnabled(bool enabled)
{
    m_confirm->setEnabled(enabled);
}

void PickerPopup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // Half a pixel in, the border 1 wide covers whole pixels instead of being spread over two and
    // cut off at the edge.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.fillPath(card, Qt::white);
    p.setPen(QPen(QColor(AppColors::border), 1));
    p.drawPath(card);
}

void PickerPopup::mousePressEvent(QMouseEvent *event)
{
    // A popup closes itself on a press outside; a card that is not dismissible stays.
    if (m_dismissible)
        QWidget::mousePressEvent(event);
    else
        event->accept();
}

void PickerPopup::keyPressEvent(QKeyEvent *event)
{
    // Checked before the focused button is looked at, so Escape cancels even while the confirm
    // button has the focus.
    if (event->matches(QKeySequence::Cancel)) {
        finish(false);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A button the user tabbed to answers for itself ("Batal" cancels);
        // anywhere else Enter confirms what is picked.
        auto *focused = qobject_cast<QAbstractButton *>(focusWidget());
        // Month cells are buttons too: Enter on a focused one picks that month and does not
        // confirm.
        if (focused && isAncestorOf(focused)) {
            // A focused button that is disabled uses the key up; it does not fall through to
            // confirming.
            if (focused->isEnabled())
                focused->click();
        } else if (m_confirm->isEnabled()) {
            finish(true);
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PickerPopup::closeEvent(QCloseEvent *event)
{
    // Closed from outside (a click away, the window going): a cancel.
    if (!m_finished) {
        m_finished = true;
        Q_EMIT finished(false);
    }
    QWidget::closeEvent(event);
}

void PickerPopup::finish(bool confirmed)
{
    if (m_finished)
        return;
    // Set before the signal and close(): closeEvent then finds it set and does not report a cancel
    // after a confirm, even if a receiver closes the picker itself.
    m_finished = true;
    Q_EMIT finished(confirmed);
    close();
}

/*
 * Shows one toast at a time, held in a single guarded pointer that slot() hands out.
 * ToastHelper::show unmounts the old toast, stores the new one there and inserts it in the
 * overlay. The toast then runs its own timers for fading in, fading out and ending; the last calls
 * the dismiss callback, which unmounts the toast in the slot and empties it. Once unmounted, a
 * toast ignores the timers it has left.
 */
#include "toast_helper.h"

#include "app/widgets/message_label.h"
#include "app/widgets/text_style.h"
#include "style_kit/system/popup/app_overlay.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/app_timer.h"
#include "utils/font_family.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// One entry serves all windows, so a toast in one window also replaces a toast in another. If a
// window takes its toast down with it, the pointer turns null by itself.
QPointer<ToastWidget> &slot()
{
    static QPointer<ToastWidget> entry;
    return entry;
}

} // namespace

ToastWidget::ToastWidget(const QString &message,
                         int durationMs,
                         ToastPosition position,
                         std::function<void()> onDismiss,
                         QWidget *parent)
    : QWidget(parent)
    , m_label(new MessageLabel(message, this))
    , m_effect(new QGraphicsOpacityEffect(this))
    , m_onDismiss(std::move(onDismiss))
    , m_position(position)
{
    setObjectName(QStringLiteral("toast"));
    m_label->setObjectName(QStringLiteral("toastMessage"));
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    TextStyle{FontFamily::poppins, 14, 400, QColor(AppColors::darkText)}.applyTo(m_label);
    // Line height 1.5.
    const int lineGap = qRound(m_label->font().pixelSize() * 0.5);
    // The gap is split over top and bottom without losing a pixel to the integer division: a 14 px
    // font gives 7, so 3 above and 4 below.
    m_label->setContentsMargins(0, lineGap / 2, 0, lineGap - lineGap / 2);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(16, 20, 16, 20);
    box->addWidget(m_label);

    m_effect->setOpacity(0);
    setGraphicsEffect(m_effect);
    configurePosition();

    // The zero delay lets the caller finish placing the toast before the fade in starts from
    // opacity 0.
    AppTimer::singleShot(0, this, [this] { setOpacity(1); });
    // The fade out starts 300 ms before the end, whatever the duration: 5000 gives 4700, and 2000
    // would give 1700.
    AppTimer::singleShot(
        durationMs - (kDurationMs - kFadeOutAtMs), this, [this] { setOpacity(0); });
    // A replaced toast lives on until its deferred deletion. Without the m_mounted check its
    // callback could take down the newer toast, since the callback acts on whatever the slot
    // holds.
    AppTimer::singleShot(durationMs, this, [this] {
        if (m_mounted && m_onDismiss)
            m_onDismiss();
    });
}

QString ToastWidget::message() const
{
    return m_label->text();
}

int ToastWidget::widthFor(int maxWidth) const
{
    const QMargins box = layout()->contentsMargins();
    // The spare pixel keeps rounding from wrapping a message that fits. A text 200 wide asks for
    // 201 plus the two margins of 16, so 233.
    const int text = m_label->fontMetrics().horizontalAdvance(m_label->text()) + 1;
    return std::min(maxWidth, text + box.left() + box.right());
}

void ToastWidget::configurePosition()
{
    // The helper only asks for the top-right corner; every toast sits there.
    m_alignment = Qt::AlignTop | Qt::AlignRight;
    m_margin = QMargins(0, 125, 50, 0);
}

void ToastWidget::setOpacity(double opacity)
{
    if (!m_mounted)
        return;
    m_opacity = opacity;
    // No start value is set, so the fade begins at the opacity the effect has at that moment.
    // m_opacity already holds the target.
    auto *fade = new QPropertyAnimation(m_effect, "opacity", this);
    fade->setDuration(kFadeMs);
    fade->setEndValue(opacity);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void ToastWidget::unmount()
{
    // The exchange lets only the first call through, so a repeated unmount has no effect.
    if (!std::exchange(m_mounted, false))
        return;
    hide();
    deleteLater();
}

void ToastWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(AppColors::lightBlue));
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
}

ToastWidget *ToastHelper::current()
{
    // The slot may still hold a toast that is unmounted but not yet deleted; that one does not
    // count as on screen.
    ToastWidget *toast = slot();
    return toast && toast->isMounted() ? toast : nullptr;
}

void ToastHelper::show(QWidget *context, const QString &message)
{
    // Leaving here comes before the slot is touched, so a call without an overlay keeps the
    // present toast.
    AppOverlay *overlay = AppOverlay::of(context);
    if (!overlay)
        return;
    if (ToastWidget *old = slot())
        old->unmount();
    slot().clear();

    auto *toast = new ToastWidget(message, ToastWidget::kDurationMs, ToastPosition::topRight, [] {
        if (ToastWidget *entry = slot())
            entry->unmount();
        slot().clear();
    });
    slot() = toast;
    overlay->insert(toast, [](const QRect &area, const QWidget *surface) {
        const auto *shown = static_cast<const ToastWidget *>(surface);
        // The margins come off before the toast is measured: in an area 1000 wide the room is 950,
        // which caps the width and leaves 50 free at the right.
        const QRect room = area.marginsRemoved(shown->margin());
        const int width = shown->widthFor(room.width());
        const int height = surface->heightForWidth(width) > 0 ? surface->heightForWidth(width)
                                                              : surface->sizeHint().height();
        return QStyle::alignedRect(Qt::LeftToRight, shown->alignment(), QSize(width, height), room);
    });
}

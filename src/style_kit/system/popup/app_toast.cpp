/*
 * Shows one toast at a time across all windows; shown() holds it, and a new toast removes the old
 * one at once. sCustom() does the work: it builds the view with an opacity effect, inserts it into
 * the window's AppOverlay with a placement rule, fades it in and schedules the fade-out and
 * removal. The other variants only choose its arguments.
 */
#include "app_toast.h"

#include "style_kit/app/components/popup/app_toast_view.h"
#include "style_kit/system/popup/app_overlay.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/app_timer.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

namespace {

QPointer<AppToastView> &shown()
{
    static QPointer<AppToastView> toast;
    return toast;
}

void fadeTo(AppToastView *toast, double opacity)
{
    // Relies on sCustom() having installed an opacity effect on the toast; the cast is unchecked.
    auto *effect = static_cast<QGraphicsOpacityEffect *>(toast->graphicsEffect());
    auto *fade = new QPropertyAnimation(effect, "opacity", toast);
    fade->setDuration(AppToast::kFadeMs);
    // No start value is set, so the fade begins at the current opacity, even if an earlier fade
    // was cut short.
    fade->setEndValue(opacity);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void remove(AppToastView *toast)
{
    // Hidden at once, because deleteLater() waits for the event loop.
    toast->hide();
    toast->deleteLater();
    if (shown() == toast)
        shown().clear();
}

} // namespace

AppToastView *AppToast::current()
{
    return shown();
}

void AppToast::sCustom(QWidget *context,
                       int durationMs,
                       AppIcon icon,
                       std::optional<QColor> iconColor,
                       const QString &text)
{
    AppOverlay *overlay = AppOverlay::of(context);
    // Checked before the old toast is removed, so a call without a context leaves the current one
    // showing.
    if (!overlay)
        return;
    if (AppToastView *old = shown())
        remove(old);

    auto *toast = new AppToastView(text, std::move(icon), iconColor);
    auto *effect = new QGraphicsOpacityEffect(toast);
    // Starts invisible, so insert() can show the toast without a flash before the fade-in.
    effect->setOpacity(0);
    toast->setGraphicsEffect(effect);
    shown() = toast;

    const int side = qRound(AppSpacer::instance().sm());
    // The overlay keeps this rule and runs it again on resizes, so the margin is captured by
    // value.
    overlay->insert(toast, [side](const QRect &area, const QWidget *surface) {
        // The card spans the width less the side margins; its shadow room
        // reaches past them.
        const int room = AppToastView::kShadowRoom;
        // For example, with an area 400 wide, side 8 and room 12, the width is 408 and the left
        // edge -4, so the card itself spans 8 to 392.
        const int width = area.width() - 2 * side + 2 * room;
        const int height = surface->heightForWidth(width) > 0 ? surface->heightForWidth(width)
                                                              : surface->sizeHint().height();
        // QRect::bottom() is one less than top plus height, hence the + 1. With an area 600 high,
        // room 12 and height 80, the top is 522 and the end 602, which puts the card's own edge at
        // 590, 10 above the bottom.
        return QRect(
            area.left() + side - room, area.bottom() + 1 - 10 - height + room, width, height);
    });
    fadeTo(toast, 1);
    // The fade-out starts kFadeMs early so that it ends as the toast is removed; a duration
    // shorter than that is clamped to start at 0.
    AppTimer::singleShot(std::max(0, durationMs - kFadeMs), toast, [toast] { fadeTo(toast, 0); });
    AppTimer::singleShot(durationMs, toast, [toast] { remove(toast); });
}

void AppToast::sBasic(QWidget *context,
                      const QString &text,
                      int durationMs,
                      AppIcon icon,
                      std::optional<QColor> iconColor)
{
    sCustom(context, durationMs, std::move(icon), iconColor, text);
}

void AppToast::sError(QWidget *context)
{
    sCustom(context,
            kPreparedDurationMs,
            AppIcon::fromAsset(QStringLiteral("assets/icons/error_outline_rounded.svg")),
            QColor(AppColors::error),
            QStringLiteral("This is Error Toast"));
}

void AppToast::sWarning(QWidget *context)
{
    sCustom(context,
            kPreparedDurationMs,
            AppIcon::fromAsset(QStringLiteral("assets/icons/warning_rounded.svg")),
            QColor(AppColors::warning),
            QStringLiteral("This is Warning Toast"));
}

void AppToast::sSuccess(QWidget *context)
{
    sCustom(context,
            kPreparedDurationMs,
            AppIcon::fromAsset(QStringLiteral("assets/icons/check.svg")),
            QColor(AppColors::materialGreen),
            QStringLiteral("This is Success Toast"));
}

void AppToast::sInformation(QWidget *context)
{
    sBasic(context, QStringLiteral("This is Information Toast"), kPreparedDurationMs);
}

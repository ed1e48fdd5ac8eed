#pragma once

#include "style_kit/app/components/image/app_icon.h"

#include <QColor>
#include <QPointer>

#include <optional>

class AppToastView;
class QWidget;

/*
 * The kit's toasts: one AppToastView card at a time near the bottom of the
 * window (side margins of step "sm", 10 above the bottom edge), faded in and
 * out by the window's overlay, for a duration. A new toast removes the one on
 * screen. Clicks pass through to whatever is under the toast. Timers come
 * from AppTimer, so tests step them. Only the component gallery uses these.
 */
class AppToast
{
public:
    AppToast() = delete;

    static constexpr int kDefaultDurationMs = 5000;
    static constexpr int kPreparedDurationMs = 3000;
    static constexpr int kFadeMs = 300;

    static void sBasic(QWidget *context,
                       const QString &text,
                       int durationMs = kDefaultDurationMs,
                       AppIcon icon = {},
                       std::optional<QColor> iconColor = std::nullopt);
    static void sError(QWidget *context);
    static void sWarning(QWidget *context);
    static void sSuccess(QWidget *context);
    static void sInformation(QWidget *context);

    // The toast on screen, or nullptr.
    static AppToastView *current();

private:
    static void sCustom(QWidget *context,
                        int durationMs,
                        AppIcon icon,
                        std::optional<QColor> iconColor,
                        const QString &text);
};

#include "maybe_received_popup.h"

#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/widgets/message_label.h"
#include "app/widgets/text_style.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "utils/font_family.h"

#include <functional>

QCoro::Task<> MaybeReceivedPopup::show(QWidget *context, std::optional<PageRouteInfo> list)
{
    ModalLayer *layer = context ? ModalLayer::of(context) : nullptr;
    if (!layer)
        co_return;
    const auto copy = [](const char *key) {
        return AppCopy::instance().tr(QStringLiteral("submission_maybe_received.") +
                                      QLatin1String(key));
    };
    // A submission to a partner bank has no activity list here: the partner
    // is the one to ask, and the button only closes.
    const bool toList = list.has_value();
    std::function<void()> openList;
    if (list)
        openList = [route = *list] { AppNavigator::instance().pushKeepingCurrent(route); };
    auto *text = new MessageLabel(copy(toList ? "message" : "message_partner"));
    TextStyle{FontFamily::poppins, 14, 400, QColor::fromRgba(AppColors::black87)}.applyTo(text);
    text->setObjectName(QStringLiteral("maybeReceivedText"));
    auto *popup = new PopupConfirm(
        copy("title"),
        {text},
        IconLook{
            sharedIcon(QStringLiteral(":/assets/icons/error_outline.svg")), 30, QColor(Qt::white)},
        QColor(AppColors::amber),
        std::move(openList),
        toList ? copy("open_list") : AppCopy::instance().tr(QStringLiteral("ok")));
    popup->setObjectName(QStringLiteral("maybeReceivedPopup"));
    // Only its button leads to the list; the cross (and Escape) closes it and
    // the page behind keeps what it holds, as its text says.
    popup->setCloseOnlyCloses(true);
    // What the text promises holds whichever way the user goes next: the form
    // on screen is kept for the return, as the list's button keeps it.
    AppNavigator::instance().keepCurrent();
    ModalOptions options;
    options.outcome = true;
    co_await layer->showDialog(popup, options);
}

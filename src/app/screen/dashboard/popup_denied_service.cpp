/*
 * Raises a modal refusal: the role picks the body text, its "**" marks become rich text in a
 * styled label, and that label goes into a confirm popup shown on the modal layer found from the
 * context widget.
 */
#include "popup_denied_service.h"

#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "service_access.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QLabel>

QString boldMarkupToHtml(const QString &text)
{
    // Splitting on the marks leaves the marked words at odd positions: "a **b** c" gives "a ", "b"
    // and " c", so index 1 turns bold. A last mark without a partner makes the rest of the text
    // bold.
    const QStringList pieces = text.split(QStringLiteral("**"));
    QString html;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // Escaped before the tag goes round it, so the bold tags are the only markup in the
        // result.
        const QString piece = pieces.at(i).toHtmlEscaped();
        html += (i % 2 == 1) ? QStringLiteral("<b>%1</b>").arg(piece) : piece;
    }
    return html;
}

void showPopupDeniedService(QWidget *context, const QString &serviceName, const QString &roleCode)
{
    ModalLayer *layer = context ? ModalLayer::of(context) : nullptr;
    // Without a context widget or a modal layer the call ends and no popup is built.
    if (!layer)
        return;
    const AppCopy &copy = AppCopy::instance();
    auto *body = new QLabel(boldMarkupToHtml(copy.tr(ServiceAccess::deniedBodyKey(roleCode))));
    body->setObjectName(QStringLiteral("deniedServiceBody"));
    body->setTextFormat(Qt::RichText);
    body->setWordWrap(true);
    QFont font(FontFamily::mulish);
    font.setPixelSize(16);
    body->setFont(font);
    body->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(AppColors::secondaryText)));
    auto *popup =
        new PopupConfirm(copy.tr(QStringLiteral("popup_confirmation.layanan.title")) +
                             QLatin1Char(' ') + serviceName,
                         {body},
                         IconLook{sharedIcon(QStringLiteral(":/assets/icons/error_outline.svg")),
                                  30,
                                  QColor(AppColors::secondaryText)},
                         std::nullopt,
                         {},
                         QStringLiteral("OK"));
    popup->setObjectName(QStringLiteral("deniedServicePopup"));
    ModalOptions options;
    options.barrierDismissible = false;
    layer->showDialog(popup, options);
}

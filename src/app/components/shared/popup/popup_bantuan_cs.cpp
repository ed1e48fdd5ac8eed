/*
 * Fills the shared confirmation popup with fixed help texts and passes neither an icon nor a
 * callback, so the base class supplies the badge and a press does nothing beyond closing.
 */
#include "popup_bantuan_cs.h"

#include "app/widgets/ttext_body.h"
#include "constants/deployment_texts.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

namespace {

// The widgets are made without a parent; the PopupConfirm constructor adds them to its body layout
// in list order, and that gives them their owner.
QList<QWidget *> helpTexts()
{
    auto *description = new TtextBody(
        AppCopy::instance().tr(QStringLiteral("popup_confirmation.bantuan.description")),
        16,
        400,
        Qt::AlignLeft,
        QColor(AppColors::grey600),
        FontFamily::mulish);
    description->setObjectName(QStringLiteral("popupBantuanDescription"));
    description->setWordWrap(true);
    auto *gap = new QWidget;
    gap->setFixedHeight(8);
    auto *email = new TtextBody(DeploymentTexts::supportEmail(),
                                16,
                                700,
                                Qt::AlignLeft,
                                QColor(AppColors::darkText),
                                FontFamily::mulish);
    email->setObjectName(QStringLiteral("popupBantuanEmail"));
    // A label's default format guesses from the text, so an address that looked like markup would
    // be rendered as such; plain text shows it literally.
    email->setTextFormat(Qt::PlainText);
    return {description, gap, email};
}

} // namespace

PopupBantuanCS::PopupBantuanCS(QWidget *parent)
    : PopupConfirm(AppCopy::instance().tr(QStringLiteral("popup_confirmation.bantuan.title")),
                   helpTexts(),
                   std::nullopt,
                   std::nullopt,
                   {},
                   QStringLiteral("OK"),
                   parent)
{
    setObjectName(QStringLiteral("popupBantuanCS"));
}

/*
 * Builds the dialog that asks for confirmation before a verification is submitted: a badge, a
 * heading, a description and two buttons on a closable card. A Look supplies the texts, spacings
 * and object name prefix, so one constructor serves several variants, and the shorter constructor
 * passes it the KTP one. The back button closes the dialog itself, while the confirm button only
 * calls onConfirm with the popup, leaving it to the callback to close it.
 */
#include "popup_ajukan_verifikasi.h"

#include "app/components/shared/closable_card.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/verification/ktp_widgets.h"
#include "app/widgets/button.h"
#include "app/widgets/ttext_body.h"
#include "app/widgets/ttext_heading.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QString copyOf(const char *name)
{
    return AppCopy::instance().tr(QStringLiteral("ktp_verifikasi_ktp.popup.") +
                                  QLatin1String(name));
}

// The send icon on a pale round badge.
QWidget *sendBadge()
{
    auto *badge = new QWidget;
    badge->setObjectName(QStringLiteral("ktpSubmitBadge"));
    badge->setFixedSize(56, 56);
    badge->setAttribute(Qt::WA_StyledBackground);
    // The id selector matches the object name set above and keeps the style off the icon inside. A
    // radius of 28, half of 56, makes the square a circle.
    badge->setStyleSheet(QStringLiteral("#ktpSubmitBadge { background: %1; border-radius: 28px; }")
                             .arg(AppColors::css(AppColors::grey50)));
    auto *layout = new QHBoxLayout(badge);
    // Margins of 12 on both sides of 56 leave exactly 32, the size of the icon.
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(KtpWidgets::icon(KtpWidgets::named("send"), 32, AppColors::primary));
    return badge;
}

} // namespace

// The copy is looked up on each call, so a popup takes the texts in force when it is built; they
// do not change while it is open.
PopupAjukanVerifikasi::Look PopupAjukanVerifikasi::ktp()
{
    Look look;
    look.objectPrefix = QStringLiteral("ktpSubmitPopup");
    look.title = copyOf("title");
    look.description = copyOf("description");
    look.back = copyOf("kembali");
    look.confirm = copyOf("ya_ajukan");
    return look;
}

PopupAjukanVerifikasi::PopupAjukanVerifikasi(std::function<void(QWidget *)> onConfirm,
                                             QWidget *parent)
    : PopupAjukanVerifikasi(ktp(), std::move(onConfirm), parent)
{}

PopupAjukanVerifikasi::PopupAjukanVerifikasi(const Look &look,
                                             std::function<void(QWidget *)> onConfirm,
                                             QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(sendBadge(), 0, Qt::AlignLeft);
    column->addSpacing(look.headingGap);
    auto *heading = new TtextHeading(look.title, 18, 600, Qt::AlignLeft, AppColors::darkText);
    heading->setObjectName(look.objectPrefix + QStringLiteral("Title"));
    column->addWidget(heading);
    column->addSpacing(8);
    // Left empty unless the look asks for Mulish, in which case the choice of font stays with the
    // text widget.
    std::optional<QString> bodyFont;
    if (look.mulishBody)
        bodyFont = FontFamily::mulish;
    auto *description =
        new TtextBody(look.description, 16, 400, Qt::AlignLeft, AppColors::secondaryText, bodyFont);
    description->setWordWrap(true);
    column->addWidget(description);
    column->addSpacing(32);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(look.buttonGap);
    ButtonParams back;
    back.label = look.back;
    back.type = ButtonType::secondary;
    back.size = ButtonSize::large;
    back.fontSize = 16;
    back.width = 198;
    back.height = 52;
    back.onPressed = [this] { ModalLayer::closeDialogOf(this); };
    auto *backButton = new Button(back);
    backButton->setObjectName(look.objectPrefix + QStringLiteral("Back"));
    // Starts as a copy of the back button's parameters, so both share size, font and height.
    // Label, type and action must all be replaced: a leftover action would make the confirm button
    // merely close the dialog.
    ButtonParams send = back;
    send.label = look.confirm;
    send.type = ButtonType::primary;
    // The callback is called without a test, so it must hold a function. It receives the popup as
    // the widget from which it can close the dialog or show something further.
    send.onPressed = [this, onConfirm] { onConfirm(this); };
    auto *sendButton = new Button(send);
    sendButton->setObjectName(look.objectPrefix + QStringLiteral("Confirm"));
    // Equal stretch shares any spare width evenly between the two buttons.
    buttons->addWidget(backButton, 1);
    buttons->addWidget(sendButton, 1);
    column->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(closableCard(
        content, 500, QMargins(40, 60, 40, 40), look.objectPrefix + QStringLiteral("Card")));
    // The popup's own name is the bare prefix; its parts add "Title", "Back", "Confirm" and
    // "Card", so a new look needs a prefix of its own to be told apart.
    setObjectName(look.objectPrefix);
}

// Shows the KTP variant over the window of context and awaits the dialog. Without a modal layer it
// returns before building anything, and onConfirm is never called.
QCoro::Task<> showPopupAjukanVerifikasi(QWidget *context, std::function<void(QWidget *)> onConfirm)
{
    ModalLayer *layer = ModalLayer::of(context);
    if (!layer)
        co_return;
    auto *popup = new PopupAjukanVerifikasi(std::move(onConfirm));
    co_await layer->showDialog(popup);
}

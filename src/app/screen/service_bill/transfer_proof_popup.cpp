/*
 * Builds the three dialogs of the invoice pages: the one that sends a payment proof, the one that
 * tells how the upload ended and the one that explains the statuses. The proof dialog holds no
 * file itself. Its picker is bound to the view model's proofFile(), and a change of that or of
 * isUploading() runs refresh(), which sets the button, the cross and the unsent-input report. A
 * press goes through submit() to the doSubmit() coroutine, which awaits the upload, closes the
 * dialog and then calls onDone.
 */
#include "transfer_proof_popup.h"

#include "app/components/shared/billing/billing_look.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/form/unsent_input.h"
#include "app/components/shared/modal_layer.h"
#include "app/widgets/button.h"
#include "app/widgets/close_icon_button.h"
#include "service_bill_status.h"
#include "service_bill_vm.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/bool_notifier.h"
#include "utils/font_family.h"
#include "utils/picked_file_notifier.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Adds the prefix the keys of these dialogs share: "popup_pelajari_status.title" becomes
// "service_usage.service_bill.list.popup_pelajari_status.title". The suffix is read as Latin-1, so
// keys have to stay plain ASCII.
QString key(const char *suffix)
{
    return QStringLiteral("service_usage.service_bill.list.") + QLatin1String(suffix);
}

// To be called from the widget's own paintEvent(), where Qt lets a painter open on it. Without a
// pen the rounded edge gets no outline.
void paintCard(QWidget *widget)
{
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(AppColors::white));
    p.drawRoundedRect(QRectF(widget->rect()), 12, 12);
}

// Wrapping lets a long translation add height, since the dialogs have a fixed width.
QLabel *heading(const QString &text)
{
    auto *l = BillingLook::label(
        text, BillingLook::font(FontFamily::poppins, 18, 600), QColor(AppColors::darkText));
    l->setWordWrap(true);
    return l;
}

QLabel *body(const QString &text)
{
    auto *l = BillingLook::label(
        text, BillingLook::font(FontFamily::mulish, 14, 400), QColor(AppColors::secondaryText));
    l->setWordWrap(true);
    return l;
}

} // namespace

// The view model is kept as a plain pointer, so it has to outlive the dialog. heldIdentifier names
// the proof the server already has and counts in update mode alone, where isActionEnabled()
// compares the held file with it.
TransferProofPopup::TransferProofPopup(QString invoiceId,
                                       TransferProofMode mode,
                                       std::optional<QString> heldIdentifier,
                                       ServiceBillVm *vm,
                                       std::function<void(bool)> onDone,
                                       QWidget *parent)
    : QWidget(parent)
    , m_invoiceId(std::move(invoiceId))
    , m_mode(mode)
    , m_heldIdentifier(std::move(heldIdentifier))
    , m_vm(vm)
    , m_onDone(std::move(onDone))
{
    setObjectName(QStringLiteral("transferProofPopup"));
    setFixedWidth(500);
    const bool upload = mode == TransferProofMode::upload;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 24, 24, 32);
    column->setSpacing(16);

    auto *top = new QHBoxLayout;
    top->addStretch(1);
    auto *close = new CloseIconButton(24, QColor(AppColors::hint));
    close->setObjectName(QStringLiteral("transferProofClose"));
    // The class's own close(), which hides QWidget::close(): it refuses during an upload and
    // leaves through the modal layer.
    connect(close, &QAbstractButton::clicked, this, &TransferProofPopup::close);
    // Escape is the cross, as in every dialog: refused while the proof goes out.
    ModalLayer::setCloseAction(close);
    m_close = close;
    top->addWidget(close);
    column->addLayout(top);

    auto *title = heading(BillingLook::tr(
        key(upload ? "popup_bukti_transfer.header_unggah" : "popup_bukti_transfer.header_update")));
    title->setObjectName(QStringLiteral("transferProofHeading"));
    column->addWidget(title);

    FilePickerComponent::Params field;
    field.label = BillingLook::tr(key("popup_bukti_transfer.file_picker_label"));
    field.buttonText = BillingLook::tr(key("popup_bukti_transfer.file_picker_label"));
    field.placeholder = BillingLook::tr(key("popup_bukti_transfer.file_picker_placeholder"));
    field.allowedExtensions = {QStringLiteral("jpg"),
                               QStringLiteral("jpeg"),
                               QStringLiteral("png"),
                               QStringLiteral("pdf")};
    // The notifier itself is handed over, not its present file, so the picker and
    // isActionEnabled() look at the same held file.
    field.value = m_vm->proofFile();
    field.type = FilePickerType::secondary;
    field.height = 42;
    field.previewType = FilePickerPreviewType::iconButton;
    field.isRemovable = false;
    field.isRequired = false;
    // Refused at the pick, as every picker refuses a file too large, not only
    // once the user presses the send button.
    field.maxSizeInBytes = ServiceBillVm::kMaxProofBytes;
    m_field = new FilePickerComponent(field);
    m_field->setObjectName(QStringLiteral("transferProofField"));
    column->addWidget(m_field);

    auto *instructions = new QVBoxLayout;
    instructions->setSpacing(4);
    instructions->addWidget(body(BillingLook::tr(key("popup_bukti_transfer.instruction.title"))));
    const char *steps[] = {"popup_bukti_transfer.instruction.step_one",
                           "popup_bukti_transfer.instruction.step_two",
                           "popup_bukti_transfer.instruction.step_three"};
    int number = 1;
    // The numbers are put in here and not in the translations: the lines start with " 1. ", " 2. "
    // and " 3. ", in the order of the array.
    for (const char *step : steps)
        instructions->addWidget(
            body(QStringLiteral(" %1. ").arg(number++) + BillingLook::tr(key(step))));
    column->addLayout(instructions);
    column->addSpacing(8);

    ButtonParams button;
    button.label = BillingLook::tr(
        key(upload ? "popup_bukti_transfer.button_unggah" : "popup_bukti_transfer.button_update"));
    button.type = ButtonType::primary;
    button.size = ButtonSize::medium;
    button.width = 420;
    button.height = 52;
    // The press handler is stored in the button's parameters, so it checks that the dialog still
    // exists before using it.
    QPointer<TransferProofPopup> self(this);
    button.onPressed = [self] {
        if (self)
            self->submit();
    };
    m_button = new Button(button);
    m_button->setObjectName(QStringLiteral("transferProofButton"));
    column->addWidget(m_button, 0, Qt::AlignRight);

    // The state shown is computed anew from the view model on either signal; nothing of it is kept
    // in the dialog. The first refresh() sets the starting state and must come after m_button and
    // m_close are assigned, as it uses both.
    connect(m_vm->proofFile(), &PickedFileNotifier::changed, this, &TransferProofPopup::refresh);
    connect(m_vm->isUploading(), &BoolNotifier::changed, this, &TransferProofPopup::refresh);
    refresh();
}

// The width repeats the one given to setFixedWidth(); change both together. The height follows
// from the layout, so wrapped texts are counted.
QSize TransferProofPopup::sizeHint() const
{
    return {500, QWidget::sizeHint().height()};
}

// No file held means nothing to send. In upload mode a held file is enough. In update mode a file
// without a local path whose identifier equals heldIdentifier is the server's own copy: with "a1"
// held and "a1" shown the button stays off, and a newly picked file, which has a path, turns it
// on.
bool TransferProofPopup::isActionEnabled() const
{
    const std::optional<PickedFile> &file = m_vm->proofFile()->value();
    if (!file)
        return false;
    // Update: the proof already on the server is not sent again.
    if (m_mode == TransferProofMode::update && !file->path && file->identifier == m_heldIdentifier)
        return false;
    return true;
}

// Runs at construction and on each change of the held file or the upload state. The cross goes off
// with the upload's start and comes back with its end, which keeps Escape in step with it.
void TransferProofPopup::refresh()
{
    const bool uploading = m_vm->isUploading()->value();
    m_button->setIsLoading(uploading);
    m_button->setIsDisabled(!isActionEnabled());
    m_close->setEnabled(!uploading);
    // A proof chosen and not sent yet is lost with the window.
    UnsentInput::reportDialog(this, isActionEnabled());
}

void TransferProofPopup::submit()
{
    // Checked again here because submit() is public and can be called without the button, whose
    // disabled state would otherwise be the one barrier to a second upload.
    if (m_vm->isUploading()->value() || !isActionEnabled())
        return;
    doSubmit();
}

// The dialog may be destroyed while the upload is awaited, so what is needed afterwards is copied
// to locals first. After the await no member may be read without testing self.
QCoro::Task<> TransferProofPopup::doSubmit()
{
    QPointer<TransferProofPopup> self(this);
    ServiceBillVm *vm = m_vm;
    const std::function<void(bool)> onDone = m_onDone;
    const QString invoiceId = m_invoiceId;
    const bool accepted = co_await vm->uploadProof(invoiceId);
    // This dialog alone: whatever was opened above it meanwhile stays.
    if (self) {
        if (ModalLayer *layer = ModalLayer::of(self))
            layer->closeOnly(self);
    }
    // Called even when the dialog is gone, so the caller learns the outcome in either case. It
    // comes after the close, so a popup opened by onDone is not stacked on this dialog.
    if (onDone)
        onDone(accepted);
}

void TransferProofPopup::close()
{
    // The disabled cross already stops a click; this covers a direct call of close(). Once the
    // upload has ended, doSubmit() closes the dialog by itself.
    if (m_vm->isUploading()->value())
        return;
    ModalLayer::closeDialogOf(this);
}

void TransferProofPopup::paintEvent(QPaintEvent *)
{
    paintCard(this);
}

TransferResultPopup::TransferResultPopup(bool success, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(success ? QStringLiteral("transferResultSuccess")
                          : QStringLiteral("transferResultFailure"));
    setFixedWidth(550);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(12);
    // Both roots end in a dot, so adding "title" or "subtitle" completes the key, as in
    // "pop_up_failed_upload.title".
    const char *root = success ? "pop_up_success_upload." : "pop_up_failed_upload.";
    auto *title = heading(BillingLook::tr(key(root) + QStringLiteral("title")));
    title->setObjectName(QStringLiteral("transferResultTitle"));
    column->addWidget(title);
    column->addWidget(body(BillingLook::tr(key(root) + QStringLiteral("subtitle"))));
    column->addSpacing(12);
    ButtonParams ok;
    ok.label = QStringLiteral("OK");
    ok.type = ButtonType::primary;
    ok.size = ButtonSize::medium;
    ok.width = 120;
    QPointer<TransferResultPopup> self(this);
    ok.onPressed = [self] {
        if (self)
            ModalLayer::closeDialogOf(self);
    };
    auto *button = new Button(ok);
    button->setObjectName(QStringLiteral("transferResultOk"));
    ModalLayer::setCloseAction(button); // its one way out, Escape too
    column->addWidget(button, 0, Qt::AlignRight);
}

QSize TransferResultPopup::sizeHint() const
{
    return {550, QWidget::sizeHint().height()};
}

void TransferResultPopup::paintEvent(QPaintEvent *)
{
    paintCard(this);
}

InvoiceStatusPopup::InvoiceStatusPopup(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("invoiceStatusPopup"));
    setFixedWidth(500);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 24, 24, 32);
    column->setSpacing(12);
    auto *top = new QHBoxLayout;
    auto *title = heading(BillingLook::tr(key("popup_pelajari_status.title")));
    top->addWidget(title, 1);
    auto *close = new CloseIconButton(24, QColor(AppColors::hint));
    close->setObjectName(QStringLiteral("invoiceStatusClose"));
    connect(close, &QAbstractButton::clicked, this, [this] { ModalLayer::closeDialogOf(this); });
    top->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(body(BillingLook::tr(key("popup_pelajari_status.subtitle"))));
    column->addSpacing(4);
    // One row per pair from popupRows(), in its order: the badge takes its name and colours from
    // lookOf(), the text beside it comes from the pair's second part. The look is read directly,
    // so a code added to popupRows() needs an entry in lookOf() too.
    for (const auto &[code, descriptionKey] : InvoiceStatus::popupRows()) {
        const std::optional<InvoiceStatusLook> look = InvoiceStatus::lookOf(code);
        auto *row = new QHBoxLayout;
        row->setSpacing(16);
        BadgeParams badge;
        badge.text = BillingLook::tr(look->nameKey);
        // One width for the badges of all rows makes the descriptions start at the same place, 133
        // + 16 = 149 from the left of the column.
        badge.width = 133;
        badge.colors = look->colors;
        // The pending badge sits tighter in this popup.
        if (code == QLatin1String("PENDING"))
            badge.lineHeight = 1.0;
        auto *badgeWidget = new tBadge(badge);
        // The name carries the status code, as in "statusPopupBadgePENDING", so each badge can be
        // found by itself.
        badgeWidget->setObjectName(QStringLiteral("statusPopupBadge") + code);
        row->addWidget(badgeWidget, 0, Qt::AlignTop);
        row->addWidget(body(BillingLook::tr(descriptionKey)), 1);
        column->addLayout(row);
    }
    column->addSpacing(8);
    ButtonParams ok;
    ok.label = BillingLook::tr(QStringLiteral("ok"));
    ok.type = ButtonType::primary;
    ok.size = ButtonSize::expanded;
    ok.mainAxisSize = MainAxisSize::max;
    QPointer<InvoiceStatusPopup> self(this);
    ok.onPressed = [self] {
        if (self)
            ModalLayer::closeDialogOf(self);
    };
    auto *button = new Button(ok);
    button->setObjectName(QStringLiteral("invoiceStatusOk"));
    column->addWidget(button);
}

QSize InvoiceStatusPopup::sizeHint() const
{
    return {500, QWidget::sizeHint().height()};
}

void InvoiceStatusPopup::paintEvent(QPaintEvent *)
{
    paintCard(this);
}

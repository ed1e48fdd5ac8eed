/*
 * Shows what the OCR read as an editable form between the KTP photo and the selfie. The text lives
 * in controllers owned by the view model, so the inputs here are views onto it. The screen lends
 * the view model a validator for as long as it exists; each edit and each showing asks the view
 * model for a check, which calls back into that validator and sets the button state. The photos
 * sit in two slots that are emptied and refilled when a notifier reports a change.
 */
#include "submission_ktp_step_two.h"

#include "submission_ktp_step_two_vm.h"

#include "app/components/shared/datepicker/datepicker2.h"
#include "app/components/shared/datepicker/picker_popup.h"
#include "app/components/shared/file_picker/image_preview.h"
#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/verification/ktp_widgets.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/picked_file_notifier.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QString copyOf(const char *name)
{
    return AppCopy::instance().tr(QStringLiteral("ktp_verifikasi_ktp.form.step_two.") +
                                  QLatin1String(name));
}

// Deletes the widgets at once rather than later, so old and new previews never stand in the slot
// together. Only widgets placed directly in the slot are deleted; those inside a nested layout
// would be left behind.
void clear(QVBoxLayout *slot)
{
    while (QLayoutItem *item = slot->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

SubmissionKtpStepTwo::SubmissionKtpStepTwo(SubmissionKtpStepTwoVm *vm, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_form(new Form)
{
    setObjectName(QStringLiteral("ktpStepTwo"));
    m_form->setObjectName(QStringLiteral("ktpStepTwoForm"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_form);
    auto *column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // An empty layout that reserves the photo's place above the inputs, so the preview can be
    // replaced without disturbing their order.
    m_ktpSlot = new QVBoxLayout;
    m_ktpSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_ktpSlot);

    // The generic parameter lets one lambda serve all three inputs, whatever value their callbacks
    // pass; the value is ignored because the whole form is checked again.
    const auto revalidate = [vm](const auto &) { vm->updateButtonState(); };

    Input::Params nik;
    nik.keyboardType = Input::KeyboardType::number;
    nik.placeholder = copyOf("label_nomor_ktp");
    nik.label = copyOf("label_nomor_ktp");
    nik.size = Input::Size::large;
    nik.maxLength = 16;
    // An Indonesian NIK has exactly 16 digits, so the longest and the exact length are the same.
    nik.exactLength = 16;
    nik.isRequired = true;
    nik.controller = vm->nikController();
    nik.onChanged = revalidate;
    auto *nikInput = new Input(nik);
    nikInput->setObjectName(QStringLiteral("ktpNikInput"));
    column->addWidget(nikInput);
    nikInput->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    Input::Params name;
    name.placeholder = copyOf("label_nama_lengkap");
    name.label = copyOf("label_nama_lengkap");
    name.size = Input::Size::large;
    name.isRequired = true;
    name.controller = vm->nameController();
    name.maxLength = Input::kNameMaxLength;
    name.onChanged = revalidate;
    auto *nameInput = new Input(name);
    nameInput->setObjectName(QStringLiteral("ktpNameInput"));
    column->addWidget(nameInput);

    auto *arrow = new QWidget;
    auto *arrowRow = new QHBoxLayout(arrow);
    arrowRow->setContentsMargins(0, 0, 15, 0);
    arrowRow->addWidget(KtpWidgets::icon(AppIcon::keyboardArrowDown(), 20, AppColors::hint));
    Datepicker2::Params dob;
    dob.placeholder = copyOf("label_tanggal_lahir");
    dob.label = copyOf("label_tanggal_lahir");
    dob.prefixIcon = AppIcon::calendarOutlined();
    dob.size = SizeDatePicker2::large;
    dob.controller = vm->dobController();
    // Must stay the same pattern as in the view model's populateData, which writes pre-filled
    // dates into this controller.
    dob.dateFormat = QStringLiteral("dd MMMM yyyy");
    dob.suffixIcon = arrow;
    dob.onChanged = revalidate;
    auto *dobInput = new Datepicker2(dob);
    dobInput->setObjectName(QStringLiteral("ktpDobInput"));
    column->addWidget(dobInput);

    m_selfieSlot = new QVBoxLayout;
    m_selfieSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_selfieSlot);
    column->addStretch();

    QPointer<Form> form(m_form);
    // Holds the form weakly, as the view model may call this after the form is gone. A missing or
    // hidden form gives no verdict instead of false, and the view model then leaves the button as
    // it was.
    vm->setFormValidator([form]() -> std::optional<bool> {
        if (!form || !form->isVisible())
            return std::nullopt;
        return form->validate();
    });
    vm->addListeners();
    connect(vm->ktpFile(), &PickedFileNotifier::changed, this, &SubmissionKtpStepTwo::showPhotos);
    connect(
        vm->selfieFile(), &PickedFileNotifier::changed, this, &SubmissionKtpStepTwo::showPhotos);
    // The notifiers report only later changes, so photos set before this screen was built have to
    // be drawn here.
    showPhotos();
}

// The view model may have been destroyed first, in which case the QPointer is null. Otherwise the
// validator is taken back, so a check still waiting on its timer finds none and does nothing.
SubmissionKtpStepTwo::~SubmissionKtpStepTwo()
{
    if (m_vm) {
        m_vm->setFormValidator({});
        m_vm->removeListeners();
    }
}

// The check runs after a short delay and gets a verdict only if the form is visible by then, which
// is why it is requested on showing and not just in the constructor.
void SubmissionKtpStepTwo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_vm->updateButtonState();
}

// Rebuilds both slots whichever notifier fired. The KTP preview is created even when no photo is
// held, while the selfie slot then stays empty.
void SubmissionKtpStepTwo::showPhotos()
{
    clear(m_ktpSlot);
    clear(m_selfieSlot);
    auto *ktp = new ImagePreview(copyOf("label_foto_ktp"), m_vm->ktpFile()->value(), true);
    ktp->setObjectName(QStringLiteral("ktpStepTwoKtpPhoto"));
    m_ktpSlot->addWidget(ktp);
    if (m_vm->selfieFile()->value()) {
        auto *selfie =
            new ImagePreview(copyOf("label_swafoto"), m_vm->selfieFile()->value(), false);
        selfie->setObjectName(QStringLiteral("ktpStepTwoSelfiePhoto"));
        m_selfieSlot->addWidget(selfie);
    }
}

/*
 * Lays out step one of the KTP check: two collapsible guides with a correct and an incorrect
 * example picture, a dividing line, then the two photo fields. Both guides come from one builder
 * fed with a table of copy keys and asset paths, and both fields from one picker builder, so each
 * pair differs only in the values passed in. The screen holds no form state; the pickers are given
 * the view model's notifiers, and the view model listens to those same notifiers to judge the
 * form. The constructor fixes the heights last, once all the parts are in the column.
 */
#include "submission_ktp_step_one.h"

#include "submission_ktp_step_one_vm.h"

#include "app/components/shared/consent_letter/collapsible_guide.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/verification/ktp_widgets.h"
#include "app/widgets/panel_box.h"
#include "app/widgets/ttext_body.h"
#include "style_kit/app/components/image/app_asset_image.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString copyOf(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// Puts the step's prefix before a short name: "requirement_intro" becomes
// "ktp_verifikasi_ktp.form.step_one.requirement_intro". The result is a key, not text, and still
// has to go through copyOf.
QString stepKey(const char *name)
{
    return QStringLiteral("ktp_verifikasi_ktp.form.step_one.") + QLatin1String(name);
}

TtextBody *guideText(const QString &text, int weight = 400)
{
    auto *label =
        new TtextBody(text, 14, weight, std::nullopt, AppColors::amber, FontFamily::mulish);
    label->setWordWrap(true);
    return label;
}

// One example picture under its title, with a tick in the success colour or a cross in the error
// colour below, chosen by correct.
QWidget *example(const QString &title, int weight, const QString &asset, bool correct)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(guideText(title, weight));
    auto *frame = new PanelBox(Qt::transparent, QColor(AppColors::border), 8);
    frame->setObjectName(QStringLiteral("ktpGuideExample"));
    auto *frameLayout = new QVBoxLayout(frame);
    // The one pixel margin keeps the picture off the outermost pixels of the frame, where its
    // border is drawn.
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(new AppAssetImage(asset, 120, 120, AppBoxFit::cover));
    // Without the left alignment the column would be free to stretch the frame across its full
    // width, well beyond the 120 pixel picture.
    column->addWidget(frame, 0, Qt::AlignLeft);
    column->addWidget(
        correct
            ? KtpWidgets::icon(KtpWidgets::named("check_circle_outline"), 24, AppColors::success)
            : KtpWidgets::icon(KtpWidgets::named("cancel_outlined"), 24, AppColors::error),
        0,
        Qt::AlignLeft);
    return box;
}

// Holds short key names, not translated texts; guide resolves them. It is filled by position, so a
// new or moved field must be matched in both initialisers below. The pointers are not owned and
// are meant for string literals, which live for the whole program.
struct GuideTexts
{
    const char *title;
    const char *intro;
    QList<const char *> bullets;
    const char *exampleIntro;
    const char *correctTitle;
    const char *incorrectTitle;
    // Weight of the two example titles, not of the guide's own title: 700 for the KTP guide, 400
    // for the selfie guide.
    int titleWeight;
    const char *correctAsset;
    const char *incorrectAsset;
};

// Builds the body first (intro, bullets, example intro, the two pictures side by side) and then
// wraps it in the collapsible box. The object name goes on the box, not on the body.
QWidget *guide(const GuideTexts &texts, const QString &objectName)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(guideText(copyOf(stepKey(texts.intro))));
    for (const char *bullet : texts.bullets)
        column->addWidget(guideText(QStringLiteral(" • ") + copyOf(stepKey(bullet))));
    column->addSpacing(16);
    column->addWidget(guideText(copyOf(stepKey(texts.exampleIntro))));
    auto *examples = new QHBoxLayout;
    examples->setSpacing(24);
    examples->addWidget(example(copyOf(stepKey(texts.correctTitle)),
                                texts.titleWeight,
                                QString::fromLatin1(texts.correctAsset),
                                true));
    examples->addWidget(example(copyOf(stepKey(texts.incorrectTitle)),
                                texts.titleWeight,
                                QString::fromLatin1(texts.incorrectAsset),
                                false));
    // Takes up the spare width, so the two examples stay together on the left instead of spreading
    // out.
    examples->addStretch();
    column->addLayout(examples);
    auto *box = new CollapsibleGuide(copyOf(stepKey(texts.title)), content);
    box->setObjectName(objectName);
    return box;
}

// Creates a photo field for either picture. The accepted formats, size limit, preview size and
// shared copy are set here once, so a change applies to both fields; the label, preview title,
// required mark, notifier and object name come from the caller.
FilePickerComponent *photoPicker(const char *labelKey,
                                 bool required,
                                 const char *previewKey,
                                 PickedFileNotifier *value,
                                 const QString &objectName)
{
    FilePickerComponent::Params params;
    params.label = copyOf(stepKey(labelKey));
    params.isRequired = required;
    params.subtitle = copyOf(stepKey("file_picker_subtitle"));
    params.buttonText = copyOf(stepKey("file_picker_prefix"));
    params.placeholder = copyOf(stepKey("file_picker_placeholder"));
    params.allowedExtensions = {
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    // The limit is 2097152 bytes, which is 2 x 1024 x 1024, or 2 MiB for each photo.
    params.maxSizeInBytes = SubmissionKtpStepOneVm::kMaxPhotoBytes;
    params.previewTitle = copyOf(stepKey(previewKey));
    params.previewWidth = 300;
    params.previewHeight = 300;
    params.type = FilePickerType::secondary;
    params.height = 42;
    params.borderRadius = 10;
    params.isRemovable = true;
    // The view model owns this notifier and recomputes its dirty flag and validity whenever the
    // notifier reports a change, so no further wiring is needed here.
    params.value = value;
    auto *picker = new FilePickerComponent(params);
    picker->setObjectName(objectName);
    return picker;
}

} // namespace

SubmissionKtpStepOne::SubmissionKtpStepOne(SubmissionKtpStepOneVm *vm, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
{
    setObjectName(QStringLiteral("ktpStepOne"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(guideUploadKtp());
    column->addSpacing(16);
    column->addWidget(guideUploadSelfie());
    column->addSpacing(32);
    column->addWidget(KtpWidgets::line(AppColors::ruleGrey));
    column->addSpacing(32);
    column->addWidget(uploadKtp());
    column->addSpacing(32);
    // Every part must be in the column before the loop below, which reaches only widgets that are
    // already direct children; one added later would keep its own size policy.
    column->addWidget(uploadSelfie());
    // The page scrolls: every part keeps the height it asks for.
    for (QWidget *part : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        part->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QWidget *SubmissionKtpStepOne::guideUploadKtp()
{
    // clang-format off
    const GuideTexts texts{"title_guide_upload_ktp", "requirement_intro",
                           {"requirement_format", "requirement_clarity"},
                           "example_intro", "example_correct_title", "example_incorrect_title", 700,
                           "assets/images/ktp-correct.webp", "assets/images/ktp-incorrect.webp"};
    // clang-format on
    return guide(texts, QStringLiteral("ktpGuideKtp"));
}

// Same structure as the KTP guide, but with three bullets instead of two and example titles in
// normal weight.
QWidget *SubmissionKtpStepOne::guideUploadSelfie()
{
    // clang-format off
    const GuideTexts texts{"title_guide_upload_selfie", "selfie_requirement_intro",
                           {"selfie_requirement_format", "selfie_requirement_clarity", "selfie_requirement_purpose"},
                           "selfie_example_intro", "selfie_example_correct_title", "selfie_example_incorrect_title", 400,
                           "assets/images/selfie-correct.webp", "assets/images/selfie-incorrect.webp"};
    // clang-format on
    return guide(texts, QStringLiteral("ktpGuideSelfie"));
}

// Marked as required to match the view model, whose validity depends on this photo alone.
QWidget *SubmissionKtpStepOne::uploadKtp()
{
    return photoPicker("file_picker_label",
                       true,
                       "file_picker_preview_fotoktp",
                       m_vm->ktpFile(),
                       QStringLiteral("ktpPhotoPicker"));
}

// Optional: leaving it empty keeps the form valid, and submitting then skips the face comparison.
QWidget *SubmissionKtpStepOne::uploadSelfie()
{
    return photoPicker("upload_selfie_label",
                       false,
                       "file_picker_preview_swafoto",
                       m_vm->selfieFile(),
                       QStringLiteral("ktpSelfiePicker"));
}

/*
 * Builds the spreadsheet form of the KTP check as one column: a collapsible guide in amber text,
 * then a file picker. The copy comes from localization keys through formText, and the guide rows
 * share one label builder, so font and colour are set in one place. The screen keeps no copy of
 * the picked file; the picker is given the notifier that the view model hands out. A tap on the
 * link in the guide goes through downloadTemplate to the view model, which does the fetching.
 */
#include "bulk_submission_screen.h"

#include "bulk_submission_vm.h"

#include "app/components/shared/consent_letter/collapsible_guide.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QString formText(const char *key)
{
    return AppCopy::instance().tr(QStringLiteral("ktp_verifikasi_ktp.form.") + QLatin1String(key));
}

QFont guideFont()
{
    QFont font(FontFamily::mulish);
    font.setPixelSize(12);
    return font;
}

QString amber()
{
    return QColor(AppColors::amber).name();
}

// The text is read as HTML, so callers escape plain copy first; an unescaped angle bracket in a
// translation would be taken as markup.
QLabel *guideLabel(const QString &html)
{
    auto *label = new QLabel(html);
    label->setFont(guideFont());
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(amber()));
    return label;
}

// One point of the guide: a bullet, then the lead, the highlighted and the
// trailing text; a link highlight is blue, underlined and taps.
QWidget *panduanPoint(const QString &lead,
                      const QString &highlighted,
                      const QString &trailing,
                      bool isFormat,
                      bool isLink)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // The bullet has its own label, unwrapped and aligned to the top, so it stays beside the first
    // line when the text wraps to several.
    auto *bullet = guideLabel(QStringLiteral("\u2022 "));
    bullet->setWordWrap(false);
    line->addWidget(bullet, 0, Qt::AlignTop);
    // Escaped before the tags go round it, so the tags work while the copy itself cannot add any.
    // A link wins over isFormat when both are set. The link's colour and text go in through one
    // arg call, so a percent marker inside the copy is not replaced in turn.
    QString middle = highlighted.toHtmlEscaped();
    if (isLink)
        middle = QStringLiteral("<a href=\"template\" style=\"color:%1; text-decoration: "
                                "underline;\">%2</a>")
                     .arg(QColor(AppColors::primary).name(), middle);
    else if (isFormat)
        middle = QStringLiteral("<b>%1</b>").arg(middle);
    auto *text = guideLabel(lead.toHtmlEscaped() + middle + trailing.toHtmlEscaped());
    text->setObjectName(isLink ? QStringLiteral("ktpBulkGuideLinkRow") : QString());
    line->addWidget(text, 1);
    return row;
}

} // namespace

BulkSubmissionScreen::BulkSubmissionScreen(BulkSubmissionVm *vm, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
{
    setObjectName(QStringLiteral("bulkSubmissionScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *content = new QWidget;
    auto *guideColumn = new QVBoxLayout(content);
    guideColumn->setContentsMargins(0, 0, 0, 0);
    guideColumn->setSpacing(0);
    guideColumn->addWidget(guideLabel(formText("desc_popup_1").toHtmlEscaped()));
    guideColumn->addSpacing(2);
    // The extensions named here are fixed text; keep them in step with allowedExtensions of the
    // picker below.
    guideColumn->addWidget(panduanPoint(
        formText("desc_popup_2"), QStringLiteral(" xls, xlsx, atau csv."), QString(), true, false));
    guideColumn->addWidget(
        panduanPoint(formText("desc_popup_0"), QString(), QString(), false, false));
    guideColumn->addSpacing(2);
    QWidget *linkRow = panduanPoint(
        formText("desc_popup_3"), formText("desc_popup_9"), formText("desc_popup_6"), false, true);
    QPointer<BulkSubmissionScreen> self(this);
    // The row holds two labels, bullet and text, and both are connected; the bullet has no link,
    // so it never fires. The slot ignores the link's target, which only has to exist for the text
    // to be clickable.
    for (QLabel *label : linkRow->findChildren<QLabel *>()) {
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        connect(label, &QLabel::linkActivated, this, [self] {
            if (self)
                self->downloadTemplate();
        });
    }
    guideColumn->addWidget(linkRow);
    m_guide = new CollapsibleGuide(formText("desc_popup_title"), content);
    m_guide->setObjectName(QStringLiteral("ktpBulkGuide"));
    column->addWidget(m_guide);
    column->addSpacing(24);

    FilePickerComponent::Params params;
    params.label = formText("desc_popup_7");
    params.isRequired = true;
    params.subtitle = formText("desc_popup_8");
    params.buttonText = formText("desc_popup_7");
    params.allowedExtensions = {
        QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("csv")};
    params.type = FilePickerType::secondary;
    params.height = 42;
    params.borderRadius = 10;
    params.previewType = FilePickerPreviewType::iconButton;
    params.previewTitle = QStringLiteral("File Preview : ");
    params.previewWidth = 500;
    params.previewHeight = 500;
    params.isRemovable = true;
    params.value = m_vm->selectedFile();
    m_picker = new FilePickerComponent(params);
    m_picker->setObjectName(QStringLiteral("ktpBulkPicker"));
    column->addWidget(m_picker);
    column->addSpacing(32);
}

// The task is not awaited: a QCoro task starts at once and runs on after this returns. The view
// model takes the screen as a QPointer, so it can tell when the screen has gone in the meantime.
void BulkSubmissionScreen::downloadTemplate()
{
    m_vm->downloadTemplate(this);
}

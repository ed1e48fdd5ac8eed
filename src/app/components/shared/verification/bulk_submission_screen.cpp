/*
 * Lays out a folding guide of bullet points above a spreadsheet picker, all in the constructor.
 * The kind decides the translation prefix, the object names and how the bullets are built, while
 * the picked file and the template belong to the view model. Small builders turn text into rows:
 * plain text becomes a label, text with links a document view. A click on a link ends in
 * downloadTemplate(), which passes this screen to the view model as the context for its veil and
 * messages. The picker works on the view model's own file notifier, so a pick needs no handling
 * here.
 */
#include "bulk_submission_screen.h"

#include "bulk_submission_vm.h"

#include "app/components/shared/consent_letter/collapsible_guide.h"
#include "app/components/shared/consent_letter/html_document_view.h"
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

QString copyText(const QString &key)
{
    return AppCopy::instance().tr(key);
}

QFont guideFont()
{
    QFont font(FontFamily::mulish);
    font.setPixelSize(12);
    return font;
}

// The guide's 12-px text in a darker tone of the theme's amber: 5.4:1 on
// white and 5.1:1 on the guide's pale amber, where the amber itself gives 3.2:1.
QString amber()
{
    // darker(135) divides the colour's HSV value by 1.35 and leaves the hue, so a value of 216
    // becomes 160. name() gives the #rrggbb form, which the style sheet, the HTML and QColor can
    // all read.
    return QColor(AppColors::amber).darker(135).name();
}

// Takes HTML, since the format is fixed to rich text. Callers escape translated copy first, or a
// "<" in it would be read as the start of a tag.
QLabel *guideLabel(const QString &html)
{
    auto *label = new QLabel(html);
    label->setFont(guideFont());
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(amber()));
    return label;
}

// A guide text with links: each link a Tab stop of its own.
HtmlDocumentView *guideText(const QString &html)
{
    auto *text = new HtmlDocumentView;
    text->setTextLook(guideFont(), QColor(amber()));
    text->showDocument(html);
    return text;
}

// One point of the guide: a bullet, then the lead, the highlighted and the
// trailing text; a link highlight is blue, underlined and taps.
QWidget *panduanPoint(const QString &lead,
                      const QString &highlighted,
                      const QString &trailing,
                      bool isFormat,
                      bool isLink)
{
    // The row has no parent yet; it gets one when the caller adds it to a layout.
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    auto *bullet = guideLabel(QStringLiteral("\u2022 "));
    // Without wrapping the bullet keeps its natural width, and the text beside it, with stretch 1,
    // takes the rest. The top alignment holds the bullet at the first line when the text wraps.
    bullet->setWordWrap(false);
    line->addWidget(bullet, 0, Qt::AlignTop);
    QString middle = highlighted.toHtmlEscaped();
    // The link case is tested first, so a point flagged as both gets the anchor and no bold. Both
    // values go in through one arg() call, which replaces in a single pass; chained calls would
    // also replace a %1 that came in with the text. The href is a mere token, because the click
    // handler does not look at it.
    if (isLink)
        middle = QStringLiteral("<a href=\"template\" style=\"color:%1; text-decoration: "
                                "underline;\">%2</a>")
                     .arg(QColor(AppColors::primary).name(), middle);
    else if (isFormat)
        middle = QStringLiteral("<b>%1</b>").arg(middle);
    const QString html = lead.toHtmlEscaped() + middle + trailing.toHtmlEscaped();
    // The cast gives the conditional a common type: neither widget pointer converts to the other,
    // but both convert to QWidget.
    QWidget *text = isLink ? static_cast<QWidget *>(guideText(html)) : guideLabel(html);
    text->setObjectName(isLink ? QStringLiteral("ktpBulkGuideLinkRow") : QString());
    line->addWidget(text, 1);
    return row;
}

// One point of the guide from ready HTML.
QWidget *panduanPointHtml(const QString &html)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    auto *bullet = guideLabel(QStringLiteral("\u2022 "));
    bullet->setWordWrap(false);
    line->addWidget(bullet, 0, Qt::AlignTop);
    line->addWidget(guideText(html), 1);
    return row;
}

} // namespace

BulkSubmissionScreen::BulkSubmissionScreen(BulkSubmissionVm *vm, Kind kind, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
{
    const bool npwp = kind == Kind::npwp;
    const QString keyPrefix =
        npwp ? QStringLiteral("verifikasi_npwp.form.") : QStringLiteral("ktp_verifikasi_ktp.form.");
    const QString namePrefix = npwp ? QStringLiteral("npwp") : QStringLiteral("ktp");
    // Holds the prefix by reference, so it must not outlive this constructor. For KTP,
    // "desc_popup_1" is looked up as "ktp_verifikasi_ktp.form.desc_popup_1".
    const auto formText = [&keyPrefix](const char *key) {
        return copyText(keyPrefix + QLatin1String(key));
    };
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
    QPointer<BulkSubmissionScreen> self(this);
    // Searches the row's children, so it has to run after the row was built with its text view
    // inside; a view added later would show a link that does nothing.
    const auto linked = [this, self](QWidget *row) {
        for (HtmlDocumentView *text : row->findChildren<HtmlDocumentView *>()) {
            connect(text, &QTextBrowser::anchorClicked, this, [self] {
                if (self)
                    self->downloadTemplate();
            });
        }
    };
    if (npwp) {
        // The bold format list and both link texts download the template.
        const QString link = QStringLiteral("<a href=\"template\" style=\"color:%1; "
                                            "text-decoration: %2; font-style: %3;\">%4</a>");
        const QString blue = QColor(AppColors::primary).name();
        // Amber and not underlined: the format list can be clicked but keeps the colour of the
        // text around it.
        const QString formats = QStringLiteral("<a href=\"template\" style=\"color:%1; "
                                               "text-decoration: none;\"><b>%2</b></a>")
                                    .arg(amber(), QStringLiteral("xls, xlsx, csv."));
        QWidget *formatRow = panduanPointHtml(formText("desc_popup_2").toHtmlEscaped() + formats);
        formatRow->setObjectName(QStringLiteral("npwpBulkGuideFormatRow"));
        linked(formatRow);
        guideColumn->addWidget(formatRow);
        guideColumn->addSpacing(2);
        QWidget *linkRow = panduanPointHtml(formText("desc_popup_3").toHtmlEscaped() +
                                            link.arg(blue,
                                                     QStringLiteral("underline"),
                                                     QStringLiteral("normal"),
                                                     formText("desc_popup_4").toHtmlEscaped()) +
                                            link.arg(blue,
                                                     QStringLiteral("underline"),
                                                     QStringLiteral("italic"),
                                                     formText("desc_popup_5").toHtmlEscaped()) +
                                            formText("desc_popup_6").toHtmlEscaped());
        linkRow->setObjectName(QStringLiteral("npwpBulkGuideLinkRow"));
        linked(linkRow);
        guideColumn->addWidget(linkRow);
    } else {
        // Here the formats are bold text in a plain label, not a link, so this row is not passed
        // to linked().
        guideColumn->addWidget(panduanPoint(formText("desc_popup_2"),
                                            QStringLiteral(" xls, xlsx, atau csv."),
                                            QString(),
                                            true,
                                            false));
        guideColumn->addWidget(
            panduanPoint(formText("desc_popup_0"), QString(), QString(), false, false));
        guideColumn->addSpacing(2);
        QWidget *linkRow = panduanPoint(formText("desc_popup_3"),
                                        formText("desc_popup_9"),
                                        formText("desc_popup_6"),
                                        false,
                                        true);
        linked(linkRow);
        guideColumn->addWidget(linkRow);
    }
    m_guide = new CollapsibleGuide(formText("desc_popup_title"), content);
    m_guide->setObjectName(namePrefix + QStringLiteral("BulkGuide"));
    column->addWidget(m_guide);
    column->addSpacing(24);

    FilePickerComponent::Params params;
    params.label = formText("desc_popup_7");
    params.isRequired = true;
    params.subtitle = formText("desc_popup_8");
    params.buttonText = formText("desc_popup_7");
    // The same three formats that the guide names in both branches; a change here has to be made
    // there too.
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
    // The notifier itself is handed over, not a copy of the file, so what is picked here is what
    // the view model later checks and submits.
    params.value = m_vm->selectedFile();
    m_picker = new FilePickerComponent(params);
    m_picker->setObjectName(namePrefix + QStringLiteral("BulkPicker"));
    column->addWidget(m_picker);
    column->addSpacing(32);
}

void BulkSubmissionScreen::downloadTemplate()
{
    // QCoro tasks start at once and run on without being awaited, so dropping the returned task
    // does not stop the download.
    m_vm->downloadTemplate(this);
}

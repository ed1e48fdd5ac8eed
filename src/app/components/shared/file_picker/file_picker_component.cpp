/*
 * Builds a one-line field for choosing a single file and keeps its text, icons, error line and
 * preview in step with the value held by the caller's notifier. A pick runs from the button
 * through a coroutine that awaits the file dialog, turns the first path into a PickedFile and
 * passes it to the checks, whose outcome sets both the error and the notifier. The field keeps no
 * copy of the file: every redraw reads the notifier again, so a value set from elsewhere shows up
 * the same way as a pick. The notifier is held as a plain pointer and must outlive the widget.
 */
#include "file_picker_component.h"

#include "app/widgets/kept_height_label.h"
#include "file_chooser.h"
#include "image_preview_dialog.h"
#include "picked_image_view.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include "app/components/shared/input/field_box.h"
#include "app/widgets/control_fonts.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/field_icon_button.h"
#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/text_style/app_text_style.h"
#include "system/services/app_local_logger.h"
#include "utils/picked_file_notifier.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QColor kDark(AppColors::darkText);

// Built on first use rather than at program start, so it doesn't depend on the order in which
// other static objects are made.
const AppLocalLogger &logger()
{
    static const AppLocalLogger instance("talvyn.components.file");
    return instance;
}

// The colour is applied separately because a QFont carries none.
QLabel *styledLabel(const QString &text, const AppTextStyleData &style, QWidget *parent)
{
    auto *label = new KeptHeightLabel(text, parent);
    label->setFont(style.font());
    label->setWordWrap(true);
    ControlFonts::setTextColor(label, style.color);
    return label;
}

// Leaves the family at AppTextStyleData's default; a caller that wants another one sets it on the
// result, as the subtitle in fileRow does.
AppTextStyleData poppins(double size, int weight, const QColor &color)
{
    AppTextStyleData style;
    style.size = size;
    style.weight = weight;
    style.color = color;
    style.letterSpacing = 0.0;
    return style;
}

// The row shown for a file that is not an image: its name, its size in bytes
// and a download icon (which does nothing yet).
QWidget *fileRow(const PickedFile &file, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("filePreviewRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 8, 8, 8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Drops a folder part if the name has one: "scans/a.pdf" becomes "a.pdf", while a bare name
    // stays as it is.
    const QString name = QFileInfo(file.fileName).fileName();
    auto *title = new ElidedLabel(row);
    title->setObjectName(QStringLiteral("filePreviewName"));
    title->setFont(poppins(16, 400, kDark).font());
    title->setColor(kDark);
    title->setText(name);
    texts->addWidget(title);
    AppTextStyleData subtitle = poppins(14, 400, QColor(AppColors::secondaryText));
    subtitle.family = FontFamily::mulish;
    texts->addWidget(
        styledLabel(QString::number(file.size) + QStringLiteral(" bytes"), subtitle, row));
    layout->addLayout(texts, 1);
    auto *download = new FieldIconButton(
        ControlIcons::download(), 24, QColor(AppColors::secondaryText), nullptr, row);
    download->setObjectName(QStringLiteral("filePreviewDownload"));
    layout->addWidget(download);
    return row;
}

} // namespace

// The arguments are moved into m_params, so the body must read m_params and not params. The button
// pointers are not in the initializer list; they get their values below, before the closing
// refresh() uses them.
FilePickerComponent::FilePickerComponent(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_box(nullptr)
    , m_text(nullptr)
    , m_errorLabel(nullptr)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("filePickerComponent"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // A null result means no label is wanted. Adding the label to the layout also makes it a child
    // of this widget, which then owns it.
    if (QWidget *label = getLabel(m_params.label, m_params.isRequired))
        m_column->addWidget(label);

    // An explicit borderRadius wins over the one derived from radiusType.
    const double radius = m_params.borderRadius.value_or(toBorderRadius(m_params.radiusType));
    const std::optional<QColor> borderColor =
        m_params.type == FilePickerType::secondary
            ? std::optional<QColor>(QColor(AppColors::lightBlueBorder))
            : std::nullopt;
    FieldDecoration decoration;
    decoration.fill = Qt::transparent;
    decoration.enabled = getBorder(radius, QString(), borderColor);
    decoration.focused = getBorder(radius, QStringLiteral("focus"), borderColor);
    // The box looks the same with or without an error; a refusal shows only in the error label
    // beneath it.
    decoration.error = decoration.enabled;
    decoration.focusedError = decoration.focused;
    m_box = new FieldBox(decoration, this);
    m_box->setObjectName(QStringLiteral("filePickerField"));
    m_box->setMinimumHeight(0);
    m_box->setFixedHeight(int(m_params.height));
    m_box->row()->setContentsMargins(0, 0, 0, 0);

    AppElevatedButton::Options button;
    button.shrinkWrap = true;
    button.textStyle = AppTextStyle::instance().label();
    button.textStyle->family = FontFamily::poppins;
    button.textStyle->size = 12;
    button.textStyle->weight = 500;
    button.textStyle->letterSpacing = 0.0;
    if (m_params.type == FilePickerType::primary) {
        button.backgroundColor = QColor(AppColors::linkBlue);
        button.textColor = QColor(Qt::white);
    } else {
        button.backgroundColor = QColor(AppColors::lightBlue);
        button.textColor = QColor(AppColors::primary);
        button.borderColor = QColor(AppColors::lightBlueBorder);
    }
    auto *choose = new AppElevatedButton(
        m_params.buttonText, [this] { pickFile(); }, button, m_box);
    choose->setObjectName(QStringLiteral("filePickerChoose"));
    choose->setFixedHeight(int(m_params.height));
    m_chooseButton = choose;
    m_box->row()->addWidget(choose);

    m_text = new ElidedLabel(m_box);
    m_text->setObjectName(QStringLiteral("filePickerText"));
    m_text->setFont(fieldTextStyle().font());
    m_box->row()->addSpacing(10);
    // The stretch gives the text all the width left over, which keeps the two icon buttons at the
    // right edge.
    m_box->row()->addWidget(m_text, 1);

    auto *imageButton = new FieldIconButton(
        ControlIcons::imageOutlined(),
        24,
        QColor(AppColors::primary),
        [this] {
            // The value is read at the moment of the click, so the dialog gets the file held then
            // and not the one present when the button was made.
            if (m_params.value && m_params.value->value())
                showImagePreviewDialog(this, *m_params.value->value());
        },
        m_box);
    imageButton->setObjectName(QStringLiteral("filePickerImagePreview"));
    imageButton->setPadding({6, 6, 6, 6});
    m_imageButton = imageButton;
    m_box->row()->addWidget(imageButton);

    auto *remove = new FieldIconButton(
        ControlIcons::cancelOutlined(), 24, InputColors::hint, [this] { removeFile(); }, m_box);
    remove->setObjectName(QStringLiteral("filePickerRemove"));
    remove->setPadding({6, 6, 6, 6});
    m_removeButton = remove;
    m_box->row()->addWidget(remove);
    m_box->row()->addSpacing(8);
    m_column->addWidget(m_box);

    AppTextStyleData errorStyle = poppins(12, 400, QColor(AppColors::error));
    m_errorLabel = styledLabel(QString(), errorStyle, this);
    m_errorLabel->setObjectName(QStringLiteral("filePickerError"));
    QFont italic = m_errorLabel->font();
    italic.setItalic(true);
    m_errorLabel->setFont(italic);
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setContentsMargins(0, 8, 0, 0);
    m_column->addWidget(m_errorLabel);

    if (m_params.subtitle) {
        auto *subtitle =
            styledLabel(*m_params.subtitle, poppins(12, 500, QColor(AppColors::dimGrey)), this);
        subtitle->setObjectName(QStringLiteral("filePickerSubtitle"));
        subtitle->setContentsMargins(0, 2, 0, 0);
        m_column->addWidget(subtitle);
    }
    // Covers values set from outside the field; with this as the receiver, Qt drops the connection
    // when either side is destroyed.
    if (m_params.value)
        connect(m_params.value, &PickedFileNotifier::changed, this, &FilePickerComponent::refresh);
    // Shows a value the notifier already holds; it has to come last because refresh() touches the
    // text, both icon buttons and the error label.
    refresh();
}

QString FilePickerComponent::shownText() const
{
    return m_text->text();
}

// Goes by the name alone, never the content. The comparison is exact and the list is lower case,
// so treating "PNG" as an image rests on fileExtensionOf.
bool FilePickerComponent::isImageName(const QString &fileName)
{
    static const QStringList images{QStringLiteral("png"),
                                    QStringLiteral("jpg"),
                                    QStringLiteral("jpeg"),
                                    QStringLiteral("gif")};
    return images.contains(fileExtensionOf(fileName));
}

// The first failing check decides the message: extension, then emptiness, then size. The list must
// hold at least one extension for any file to pass, as an empty list matches nothing.
std::optional<QString> FilePickerComponent::rejectionFor(const PickedFile &file,
                                                         const QStringList &allowedExtensions,
                                                         std::optional<qint64> maxSizeInBytes)
{
    if (!allowedExtensions.contains(fileExtensionOf(file.fileName)))
        return QStringLiteral("Invalid file format");
    // An empty file would go out and be taken as sent, with nothing in it.
    if (file.isEmptyLocalFile())
        return AppCopy::instance()
            .tr(QStringLiteral("file_empty"))
            .replace(QStringLiteral("{name}"), file.fileName);
    // A file exactly at the limit passes, and no limit means no size check.
    if (maxSizeInBytes && file.size > *maxSizeInBytes) {
        const auto megabytes = [](qint64 bytes) {
            return QString::number(double(bytes) / 1048576.0, 'f', 2);
        };
        // With a limit of 2097152 bytes, a file of 2621440 bytes reads "File size (2.50 MB)
        // exceeds maximum allowed size (2.00 MB)".
        return QStringLiteral("File size (%1 MB) exceeds maximum allowed size (%2 MB)")
            .arg(megabytes(file.size), megabytes(*maxSizeInBytes));
    }
    return std::nullopt;
}

void FilePickerComponent::pickFile()
{
    // The dialog is awaited, so the button can be pressed again while it is open; this keeps a
    // second dialog from starting.
    if (m_picking)
        return;
    doPickFile();
}

QCoro::Task<> FilePickerComponent::doPickFile()
{
    // The widget may be destroyed while the dialog is open. After the co_await, no member may be
    // touched until this pointer has been checked.
    QPointer<FilePickerComponent> self(this);
    m_picking = true;
    const QStringList paths =
        co_await FileChooser::instance()->openFiles(window(), m_params.allowedExtensions, false);
    if (!self)
        co_return;
    // Reset before the early returns below, or a cancelled dialog would leave the button dead.
    m_picking = false;
    // Cancelling keeps the held file and any error as they were.
    if (paths.isEmpty())
        co_return;
    const std::optional<PickedFile> file = pickedFileFromPath(paths.first());
    if (!file) {
        // Gone, a folder, or not readable: as if nothing was chosen.
        logger().w(QStringLiteral("The chosen file cannot be read; nothing was taken"));
        co_return;
    }
    takeFile(*file);
}

void FilePickerComponent::takeFile(const PickedFile &file)
{
    // Set before the notifier, because its changed signal runs refresh(), which reads m_error.
    m_error = rejectionFor(file, m_params.allowedExtensions, m_params.maxSizeInBytes);
    if (m_params.value)
        m_params.value->setValue(m_error ? std::nullopt : std::optional<PickedFile>(file));
    // Needed besides the signal: without a notifier nothing else would show the error.
    refresh();
}

void FilePickerComponent::removeFile()
{
    m_error.reset();
    if (m_params.value)
        m_params.value->setValue(std::nullopt);
    refresh();
}

// Rebuilds everything from the notifier and m_error, so running it twice for one pick does no
// harm. Without a notifier there is never a file to show, and the placeholder stays even after an
// accepted pick.
void FilePickerComponent::refresh()
{
    const std::optional<PickedFile> file =
        m_params.value ? m_params.value->value() : std::optional<PickedFile>();
    if (file) {
        m_text->setText(file->fileName);
        m_text->setColor(kDark);
    } else {
        m_text->setText(m_params.placeholder.value_or(
            AppCopy::instance().tr(QStringLiteral("no_file_selected"))));
        m_text->setColor(InputColors::hint);
    }
    // The test for a file comes first, so the name is read only when there is one.
    m_imageButton->setVisible(file && m_params.previewType == FilePickerPreviewType::iconButton &&
                              isImageName(file->fileName));
    m_removeButton->setVisible(file && m_params.isRemovable);
    m_errorLabel->setText(m_error.value_or(QString()));
    m_errorLabel->setVisible(m_error.has_value());

    // Deleting the old preview also takes it out of the layout. The pointer is cleared at once
    // because previewWidget() hands it out and the next refresh deletes it again.
    delete m_preview;
    m_preview = nullptr;
    if (!file || m_params.previewType != FilePickerPreviewType::defaultPreview)
        return;
    m_preview = new QWidget(this);
    m_preview->setObjectName(QStringLiteral("filePreview"));
    m_preview->setMaximumWidth(int(m_params.previewWidth));
    auto *column = new QVBoxLayout(m_preview);
    column->setContentsMargins(0, 24, 0, 0);
    column->setSpacing(0);
    AppTextStyleData title = poppins(12, 500, kDark);
    title.family = FontFamily::mulish;
    column->addWidget(styledLabel(m_params.previewTitle, title, m_preview));
    column->addSpacing(int(AppSpacer::instance().s()));
    if (!isImageName(file->fileName)) {
        column->addWidget(fileRow(*file, m_preview));
    } else {
        PickedImageView::Options options;
        options.size = QSize(int(m_params.previewWidth), int(m_params.previewHeight));
        options.borderColor = QColor(AppColors::outline);
        options.showsFraction = true;
        column->addWidget(new PickedImageView(*file, options, m_preview));
    }
    // Appended after the error line and the subtitle, so the preview is at the bottom of the
    // field.
    m_column->addWidget(m_preview);
}

#pragma once

#include "app/widgets/border_radius_type.h"
#include "utils/picked_file.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class ElidedLabel;
class FieldBox;
class PickedFileNotifier;
class QLabel;
class QVBoxLayout;

enum class FilePickerType { primary, secondary };
enum class FilePickerPreviewType { defaultPreview, iconButton };

/*
 * A field for one file: a choose button inside the field, the chosen file's
 * name, an extension and size check with an error line, an optional remove
 * button and a preview. The file goes to the caller's notifier only when it
 * passes the checks; a rejected file also clears the one held before.
 */
class FilePickerComponent : public QWidget
{
    Q_OBJECT

public:
    struct Params
    {
        BorderRadiusType radiusType = BorderRadiusType::small;
        std::optional<double> borderRadius;
        std::optional<QString> label;
        std::optional<QString> subtitle;
        bool isRequired = false;
        QString buttonText;
        QStringList allowedExtensions;
        PickedFileNotifier *value = nullptr;
        std::optional<QString> placeholder; // tr("no_file_selected") when absent
        FilePickerType type = FilePickerType::primary;
        double height = 40;
        FilePickerPreviewType previewType = FilePickerPreviewType::defaultPreview;
        QString previewTitle = QStringLiteral("File Preview : ");
        double previewWidth = 300;
        double previewHeight = 300;
        bool isRemovable = false;
        std::optional<qint64> maxSizeInBytes;
    };

    explicit FilePickerComponent(Params params, QWidget *parent = nullptr);

    const std::optional<QString> &error() const { return m_error; }
    QString shownText() const;
    QWidget *previewWidget() const { return m_preview; }
    QWidget *imageButton() const { return m_imageButton; }
    QWidget *removeButton() const { return m_removeButton; }
    QWidget *chooseButton() const { return m_chooseButton; }

    // Opens the file chooser and checks what comes back.
    void pickFile();
    // Clears the error and the held file.
    void removeFile();
    // The checks of a chosen file, as a pick runs them.
    void takeFile(const PickedFile &file);

    // Why a file is refused ("Invalid file format", or the size message), or
    // nothing when it passes.
    static std::optional<QString> rejectionFor(const PickedFile &file,
                                               const QStringList &allowedExtensions,
                                               std::optional<qint64> maxSizeInBytes);
    static bool isImageName(const QString &fileName);

private:
    QCoro::Task<> doPickFile();
    void refresh();

    Params m_params;
    std::optional<QString> m_error;
    FieldBox *m_box;
    ElidedLabel *m_text;
    QWidget *m_chooseButton;
    QWidget *m_imageButton;
    QWidget *m_removeButton;
    QLabel *m_errorLabel;
    QVBoxLayout *m_column;
    QWidget *m_preview = nullptr;
    bool m_picking = false;
};

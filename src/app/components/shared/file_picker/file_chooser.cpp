/*
 * Lets a caller await the user's choice of files, then turns a chosen path into the record the
 * controls hand on. Requests go through one replaceable chooser, whose default shows a Qt dialog
 * and suspends the coroutine until that dialog finishes or is destroyed.
 */
#include "file_chooser.h"

#include "file_dialog_setup.h"
#include "style_kit/system/localization/app_copy.h"
#include "utils/signal_or_destroyed.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include <memory>

namespace {

// The platform's dialog, shown without a nested event loop.
class DialogFileChooser : public FileChooser
{
public:
    QCoro::Task<QStringList>
    openFiles(QWidget *parent, QStringList allowedExtensions, bool allowMultiple) override
    {
        FileDialogSetup::ensureTranslated();
        QPointer<QFileDialog> dialog = new QFileDialog(parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialog->setObjectName(QStringLiteral("openFileDialog"));
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setWindowTitle(AppCopy::instance().tr(QStringLiteral("file_dialog.open_title")));
        // Must follow setAcceptMode: prepare reads the mode to pick the button's label and to put
        // a line offering all kinds first.
        FileDialogSetup::prepare(dialog, allowedExtensions);
        // The setup gives the keys back to the opener ("Pilih File") when
        // it closes.
        dialog->open();
        // Ends too when the dialog goes with its parent.
        const auto finished = co_await signalOrDestroyed(dialog.data(), &QDialog::finished);
        // The pointer is tested before selectedFiles because the dialog deletes itself on close
        // and may go with its parent.
        if (!finished || !dialog || std::get<0>(*finished) != QDialog::Accepted)
            co_return QStringList();
        co_return dialog->selectedFiles();
    }
};

// Not owned: whoever installs a chooser must install nullptr before destroying it.
FileChooser *g_installed = nullptr;

} // namespace

FileChooser *FileChooser::instance()
{
    static DialogFileChooser platform;
    return g_installed ? g_installed : &platform;
}

void FileChooser::install(FileChooser *chooser)
{
    g_installed = chooser;
}

std::optional<PickedFile> pickedFileFromPath(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || !info.isReadable())
        return std::nullopt;
    PickedFile file;
    file.fileName = info.fileName();
    file.size = info.size();
    // Made absolute, so a relative path still names the same file if the working directory
    // changes.
    file.path = info.absoluteFilePath();
    return file;
}

QString fileExtensionOf(const QString &fileName)
{
    // "a.tar.gz" gives "gz", and "a." gives an empty text.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? fileName : fileName.mid(dot + 1);
}

#include "file_downloader.h"

#include "app/components/shared/api_response_handler.h"
#include "app/components/shared/file_picker/file_dialog_setup.h"
#include "app/components/shared/file_picker/save_file_chooser.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcDownload, "talvyn.download")

namespace {

// Each step is checked on its own: Qt 6.4's commit() can report success after
// a flush that failed, which would put a cut-off file in place of the user's.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        *error = file.error() == QFileDevice::NoError ? QStringLiteral("not every byte was written")
                                                      : file.errorString();
        file.cancelWriting();
        file.commit(); // discards the temporary file
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

QString FileDownloader::dialogTitle()
{
    return FileDialogSetup::templateTitle();
}

FileDownloader::Dialog FileDownloader::templateDialog()
{
    Dialog dialog;
    dialog.title = dialogTitle();
    dialog.extensions = QStringList{QStringLiteral("xlsx")};
    return dialog;
}

bool FileDownloader::writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeWhole(path, bytes, error);
}

QCoro::Task<FileDownloader::Result>
FileDownloader::downloadFileFromBytes(QWidget *parent, QByteArray bytes, QString fileName)
{
    const Dialog dialog;
    co_return co_await downloadFileFromBytes(parent, bytes, fileName, dialog);
}

QCoro::Task<FileDownloader::Result> FileDownloader::downloadFileFromBytes(QWidget *parent,
                                                                          QByteArray bytes,
                                                                          QString fileName,
                                                                          Dialog dialog)
{
    const QString suggested = SaveFileChooser::safeSuggestedName(fileName);
    if (dialog.title.isEmpty())
        dialog.title = FileDialogSetup::saveTitleFor(suggested);
    if (dialog.extensions.isEmpty())
        dialog.extensions = FileDialogSetup::filterExtensionsFor(suggested);
    SaveFileChooser *chooser = SaveFileChooser::instance();
    std::optional<QString> path;
    if (dialog.extensions.isEmpty())
        path = co_await chooser->saveFile(parent, dialog.title, suggested);
    else
        path =
            co_await chooser->saveFileOfTypes(parent, dialog.title, suggested, dialog.extensions);
    Result result;
    if (!path || path->isEmpty()) {
        result.outcome = Outcome::cancelled;
        co_return result;
    }
    result.path = *path;
    if (writeBytes(*path, bytes, &result.error)) {
        result.outcome = Outcome::saved;
    } else {
        result.outcome = Outcome::failed;
        // The bare name: the folders of a local path say who the user is.
        qCWarning(lcDownload,
                  "could not save %s: %s",
                  qPrintable(QFileInfo(*path).fileName()),
                  qPrintable(result.error));
    }
    co_return result;
}

QCoro::Task<>
FileDownloader::reportFetchFailure(QPointer<QWidget> context, ApiReply reply, QString what)
{
    if (reply.errorText.isEmpty())
        reply.errorText =
            QStringLiteral("no file in the answer, status %1").arg(reply.statusCode());
    qCWarning(lcDownload, "could not fetch %s: %s", qPrintable(what), qPrintable(reply.errorText));
    co_await ApiResponseHandler::instance().handleNetworkError<QByteArray>(context, reply);
}

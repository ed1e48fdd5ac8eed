#include "file_downloader.h"

#include "app/components/shared/api_response_handler.h"
#include "app/components/shared/file_picker/file_dialog_setup.h"
#include "app/components/shared/file_picker/save_file_chooser.h"
#include "app/components/shared/popup/failure_popup.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFileInfo>
#include <QFuture>
#include <QLoggingCategory>
#include <QPromise>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocumentFragment>
#include <QThreadPool>

#include <memory>

Q_LOGGING_CATEGORY(lcDownload, "talvyn.download")

namespace {

// Read and written at a time: the body is copied in slices, so that a
// download kept on disk is never held whole in memory.
constexpr qint64 kSliceBytes = 1024 * 1024;

/*
 * The thread on which files are saved. Writing tens of megabytes and the sync
 * to disk that puts them in place take from a tenth of a second to seconds on
 * an office PC's disk, all of which the window would be frozen for on its own
 * thread. One thread: two saves go one after the other, in the order asked.
 * The pool is the application's own, so that quitting waits for a save under
 * way: the file the user asked for is put in place whole, never cut.
 */
QThreadPool *savingThread()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
        pool->setObjectName(QStringLiteral("file saving"));
    }
    return pool;
}

QString writeError(const QSaveFile &file)
{
    return file.error() == QFileDevice::NoError ? QStringLiteral("not every byte was written")
                                                : file.errorString();
}

// The copy itself, on the saving thread: size bytes of source to path, in
// place only once all of them are on disk. Each step is checked on its own:
// Qt 6.4's commit() can report success after a flush that failed, which
// would put a cut-off file in place of the user's. Empty when all is in
// place, else why not.
QString copyWhole(const QString &path, QIODevice *source, qint64 size)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QString error;
    qint64 written = 0;
    while (written < size && error.isEmpty()) {
        const QByteArray slice = source->read(qMin(kSliceBytes, size - written));
        if (slice.isEmpty()) {
            error = QStringLiteral("the downloaded file ended after %1 of %2 bytes")
                        .arg(written)
                        .arg(size);
        } else if (file.write(slice) != slice.size()) {
            error = writeError(file);
        } else {
            written += slice.size();
        }
    }
    if (error.isEmpty() && !file.flush())
        error = writeError(file);
    if (!error.isEmpty()) {
        file.cancelWriting();
        file.commit(); // discards the temporary file
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

// The body at path, written on the saving thread while the window goes on;
// the outcome comes back to the caller's thread. Empty when all is in
// place, else why not.
QCoro::Task<QString> writeWhole(QString path, DownloadedBody body)
{
    QString error;
    std::unique_ptr<QIODevice> opened = body.open(&error);
    if (!opened)
        co_return QStringLiteral("the downloaded file cannot be read: ") + error;
    // The reader is read and let go on the saving thread alone. It holds what
    // the copy needs: the kept file open (a file that goes meanwhile stays
    // readable) or the bytes, shared, not copied.
    opened->moveToThread(nullptr);
    std::shared_ptr<QIODevice> source(opened.release());
    const qint64 size = body.size();
    auto promise = std::make_shared<QPromise<QString>>();
    QFuture<QString> saved = promise->future();
    promise->start();
    savingThread()->start([promise, path, source, size]() mutable {
        const QString outcome = copyWhole(path, source.get(), size);
        source.reset();
        promise->addResult(outcome);
        promise->finish();
    });
    co_return co_await saved;
}

// Enough of a page for its title, and of a JSON answer for its message.
constexpr qint64 kHeadBytes = 8 * 1024;

// The first bytes of a file of this extension; empty for a kind not checked.
QByteArray signatureOf(const QString &extension)
{
    if (extension == QLatin1String("pdf"))
        return QByteArrayLiteral("%PDF-");
    // An Office workbook or document is a ZIP archive.
    if (extension == QLatin1String("zip") || extension == QLatin1String("xlsx") ||
        extension == QLatin1String("docx"))
        return QByteArrayLiteral("PK\x03\x04");
    return {};
}

// A type a file to save never comes as: a page, or a JSON answer.
bool isPageType(const QString &contentType)
{
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return type == QLatin1String("text/html") || type == QLatin1String("application/xhtml+xml") ||
           type == QLatin1String("application/json");
}

// What a page says of itself in a few words: its title, or a JSON answer's
// message; plain text, one line, bounded.
QString shortTextOf(const QByteArray &head)
{
    HttpResponse asJson;
    asJson.body = head;
    const QString message = ApiFailure::messageOf(asJson);
    if (!message.isEmpty())
        return message;
    static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = title.match(QString::fromUtf8(head));
    if (!match.hasMatch())
        return {};
    const QTextDocumentFragment text = QTextDocumentFragment::fromHtml(match.captured(1));
    return ApiFailure::oneLine(text.toPlainText());
}

} // namespace

std::optional<ApiFailure> FileDownloader::notTheFile(const DownloadedBody &body,
                                                     const QString &fileName)
{
    // Bytes the app made are what it made.
    if (!body.isReceived())
        return std::nullopt;
    const QByteArray signature = signatureOf(QFileInfo(fileName).suffix().toLower());
    const QByteArray head = body.head(qMax<qint64>(kHeadBytes, signature.size()));
    const bool signed_ = signature.isEmpty() || head.startsWith(signature);
    if (signed_ && !isPageType(body.contentType()))
        return std::nullopt;
    ApiFailure why;
    why.kind = ApiFailure::Kind::unreadable;
    why.notAFile = true;
    why.serverMessage = shortTextOf(head);
    return why;
}

QCoro::Task<bool>
FileDownloader::refuseUnlessFile(QPointer<QWidget> context, DownloadedBody body, QString fileName)
{
    const std::optional<ApiFailure> why = notTheFile(body, fileName);
    if (!why)
        co_return false;
    // The type, never the page: what the server said goes to the user alone.
    qCWarning(lcDownload,
              "could not fetch the %s file: %s (%s)",
              qPrintable(QFileInfo(fileName).suffix().toLower()),
              qPrintable(why->describe()),
              qPrintable(body.contentType().isEmpty() ? QStringLiteral("no content type")
                                                      : body.contentType()));
    if (context) {
        const ApiFailure told = *why;
        co_await FailurePopup::tellFailure(context.data(), told, FailureUse::download);
    }
    co_return true;
}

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

QCoro::Task<QString> FileDownloader::writeBody(QString path, DownloadedBody body)
{
    co_return co_await writeWhole(path, body);
}

QCoro::Task<FileDownloader::Result>
FileDownloader::downloadFileFromBytes(QWidget *parent, DownloadedBody bytes, QString fileName)
{
    const Dialog dialog;
    co_return co_await downloadFileFromBytes(parent, bytes, fileName, dialog);
}

QCoro::Task<FileDownloader::Result> FileDownloader::downloadFileFromBytes(QWidget *parent,
                                                                          DownloadedBody bytes,
                                                                          QString fileName,
                                                                          Dialog dialog)
{
    const QString suggested = SaveFileChooser::safeSuggestedName(fileName);
    Result result;
    if (co_await refuseUnlessFile(parent, bytes, suggested)) {
        result.outcome = Outcome::notAFile;
        co_return result;
    }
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
    if (!path || path->isEmpty()) {
        result.outcome = Outcome::cancelled;
        co_return result;
    }
    result.path = *path;
    const QString chosen = *path;
    result.error = co_await writeWhole(chosen, bytes);
    if (result.error.isEmpty()) {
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
    // The server's answer is told by its status: a refusal's reason, no
    // access, not found; without one, by why no answer came.
    if (reply.hasResponse() && !reply.ok) {
        // A named local: an aggregate temporary in an awaited call is
        // destroyed twice by this compiler.
        const ApiFailure why = ApiFailure::of(reply);
        if (context)
            co_await FailurePopup::tellFailure(context.data(), why, FailureUse::download);
        co_return;
    }
    co_await ApiResponseHandler::instance().handleNetworkError<QByteArray>(context, reply);
}

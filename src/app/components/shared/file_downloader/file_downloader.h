#pragma once

#include "data/api/client/api_types.h"

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

/*
 * Saves downloaded bytes where the user chooses: the save dialog (through the
 * SaveFileChooser seam), titled and filtered for the kind of file it saves
 * ("Simpan File PDF", PDF documents only) unless the caller gives its own,
 * with the given file name suggested, then the bytes. Every download of the
 * app goes through it: spreadsheet templates, PDF statements, Excel and PDF
 * results, consent documents.
 *
 * The bytes go to a temporary file beside the chosen one that replaces it only
 * once everything is on disk, so a failed write leaves no partial file and an
 * existing file as it was. They are written on a thread of their own, the
 * final sync to disk included, and the outcome comes back on the caller's
 * thread: the window keeps answering through a save of hundreds of megabytes.
 * A download the client kept on disk goes from its file to the user's a slice
 * at a time, never read whole into memory. A save under way when the
 * application quits is finished first.
 */
class FileDownloader
{
public:
    // notAFile: the bytes were not the file asked for (a page in its
    // place); told already, nothing asked or written.
    enum class Outcome { saved, cancelled, failed, notAFile };

    struct Result
    {
        Outcome outcome = Outcome::failed;
        QString path;  // the chosen path; empty when cancelled
        QString error; // why the write failed, for the log; empty otherwise

        bool saved() const { return outcome == Outcome::saved; }
    };

    // The title of the spreadsheet templates' dialog ("Simpan Template").
    static QString dialogTitle();

    // The dialog's title (empty: by the kind of the suggested file) and the
    // file types it shows (extensions without the dot; none: the suggested
    // file's own, or every file when its name has none).
    struct Dialog
    {
        QString title;
        QStringList extensions;
    };
    // The dialog of a spreadsheet template: "Simpan Template", Excel only.
    static Dialog templateDialog();

    // Asks for the path (parent: the dialog's window, may be nullptr) and
    // writes the bytes there; bytes that are not the file asked for are told
    // (refuseUnlessFile) before any dialog. A cancelled dialog writes nothing. The suggested
    // name, whatever a server or a user made of it, never leads the dialog to
    // another folder. parent is not touched after the dialog has closed.
    static QCoro::Task<Result>
    downloadFileFromBytes(QWidget *parent, DownloadedBody bytes, QString fileName);
    // The same with the caller's title and file types.
    static QCoro::Task<Result>
    downloadFileFromBytes(QWidget *parent, DownloadedBody bytes, QString fileName, Dialog dialog);

    /*
     * Why the bytes a server sent are not a file of the kind fileName names,
     * or nothing when they may be: a server or a proxy in front of it can answer a download
     * with a page and a success status. A PDF begins "%PDF-", a ZIP and an
     * Excel workbook (a ZIP) "PK\3\4"; a page's content type (HTML, JSON,
     * text) is refused whatever the name. The failure is an unreadable answer
     * with the page's own short text (its title, a JSON message), if any.
     */
    static std::optional<ApiFailure> notTheFile(const DownloadedBody &body,
                                                const QString &fileName);
    // Tells on context's window, as every download's failure is told, and
    // logs once, that the server sent no file, when notTheFile says so: true
    // then, and nothing may be written.
    static QCoro::Task<bool>
    refuseUnlessFile(QPointer<QWidget> context, DownloadedBody body, QString fileName);

    // The write step alone, for a download that asks for the path before it
    // fetches: the bytes at path, replacing a file there only once all is on
    // disk. Empty when saved, else why it failed.
    static QCoro::Task<QString> writeBody(QString path, DownloadedBody body);

    // A download whose bytes never arrived, said once: one line in the log
    // (what names the file kind, never a path), then on context's window its
    // cause as every failure tells it (FailurePopup::tellFailure): the
    // server's reason for a refusal, no access, not found, a server fault, no
    // answer, an answer cut short, too large or empty, an untrusted
    // certificate.
    static QCoro::Task<>
    reportFetchFailure(QPointer<QWidget> context, ApiReply reply, QString what);
};

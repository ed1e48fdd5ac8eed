#pragma once

#include "data/api/client/api_types.h"
#include "data/api/client/no_answer_reason.h"
#include "system/upload/upload_berkas_list.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

/*
 * What every upload form's view model keeps alike: the session name, the rows
 * and alerts of the dropped files, the submit button's state with the
 * unfinished-form flag that goes with it, and the guard that keeps a second
 * submission out. Each form derives from it and adds its own fields and its
 * own submission; where a form decides differently whether its rows complete
 * the form, it says so in the two hooks. The screens listen to changed() and
 * to rowProgressChanged() for the progress popup's lines.
 */
class UploadBerkasFormVm : public QObject
{
    Q_OBJECT

public:
    // How a submission ended: the form shows the result popup for succeeded and
    // failed, and only closes its progress popup after an error.
    enum class Answer { succeeded, failed, error };

    const UploadBerkasList &files() const { return m_files; }
    QString sessionName() const { return m_sessionName; }
    bool isButtonDisabled() const { return m_isButtonDisabled; }
    bool isSubmitting() const { return m_submitting; }
    // Why the last submission failed without an answer from the server; none when it
    // got one, or failed for another reason.
    NoAnswerReason failureReason() const { return m_failureReason; }
    // The last submission failed on a request that had left whole and whose answer was
    // lost: the server may have taken it, and an analysis is charged, so the user looks
    // at the activity list before sending again.
    bool mayHaveArrived() const { return m_mayHaveArrived; }
    // The failure of the request that failed the last submission (a refusal
    // carries the server's reason); kind none when none failed.
    const ApiFailure &lastFailure() const { return m_lastFailure; }
    // The position of the first row whose file can no longer be read
    // (deleted or moved since it was picked), if any.
    std::optional<int> goneRow() const;

    void setSessionName(const QString &name);
    void setRowPassword(int position, const QString &password);

    // One drop: true when it produced no alert (the alerts are replaced either way);
    // accepted gets the files that may become rows (unreadable items left out).
    bool validateFiles(const QList<DroppedFile> &drop, QStringList *accepted);
    void addRow(const QStringList &paths);
    void removeRow(int position);
    void removeError(int position);
    void enableButton();
    void disableButton();
    void reset();

Q_SIGNALS:
    void changed();
    void rowProgressChanged(int position);

protected:
    UploadBerkasFormVm(qint64 sizeLimit, std::optional<int> maxFiles, QObject *parent);

    // Whether the button stays off once rows were added, and once one was removed;
    // by default while there is no row or no session name.
    virtual bool isIncompleteAfterAdding() const;
    virtual bool isIncompleteAfterRemoving() const;
    // The form's own fields that reset() empties too.
    virtual void clearOwnFields() {}

    // Takes the submission, false when one runs already; endSubmission() gives it back.
    // Every row starts again from nothing sent and no answer. While it runs,
    // leaving asks about the upload, and a confirmed leave stops it.
    bool beginSubmission();
    void endSubmission();
    // The user left while the submission ran: no further file is sent and
    // the session is not handed on for analysis.
    bool stopped() const { return m_stopped; }
    // Awaited before each file's request and before the session is handed
    // on: while the leave question is open it waits for the answer. True to
    // go on, false when the user left meanwhile (or the form is gone).
    QCoro::Task<bool> mayGoOn();

    // Records a row's sent share, found by its id: a removed row would shift positions.
    SendProgress progressOf(const QString &rowId);
    // The server answered the row's upload: its progress line may show it done.
    void markAnswered(const QString &rowId);
    void setFailureReason(NoAnswerReason reason) { m_failureReason = reason; }
    // Keeps whether the request that failed the submission may have arrived.
    void noteFailure(const ApiFailure &failure)
    {
        m_mayHaveArrived = failure.mayHaveArrived;
        m_lastFailure = failure;
    }
    static QJsonArray fileNames(const QList<UploadBerkasListData> &rows);
    static QStringList filePaths(const QList<UploadBerkasListData> &rows);

    UploadBerkasList m_files;
    QString m_sessionName;
    bool m_isButtonDisabled = true;

private:
    bool m_submitting = false;
    bool m_stopped = false;
    int m_sent = 0; // files of the running submission the server took
    NoAnswerReason m_failureReason = NoAnswerReason::none;
    bool m_mayHaveArrived = false;
    ApiFailure m_lastFailure;
};

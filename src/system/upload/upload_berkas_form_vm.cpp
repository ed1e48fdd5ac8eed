/*
 * Keeps the input of an upload form and frames the submission that a derived class runs. That
 * submission opens with beginSubmission(), awaits mayGoOn() before each request, reports through
 * progressOf() and markAnswered(), and closes with endSubmission(). Stopping is cooperative: a
 * confirmed leave or the end of the session only sets m_stopped, which the submission learns from
 * mayGoOn(), so a request already under way is not cut off here.
 */
#include "upload_berkas_form_vm.h"

#include "system/state/context_manager.h"
#include "system/state/session_scope.h"
#include "system/state/upload_under_way.h"

#include <QFileInfo>
#include <QPointer>

UploadBerkasFormVm::UploadBerkasFormVm(qint64 sizeLimit,
                                       std::optional<int> maxFiles,
                                       QObject *parent)
    : QObject(parent)
    , m_files(sizeLimit, maxFiles)
{
    // The form outlives its page: what one account chose and typed is not the next one's,
    // and an upload of a session that ended sends no further file.
    SessionScope::onEnd(this, [this] {
        // reset() leaves m_submitting alone, so the running submission keeps its hold on the form
        // until its own endSubmission().
        if (m_submitting)
            m_stopped = true;
        reset();
    });
}

void UploadBerkasFormVm::setSessionName(const QString &name)
{
    if (name == m_sessionName)
        return;
    m_sessionName = name;
    Q_EMIT changed();
}

void UploadBerkasFormVm::setRowPassword(int position, const QString &password)
{
    // A position outside the rows is ignored. A stored password emits no changed(), unlike a new
    // session name.
    if (position < 0 || position >= m_files.rows().size())
        return;
    m_files.rows()[position].password = password;
}

bool UploadBerkasFormVm::validateFiles(const QList<DroppedFile> &drop, QStringList *accepted)
{
    const QStringList files = m_files.validateFiles(drop);
    if (accepted)
        *accepted = files;
    // Emitted for a drop without alerts too, since it may have cleared those of the drop before.
    Q_EMIT changed();
    return m_files.errors().isEmpty();
}

void UploadBerkasFormVm::addRow(const QStringList &paths)
{
    m_files.addRows(paths);
    // Worked out only when rows change, and after the list is updated because the hook reads it. A
    // session name set later does not move the button by itself; that takes enableButton() or
    // disableButton().
    m_isButtonDisabled = isIncompleteAfterAdding();
    ContextManager::setCustomContext(true);
    Q_EMIT changed();
}

void UploadBerkasFormVm::removeRow(int position)
{
    if (!m_files.removeRow(position))
        return;
    m_isButtonDisabled = isIncompleteAfterRemoving();
    Q_EMIT changed();
}

void UploadBerkasFormVm::removeError(int position)
{
    if (m_files.removeError(position))
        Q_EMIT changed();
}

void UploadBerkasFormVm::enableButton()
{
    m_isButtonDisabled = false;
    ContextManager::setCustomContext(false);
    Q_EMIT changed();
}

void UploadBerkasFormVm::disableButton()
{
    m_isButtonDisabled = true;
    ContextManager::setCustomContext(true);
    Q_EMIT changed();
}

void UploadBerkasFormVm::reset()
{
    // An emptied form holds nothing that leaving could lose: after a successful
    // submission too, nobody is asked about unsaved input.
    ContextManager::setCustomContext(false);
    m_sessionName.clear();
    m_isButtonDisabled = true;
    m_files.clear();
    // Runs before changed(), so that listeners find the derived form's fields emptied along with
    // these.
    clearOwnFields();
    Q_EMIT changed();
}

bool UploadBerkasFormVm::isIncompleteAfterAdding() const
{
    return m_files.rows().isEmpty() || m_sessionName.isEmpty();
}

bool UploadBerkasFormVm::isIncompleteAfterRemoving() const
{
    return m_files.rows().isEmpty() || m_sessionName.isEmpty();
}

std::optional<int> UploadBerkasFormVm::goneRow() const
{
    const QList<UploadBerkasListData> &rows = m_files.rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QFileInfo info(rows.at(i).filePath);
        if (!info.isFile() || !info.isReadable())
            return int(i);
    }
    return std::nullopt;
}

bool UploadBerkasFormVm::beginSubmission()
{
    // The form's popup and disabled button keep a second tap out; this guards the API.
    if (m_submitting)
        return false;
    m_submitting = true;
    m_failureReason = NoAnswerReason::none;
    m_mayHaveArrived = false;
    m_lastFailure = ApiFailure();
    QList<UploadBerkasListData> &rows = m_files.rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Rows that already stand at nothing sent need no signal.
        if (rows[i].progress == 0 && !rows[i].answered)
            continue;
        rows[i].progress = 0;
        rows[i].answered = false;
        Q_EMIT rowProgressChanged(int(i));
    }
    // What the leave question names: the form may be emptied while it runs.
    m_stopped = false;
    m_sent = 0;
    // Fixed at the start, while m_sent is read at each call: with three rows and one answered, the
    // question still shows 1 of 3 after reset() has emptied the list.
    const int total = int(rows.size());
    const QString sessionName = m_sessionName;
    UploadUnderWay::begin(
        this,
        [this, total, sessionName] {
            return UploadUnderWay::Progress{sessionName, m_sent, total};
        },
        [this] { m_stopped = true; });
    return true;
}

void UploadBerkasFormVm::endSubmission()
{
    // Needed on every way out of a submission, as beginSubmission() refuses while this is true.
    // m_stopped keeps its value until the next begin.
    m_submitting = false;
    UploadUnderWay::end(this);
}

QCoro::Task<bool> UploadBerkasFormVm::mayGoOn()
{
    // Taken before the wait, during which the form may be destroyed. m_stopped is read only
    // afterwards, so a leave confirmed while the question was open counts.
    QPointer<UploadBerkasFormVm> self(this);
    co_await UploadUnderWay::untilAnswered();
    co_return self && !self->m_stopped;
}

void UploadBerkasFormVm::markAnswered(const QString &rowId)
{
    // Counted even when the form was emptied meanwhile (its page was left).
    ++m_sent;
    // Comes after the increment because a watcher that calls current() from here reads m_sent.
    UploadUnderWay::progressed();
    QList<UploadBerkasListData> &rows = m_files.rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].id == rowId && !rows[i].answered) {
            rows[i].answered = true;
            Q_EMIT rowProgressChanged(int(i));
        }
    }
}

SendProgress UploadBerkasFormVm::progressOf(const QString &rowId)
{
    QPointer<UploadBerkasFormVm> self(this);
    // The callback may run after the form is gone or its row was removed; either way it changes
    // nothing.
    return [self, rowId](qint64 sent, qint64 total) {
        if (!self)
            return;
        QList<UploadBerkasListData> &live = self->m_files.rows();
        for (qsizetype i = 0; i < live.size(); ++i) {
            if (live[i].id != rowId)
                continue;
            const int percent = UploadBerkasList::progressPercent(sent, total);
            // Reports that come to the same percentage emit nothing, which spares the listeners
            // repeated updates.
            if (percent != live[i].progress) {
                live[i].progress = percent;
                Q_EMIT self->rowProgressChanged(int(i));
            }
            return;
        }
    };
}

QJsonArray UploadBerkasFormVm::fileNames(const QList<UploadBerkasListData> &rows)
{
    QJsonArray names;
    for (const UploadBerkasListData &row : rows)
        names.append(row.fileName);
    return names;
}

QStringList UploadBerkasFormVm::filePaths(const QList<UploadBerkasListData> &rows)
{
    QStringList paths;
    for (const UploadBerkasListData &row : rows)
        paths << row.filePath;
    return paths;
}

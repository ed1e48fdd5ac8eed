/*
 * Ends page loads and saves result files for one analysis backend. endLoad() takes in a load's
 * outcome: it stores or clears the failure, drops the old rows on a failure and then emits the
 * signals. saveResult() goes through credentials, fetch and file dialog in turn, and after each
 * wait touches this object only if it still exists.
 */
#include "credit_activity_page_vm.h"

#include "app/components/shared/file_downloader/file_downloader.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

CreditActivityPageVm::CreditActivityPageVm(CreditBureau bureau,
                                           const QLoggingCategory &log,
                                           const char *rowsName,
                                           QObject *parent)
    : QObject(parent)
    , m_bureau(bureau)
    , m_log(log)
    , m_rowsName(rowsName)
{}

QCoro::Task<std::optional<ServiceCredentials>> CreditActivityPageVm::serviceCredentials() const
{
    const CredentialRequest request = CreditBureauApi::credentialRequest(m_bureau);
    co_return co_await ServiceCredentialStep::obtain(request);
}

void CreditActivityPageVm::endWithoutRequest(LatestRequest::Ticket ticket)
{
    // An older ticket ends silently, so it can't wipe the rows of the newer load.
    if (!m_latest.isLatest(ticket))
        return;
    endLoad(LoadFailure::credentialsMissing());
}

void CreditActivityPageVm::endLoad(std::optional<LoadFailure> failure, const QString &detail)
{
    // No ticket is checked here, so the caller must know that its load is still the latest. A
    // success passes none, which clears an earlier failure.
    m_failure = failure;
    if (failure) {
        failure->log(m_log, m_rowsName, detail);
        m_total.reset();
        clearRows();
    }
    // Emitted once failure, total and rows agree, because listeners read them from here.
    Q_EMIT changed();
    if (failure)
        Q_EMIT loadFailed();
}

QCoro::Task<> CreditActivityPageVm::saveResult(ResultDownload download, QWidget *dialogParent)
{
    QPointer<CreditActivityPageVm> self(this);
    QPointer<QWidget> parent(dialogParent);
    const std::optional<ServiceCredentials> credentials = co_await serviceCredentials();
    if (!self)
        co_return;
    if (!credentials) {
        Q_EMIT saveFailed();
        co_return;
    }
    CreditBureauRepository repository(m_bureau);
    const std::optional<DownloadedBody> bytes =
        co_await (repository.*download.request)(*credentials, download.id);
    if (!self)
        co_return;
    if (!bytes) {
        // Told by its cause, as every download's failure is.
        const ApiReply failure = repository.downloadFailure();
        const QString what = QString::fromLatin1(download.what);
        co_await FileDownloader::reportFetchFailure(parent, failure, what);
        co_return;
    }
    const QString fileName = download.fileName();
    FileDownloader::Dialog dialog;
    dialog.title = download.dialogTitle.text();
    dialog.extensions = QStringList{download.extension};
    // Read after the last wait but one, so a parent destroyed during the fetch arrives as nullptr.
    QWidget *owner = parent.data();
    // A cancel ends without a signal; only a failed write is told.
    const FileDownloader::Result saved =
        co_await FileDownloader::downloadFileFromBytes(owner, *bytes, fileName, dialog);
    // The downloader logged the failed write.
    if (saved.outcome == FileDownloader::Outcome::failed && self)
        Q_EMIT saveFailed();
}

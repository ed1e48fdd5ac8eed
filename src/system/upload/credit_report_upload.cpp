#include "credit_report_upload.h"

#include "data/api/repository/log_user_activity_repository.h"
#include "system/services/app_local_storage.h"
#include "system/services/mixpanel_helper.h"
#include "system/state/context_manager.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>

#include <atomic>
#include <memory>

Q_LOGGING_CATEGORY(lcCreditReportUpload, "talvyn.upload.credit")

namespace {

PdfPageCounter::Count &installedCounter()
{
    static PdfPageCounter::Count count;
    return count;
}

struct EventNames
{
    QString start;
    QString success;
    QString page;
    bool logged; // the activity log gets the events too
};

EventNames eventNames(CreditBureau bureau)
{
    if (bureau == CreditBureau::pefindo)
        return {QStringLiteral("Unggah berkas Analisa Pefindo"),
                QStringLiteral("Success unggah Berkas Analisa Pefindo"),
                QStringLiteral("Unggah Berkas Analisa Pefindo Page"),
                true};
    return {QStringLiteral("Unggah Berkas Analisa SLIK"),
            QStringLiteral("Success Unggah Berkas Analisa SLIK"),
            QStringLiteral("Unggah Berkas Analisa SLIK Page"),
            false};
}

} // namespace

void PdfPageCounter::install(Count count)
{
    installedCounter() = std::move(count);
}

int PdfPageCounter::pageCount(const QByteArray &pdf)
{
    const Count &count = installedCounter();
    return count ? count(pdf) : -1;
}

namespace {

// The pages of all the files with this reader, each read whole and released
// before the next; -1 when any cannot be read or counted. Stops early (-1)
// once stop is set.
int countPages(const PdfPageCounter::Count &count,
               const QStringList &paths,
               const std::atomic_bool &stop)
{
    int total = 0;
    for (const QString &path : paths) {
        if (stop)
            return -1;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const int pages = count ? count(file.readAll()) : -1;
        if (pages < 0)
            return -1; // one file it cannot count makes the total unknown
        total += pages;
    }
    return total;
}

} // namespace

int PdfPageCounter::totalPageCount(const QStringList &paths)
{
    const std::atomic_bool never(false);
    return countPages(installedCounter(), paths, never);
}

QCoro::Task<std::optional<int>> PdfPageCounter::totalPageCountInTurns(QStringList paths,
                                                                      QObject *context)
{
    // Each statement is read whole for the reader: 10 MiB take about 12 ms
    // from the page cache and hundreds from a busy disk, thirty times over.
    // On a worker thread, one file at a time, the window never waits for it.
    // The worker gets its own copy of the reader and stops at the next file
    // once the context is gone.
    QPointer<QObject> alive(context);
    const auto stop = std::make_shared<std::atomic_bool>(false);
    const QMetaObject::Connection stopOnDestroyed =
        QObject::connect(context, &QObject::destroyed, [stop] { *stop = true; });
    const auto promise = std::make_shared<QPromise<int>>();
    QFuture<int> counted = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, stop, paths, count = installedCounter()] {
        promise->addResult(countPages(count, paths, *stop));
        promise->finish();
    });
    const int total = co_await counted;
    if (!alive)
        co_return std::nullopt;
    QObject::disconnect(stopOnDestroyed);
    co_return total;
}

CreditReportUploadVm::CreditReportUploadVm(CreditBureau bureau, qint64 sizeLimit, QObject *parent)
    : UploadBerkasFormVm(sizeLimit, std::nullopt, parent)
    , m_bureau(bureau)
{}

CreditReportUploadVm::~CreditReportUploadVm() = default;

QCoro::Task<CreditReportUploadVm::Answer> CreditReportUploadVm::uploadBerkas()
{
    if (!beginSubmission())
        co_return Answer::error;
    const Answer answer = co_await doUpload();
    endSubmission();
    co_return answer;
}

QCoro::Task<CreditReportUploadVm::Answer> CreditReportUploadVm::doUpload()
{
    const EventNames names = eventNames(m_bureau);
    const OrderedJsonObject started{{QStringLiteral("numberOfFiles"), int(m_files.rows().size())},
                                    {QStringLiteral("fileList"), fileNames(m_files.rows())}};
    co_await trackAndLogUploadEvent(names.start, started, names.logged);

    AppLocalStorage *store = co_await AppLocalStorage::instance();
    const std::optional<QString> bizId = store->getBizId();
    const std::optional<QString> userId = store->getUserId();
    const std::optional<QString> bankCode = store->getBankCode();

    const CredentialRequest request(CreditBureauApi::credentialService(m_bureau));
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!credentials) {
        qCWarning(lcCreditReportUpload,
                  "no app id or signature pair for the service: nothing sent");
        co_return Answer::error;
    }

    CreditBureauRepository repository(m_bureau);
    // The rows are the form's own; a reset during the submission cannot happen while the
    // page's progress popup is up, but a removed row would shift positions, so each row is
    // found again by its id.
    const QList<UploadBerkasListData> rows = m_files.rows();
    for (const UploadBerkasListData &row : rows) {
        const bool next = co_await mayGoOn();
        if (!next) {
            qCInfo(lcCreditReportUpload, "left during the upload: the other files are not sent");
            co_return Answer::error;
        }
        const QFileInfo info(row.filePath);
        if (!info.isFile() || !info.isReadable()) {
            qCWarning(lcCreditReportUpload) << "a file can no longer be read:" << info.fileName();
            co_return Answer::error;
        }
        CreditUploadFile file;
        file.filePath = row.filePath;
        file.analysisId = m_analysisId;
        file.sessionName = m_sessionName;
        file.userId = userId;
        file.bizId = bizId;
        file.bankCode = bankCode;
        file.password = row.password;
        const MultipartForm form = CreditBureauRepository::uploadForm(m_bureau, file);
        const SendProgress onProgress = progressOf(row.id);
        const ApiResult<CreditUploadResponse> reply =
            co_await repository.uploadDokumen(*credentials, form, onProgress);
        if (!reply.error.isEmpty()) {
            qCWarning(lcCreditReportUpload) << "the upload reply did not decode:" << reply.error;
            co_return Answer::error;
        }
        // A reply that names no session would let the next file open another one, so it
        // counts as a failed upload.
        const bool joined = reply.value && reply.value->data && reply.value->data->analysisId &&
                            !reply.value->data->analysisId->isEmpty();
        if (!joined) {
            qCWarning(lcCreditReportUpload, "the upload was refused or named no session");
            setFailureReason(repository.noAnswer());
            noteFailure(reply.failure);
            m_analysisId.clear();
            Q_EMIT changed();
            co_return Answer::failed;
        }
        m_analysisId = *reply.value->data->analysisId;
        markAnswered(row.id);
        Q_EMIT changed();
    }

    // Part of the files is no session to analyse.
    const bool whole = co_await mayGoOn();
    if (!whole) {
        qCInfo(lcCreditReportUpload, "left during the upload: the session is not processed");
        co_return Answer::error;
    }
    const QString analysisId = m_analysisId;
    const ApiResult<CreditPublishResponse> published =
        co_await repository.publish(*credentials, analysisId);
    if (!published.error.isEmpty()) {
        qCWarning(lcCreditReportUpload)
            << "the processing reply did not decode:" << published.error;
        co_return Answer::error;
    }
    if (!published.value || !published.value->payload) {
        qCWarning(lcCreditReportUpload, "the processing was refused");
        setFailureReason(repository.noAnswer());
        noteFailure(published.failure);
        // Every file would be sent again into this session by the next submit and so be
        // analysed twice: the next submit opens a new session instead.
        m_analysisId.clear();
        Q_EMIT changed();
        co_return Answer::failed;
    }

    const QStringList paths = filePaths(rows);
    const std::optional<int> pages = co_await PdfPageCounter::totalPageCountInTurns(paths, this);
    if (!pages)
        co_return Answer::failed;
    const OrderedJsonObject succeeded{{QStringLiteral("numberOfSuccessFiles"), int(rows.size())},
                                      {QStringLiteral("totalPageCount"), *pages}};
    co_await trackAndLogUploadEvent(names.success, succeeded, names.logged);

    reset();
    co_return Answer::succeeded;
}

QCoro::Task<> CreditReportUploadVm::trackAndLogUploadEvent(QString eventName,
                                                           OrderedJsonObject properties,
                                                           bool log)
{
    const QString pageName = eventNames(m_bureau).page;
    co_await MixpanelHelper::trackUserEvent(eventName, properties, pageName);
    if (!log)
        co_return;
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    const std::optional<QString> bizId = store->getBizId();
    const QString na = QStringLiteral("N/A");
    OrderedJsonObject after = properties;
    after.insert(QStringLiteral("Nama BPR"), store->getBizName().value_or(na));
    after.insert(QStringLiteral("Email"), store->getUserEmail().value_or(na));
    const std::optional<QString> collection =
        bizId ? std::optional<QString>(QStringLiteral("activity_record.") + *bizId +
                                       QStringLiteral(".activity"))
              : std::nullopt;
    const OrderedJsonObject before;
    const QString userId = store->getUserId().value_or(na);
    const QString userName = store->getUserName().value_or(na);
    LogUserActivityRepository repository;
    // An entry that cannot be written does not stop the submission.
    co_await repository.logUserActivity(collection, eventName, after, before, userId, userName);
}

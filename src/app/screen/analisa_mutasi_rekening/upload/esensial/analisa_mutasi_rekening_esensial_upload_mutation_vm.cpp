/*
 * Runs the Esensial submission against the backend: it opens a session, sends one request per
 * statement into it, publishes it, and reports the start and the success to Mixpanel.
 * generateSession() has to succeed first, because doUpload() gives up at once on an empty
 * m_bankStatementId. uploadBerkasMutasiRekening() wraps doUpload() so that whichever way the
 * upload leaves, the submission is closed in one place. The coroutines hold a QPointer to the view
 * model and look at it after waiting, before they touch a member again, since the object may be
 * gone by then.
 */
#include "analisa_mutasi_rekening_esensial_upload_mutation_vm.h"

#include "data/api/repository/bank_sa_repository.h"
#include "system/services/app_local_storage.h"
#include "system/services/mixpanel_helper.h"
#include "system/services/service_credentials.h"
#include "system/upload/credit_report_upload.h"
#include "utils/app_timer.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcAmrEsensial, "talvyn.amr.esensial")

namespace {

// Both Mixpanel events carry this page name, and kVersion goes into both as "amrVersion".
const QString kPageName = QStringLiteral("Unggah Mutasi AMR Page (Essensial)");
const QString kVersion = QStringLiteral("Essensial");

// The bank-statement calls of this form ask by the app id stored at sign-in.
CredentialRequest credentialRequest()
{
    CredentialRequest request(CredentialService::analisaMutasiRekening);
    request.askBy = CredentialRequest::AskBy::appId;
    return request;
}

} // namespace

AnalisaMutasiRekeningEsensialUploadMutationVm::AnalisaMutasiRekeningEsensialUploadMutationVm(
    QObject *parent)
    : UploadBerkasFormVm(kSizeLimit, kMaxFiles, parent)
{}

AnalisaMutasiRekeningEsensialUploadMutationVm::~AnalisaMutasiRekeningEsensialUploadMutationVm() =
    default;

AnalisaMutasiRekeningEsensialUploadMutationVm &
AnalisaMutasiRekeningEsensialUploadMutationVm::appWide()
{
    // Built on the first call and not deleted here, so the reference stays good for callers until
    // the process ends.
    static auto *vm = new AnalisaMutasiRekeningEsensialUploadMutationVm;
    return *vm;
}

void AnalisaMutasiRekeningEsensialUploadMutationVm::setRowBank(int position,
                                                               const std::optional<QString> &bank)
{
    // A position outside the rows is ignored: with two rows, 0 and 1 are taken, while -1 and 2
    // change nothing.
    if (position < 0 || position >= m_files.rows().size())
        return;
    // std::nullopt takes the choice back, and isIncompleteAfterRemoving() then counts the row as
    // lacking a bank.
    m_files.rows()[position].selectedBank = bank;
}

QCoro::Task<> AnalisaMutasiRekeningEsensialUploadMutationVm::apiGetMasterBankList()
{
    QPointer<AnalisaMutasiRekeningEsensialUploadMutationVm> self(this);
    BankSaRepository repository;
    const ApiResult<BankStatementActivityListBankNamesResponse> reply =
        co_await repository.getListBankNames();
    if (!self)
        co_return;
    // Without a list every bank select stays empty and the form cannot be
    // completed: the page says so and offers to ask again.
    if (reply.failure.failed() || !reply.value || !reply.value->payload) {
        const LoadFailure failure = LoadFailure::of(reply);
        failure.log(lcAmrEsensial(), "the bank names", reply.error);
        Q_EMIT bankListFailed(failure);
        co_return;
    }
    // Replaced before changed() goes out, so a listener that reads bankList() in its slot already
    // gets the new names.
    m_bankList = *reply.value->payload;
    Q_EMIT changed();
}

// Complete means at least one row and a non-empty bank on each. With two rows, one with a bank and
// one without, everyBank goes from true to false and the answer is true; with no rows it starts
// false, so an emptied form is incomplete as well.
bool AnalisaMutasiRekeningEsensialUploadMutationVm::isIncompleteAfterRemoving() const
{
    const QList<UploadBerkasListData> &rows = m_files.rows();
    bool everyBank = !rows.isEmpty();
    for (const UploadBerkasListData &row : rows)
        everyBank = everyBank && row.selectedBank && !row.selectedBank->isEmpty();
    return !everyBank;
}

// After this the selects have no names to offer until apiGetMasterBankList() has run again.
// m_bizId and m_userId stay, as generateSession() overwrites both from the store.
void AnalisaMutasiRekeningEsensialUploadMutationVm::clearOwnFields()
{
    m_bankStatementId.clear();
    m_bankList.clear();
}

QCoro::Task<bool> AnalisaMutasiRekeningEsensialUploadMutationVm::generateSession()
{
    // A refusal leaves before the session id is cleared and without endSubmission(), so a
    // submission already running keeps its session and its state.
    if (!beginSubmission())
        co_return false;
    // An id held from an earlier attempt names a session that may already hold files.
    m_bankStatementId.clear();
    QPointer<AnalisaMutasiRekeningEsensialUploadMutationVm> self(this);
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return false;
    m_bizId = store->getBizId();
    m_userId = store->getUserId();
    bool named = false;
    // Without both ids no request is made, but control still falls through to the common end
    // below, where the submission is closed and changed() is emitted.
    if (m_bizId && m_userId) {
        const CredentialRequest request = credentialRequest();
        const std::optional<ServiceCredentials> credentials =
            co_await ServiceCredentialStep::obtain(request);
        if (!self)
            co_return false;
        if (credentials) {
            BankSaRepository repository;
            // Copies held by the coroutine itself: they stay valid during the request even if the
            // members change or the view model goes.
            const QString bizId = *m_bizId;
            const QString userId = *m_userId;
            const QString name = m_sessionName; // as typed, spaces included
            const ApiResult<BankStatementGenerateSessionResponse> reply =
                co_await repository.unggahMutasiRekeningGenerateSession(
                    *credentials, bizId, name, userId);
            if (!self)
                co_return false;
            if (!reply.error.isEmpty())
                qCWarning(lcAmrEsensial) << "Session reply could not be read:" << reply.error;
            // A missing value, a missing payload and a missing analysisId all end as std::nullopt.
            // An id that is present but empty is refused just below, so named becomes true only
            // together with a usable m_bankStatementId.
            const std::optional<QString> id = reply.value && reply.value->payload
                                                  ? reply.value->payload->analysisId
                                                  : std::nullopt;
            if (id && !id->isEmpty()) {
                m_bankStatementId = *id;
                named = true;
            }
        }
    }
    // Left while the session was being opened: the uploads that would follow
    // start a submission of their own, which knows nothing of the stop.
    if (stopped()) {
        qCInfo(lcAmrEsensial, "Left while the session was opened: no file is sent");
        named = false;
    }
    // The form starts the uploads right after this answer, without waiting in between.
    endSubmission();
    // Emitted after the submission is closed, so listeners see the form as no longer submitting.
    Q_EMIT changed();
    co_return named;
}

QCoro::Task<bool> AnalisaMutasiRekeningEsensialUploadMutationVm::uploadBerkasMutasiRekening()
{
    if (!beginSubmission())
        co_return false;
    QPointer<AnalisaMutasiRekeningEsensialUploadMutationVm> self(this);
    // On success doUpload() has already called reset() by the time it returns, so the form is
    // emptied while the submission still counts as running.
    const bool succeeded = co_await doUpload();
    if (self)
        endSubmission();
    co_return succeeded;
}

QCoro::Task<bool> AnalisaMutasiRekeningEsensialUploadMutationVm::doUpload()
{
    QPointer<AnalisaMutasiRekeningEsensialUploadMutationVm> self(this);
    // A copy, not a reference: the loop is suspended many times, and a change to the form's list
    // must not move the rows under it. The page count after publishing reads the same copy.
    const QList<UploadBerkasListData> rows = m_files.rows();
    if (m_bankStatementId.isEmpty() || rows.isEmpty())
        co_return false;

    const OrderedJsonObject started{{QStringLiteral("amrVersion"), kVersion},
                                    {QStringLiteral("numberOfFiles"), int(rows.size())},
                                    {QStringLiteral("fileList"), fileNames(rows)}};
    const QString startEvent = QStringLiteral("Unggah Analisa Mutasi Rekening (Essensial)");
    co_await MixpanelHelper::trackUserEvent(startEvent, started, kPageName);
    if (!self)
        co_return false;

    // Obtained anew for the uploads; the credentials of generateSession() were local to that call.
    // One set then serves each file and the publishing.
    const CredentialRequest request = credentialRequest();
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!self || !credentials)
        co_return false;

    BankSaRepository repository;
    const QString sessionId = m_bankStatementId;
    for (const UploadBerkasListData &row : rows) {
        // Asked before each file, so a stop takes effect between two requests and not in the
        // middle of one.
        const bool next = co_await mayGoOn();
        if (!self)
            co_return false;
        if (!next) {
            qCInfo(lcAmrEsensial, "Left during the upload: the other files are not sent");
            co_return false;
        }
        // A file gone since it was listed fails the submission before anything is sent.
        const QFileInfo info(row.filePath);
        if (!info.isFile() || !info.isReadable()) {
            qCWarning(lcAmrEsensial) << "A listed file can no longer be read:" << row.fileName;
            co_return false;
        }
        EsensialUploadFile file;
        file.filePath = row.filePath;
        file.bankStatementId = sessionId;
        file.bankName = row.selectedBank.value_or(QString());
        file.password = row.password;
        const MultipartForm form = BankSaRepository::esensialUploadForm(file);
        // Progress is tied to the row's id, as is markAnswered() below, and not to its place in
        // the list.
        const SendProgress onProgress = progressOf(row.id);
        const ApiResult<BankStatementUploadResponse> reply =
            co_await repository.uploadBankStatement(*credentials, form, onProgress);
        if (!self)
            co_return false;
        if (!reply.error.isEmpty())
            qCWarning(lcAmrEsensial) << "Upload reply could not be read:" << reply.error;
        // The first refused file ends the whole run: if the second of three fails, the third is
        // not sent and the session is not published. noteFailure() records the reason before
        // leaving.
        if (!reply.value || !reply.value->data) {
            noteFailure(reply.failure);
            co_return false;
        }
        markAnswered(row.id);
        Q_EMIT changed();
    }

    // Part of the files is no statement to analyse.
    const bool whole = co_await mayGoOn();
    if (!self)
        co_return false;
    if (!whole) {
        qCInfo(lcAmrEsensial, "Left during the upload: the session is not published");
        co_return false;
    }
    // Reached only when each row has been answered and the wish to go on was confirmed once more;
    // a stop during the last file's request would not be seen by the loop.
    const ApiResult<BankStatementPublishResponse> published =
        co_await repository.publishBankStatement(*credentials, sessionId);
    if (!self)
        co_return false;
    if (!published.error.isEmpty())
        qCWarning(lcAmrEsensial) << "Publish reply could not be read:" << published.error;
    if (!published.value || !published.value->payload) {
        noteFailure(published.failure);
        co_return false;
    }

    const QStringList paths = filePaths(rows);
    const std::optional<int> pages = co_await PdfPageCounter::totalPageCountInTurns(paths, this);
    if (!pages)
        co_return false;
    // Any file that failed has already ended the run, so the number of successful files is simply
    // the number of rows.
    const OrderedJsonObject succeeded{{QStringLiteral("amrVersion"), kVersion},
                                      {QStringLiteral("numberOfSuccessFiles"), int(rows.size())},
                                      {QStringLiteral("totalPageCount"), *pages}};
    const QString successEvent = QStringLiteral("Success Unggah AMR (Essensial)");
    co_await MixpanelHelper::trackUserEvent(successEvent, succeeded, kPageName);
    if (!self)
        co_return false;
    // Comes last because it empties the form; the event above was built from local copies and does
    // not depend on it.
    reset();
    co_return true;
}

/*
 * Runs a whole Komprehensif submission as one coroutine: it sends the dropped files one after
 * another, ties them together through the session id in the replies, then asks the backend to
 * process that session with the three keyword texts. The session id is a member shared by these
 * steps: emptied before the first file, filled from each accepted reply and read again for the
 * next file. The setters supply the keyword texts, which are not read until the process call.
 * Answer tells the caller how a submission ended: error, failed or succeeded.
 */
#include "analisa_mutasi_rekening_komprehensif_upload_mutation_vm.h"

#include "data/api/repository/bank_sa_repository.h"
#include "system/services/app_local_storage.h"
#include "system/services/mixpanel_helper.h"
#include "system/services/service_credentials.h"
#include "system/upload/credit_report_upload.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcKomprehensifUpload, "talvyn.upload.komprehensif")

namespace {

const QString kVersion = QStringLiteral("Komprehensif");
const QString kPageName = QStringLiteral("Unggah Mutasi AMR Page (Komprehensif)");

} // namespace

AnalisaMutasiRekeningKomprehensifUploadMutationVm::
    AnalisaMutasiRekeningKomprehensifUploadMutationVm(QObject *parent)
    : UploadBerkasFormVm(kSizeLimit, std::nullopt, parent)
{}

AnalisaMutasiRekeningKomprehensifUploadMutationVm &
AnalisaMutasiRekeningKomprehensifUploadMutationVm::appWide()
{
    // Made on first use, without a parent, and never deleted, so closing a page cannot destroy it
    // along with the page's widgets.
    static auto *vm = new AnalisaMutasiRekeningKomprehensifUploadMutationVm;
    return *vm;
}

void AnalisaMutasiRekeningKomprehensifUploadMutationVm::setText(QString &field, const QString &text)
{
    // Setting a text the field already holds emits nothing, so a listener that writes the shown
    // text back does not set off another round of changed().
    if (field == text)
        return;
    field = text;
    Q_EMIT changed();
}

void AnalisaMutasiRekeningKomprehensifUploadMutationVm::setWindowDressing(const QString &text)
{
    setText(m_windowDressing, text);
}

void AnalisaMutasiRekeningKomprehensifUploadMutationVm::setSupplier(const QString &text)
{
    setText(m_supplier, text);
}

void AnalisaMutasiRekeningKomprehensifUploadMutationVm::setBuyer(const QString &text)
{
    setText(m_buyer, text);
}

// Empties the fields without emitting changed(), so telling the listeners is left to the caller.
// m_bizId and m_userId stay, since doUpload() reads them from the store again for each submission.
void AnalisaMutasiRekeningKomprehensifUploadMutationVm::clearOwnFields()
{
    m_bankStatementId.clear();
    m_windowDressing.clear();
    m_supplier.clear();
    m_buyer.clear();
}

void AnalisaMutasiRekeningKomprehensifUploadMutationVm::forgetSession()
{
    m_bankStatementId.clear();
    Q_EMIT changed();
}

QCoro::Task<AnalisaMutasiRekeningKomprehensifUploadMutationVm::Answer>
AnalisaMutasiRekeningKomprehensifUploadMutationVm::uploadBerkasBankSa()
{
    // A refused start returns before endSubmission(), so it cannot end a submission that it did
    // not begin.
    if (!beginSubmission())
        co_return Answer::error;
    // The work sits in its own coroutine so that its many early returns all come back here and
    // endSubmission() follows each of them.
    const Answer answer = co_await doUpload();
    endSubmission();
    co_return answer;
}

QCoro::Task<AnalisaMutasiRekeningKomprehensifUploadMutationVm::Answer>
AnalisaMutasiRekeningKomprehensifUploadMutationVm::doUpload()
{
    // Every submission opens its own session: files sent again into the session of a
    // failed attempt would be analysed twice.
    forgetSession();

    const OrderedJsonObject started{{QStringLiteral("amrVersion"), kVersion},
                                    {QStringLiteral("numberOfFiles"), int(m_files.rows().size())},
                                    {QStringLiteral("fileList"), fileNames(m_files.rows())}};
    const QString startEvent = QStringLiteral("Unggah Analisa Mutasi Rekening (Komprehensif)");
    // Sent before the credentials are asked for, so the event counts attempts, including those
    // that end without sending a file.
    co_await MixpanelHelper::trackUserEvent(startEvent, started, kPageName);

    AppLocalStorage *store = co_await AppLocalStorage::instance();
    m_bizId = store->getBizId();
    m_userId = store->getUserId();
    const std::optional<QString> bankCode = store->getBankCode();

    // This upload asks for its pair by the app code, unlike the other bank-statement calls.
    CredentialRequest request(CredentialService::analisaMutasiRekening);
    request.askBy = CredentialRequest::AskBy::appCode;
    // Obtained once and used for every file and for the process call after them.
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!credentials) {
        qCWarning(lcKomprehensifUpload, "no app id or signature pair: nothing sent");
        co_return Answer::error;
    }

    BankSaRepository repository;
    // The popup keeps the rows as they are while the files go out; each row's progress is
    // still found again by its id.
    const QList<UploadBerkasListData> rows = m_files.rows();
    for (const UploadBerkasListData &row : rows) {
        // Asked before each file, so leaving takes effect between files: when the user leaves
        // while the second of three is on its way, the third is not sent.
        const bool next = co_await mayGoOn();
        if (!next) {
            qCInfo(lcKomprehensifUpload, "left during the upload: the other files are not sent");
            co_return Answer::error;
        }
        // Time has passed since the drop, and more with each file sent before this one, so the
        // file is checked right before its own turn.
        const QFileInfo info(row.filePath);
        if (!info.isFile() || !info.isReadable()) {
            qCWarning(lcKomprehensifUpload) << "a file can no longer be read:" << info.fileName();
            co_return Answer::error;
        }
        KomprehensifUploadFile file;
        file.filePath = row.filePath;
        // Empty for the first file, which opens the session. With files A, B and C, A goes without
        // an id and B and C carry the one taken from the reply before them.
        file.bankStatementId = m_bankStatementId;
        file.sessionName = m_sessionName;
        file.userId = m_userId;
        file.bizId = m_bizId;
        file.bankCode = bankCode;
        file.password = row.password;
        const MultipartForm form = BankSaRepository::komprehensifUploadForm(file);
        const SendProgress onProgress = progressOf(row.id);
        const ApiResult<BankStatementKomprehensifUploadResponse> reply =
            co_await repository.uploadDokumenKomprehensif(*credentials, form, onProgress);
        // An unreadable reply is sorted out before the value is looked at and ends as error; a
        // reply that was read but carries no data ends as failed, with its failure passed on.
        if (!reply.error.isEmpty()) {
            qCWarning(lcKomprehensifUpload) << "the upload reply did not decode:" << reply.error;
            co_return Answer::error;
        }
        if (!reply.value || !reply.value->data) {
            qCWarning(lcKomprehensifUpload, "the upload was refused");
            noteFailure(reply.failure);
            forgetSession();
            co_return Answer::failed;
        }
        // An accepted file whose reply names no session cannot be joined by the next one,
        // which would open a second session for the same submission: it fails instead.
        const std::optional<QString> &id = reply.value->data->analysisId; // the "bankStatementId"
        if (!id || id->isEmpty()) {
            qCWarning(lcKomprehensifUpload, "the upload reply named no session");
            forgetSession();
            co_return Answer::failed;
        }
        // Copied into the member because the reply ends with this turn of the loop, while the next
        // file and the process call still need the id.
        m_bankStatementId = *id;
        markAnswered(row.id);
        Q_EMIT changed();
    }

    // Part of the files is no statement to analyse.
    const bool whole = co_await mayGoOn();
    if (!whole) {
        qCInfo(lcKomprehensifUpload, "left during the upload: the session is not processed");
        co_return Answer::error;
    }
    const QString bankStatementId = m_bankStatementId;
    // Outer spaces are dropped, and a blank text still travels as a present but empty string: " PT
    // A " becomes "PT A", while three spaces become "", not nullopt.
    const std::optional<QString> windowDressing = m_windowDressing.trimmed();
    const std::optional<QString> supplier = m_supplier.trimmed();
    const std::optional<QString> buyer = m_buyer.trimmed();
    const ApiResult<BankStatementPublishResponse> processed =
        co_await repository.processDokumenKomprehensif(
            *credentials, bankStatementId, windowDressing, supplier, buyer);
    if (!processed.error.isEmpty()) {
        qCWarning(lcKomprehensifUpload) << "the process reply did not decode:" << processed.error;
        co_return Answer::error;
    }
    if (!processed.value || !processed.value->payload) {
        qCWarning(lcKomprehensifUpload, "the processing was refused");
        noteFailure(processed.failure);
        co_return Answer::failed;
    }

    m_windowDressing.clear();
    m_supplier.clear();
    m_buyer.clear();
    Q_EMIT changed();

    const QStringList paths = filePaths(rows);
    const std::optional<int> pages = co_await PdfPageCounter::totalPageCountInTurns(paths, this);
    if (!pages)
        co_return Answer::failed;
    const OrderedJsonObject succeeded{{QStringLiteral("amrVersion"), kVersion},
                                      {QStringLiteral("numberOfSuccessFiles"), int(rows.size())},
                                      {QStringLiteral("totalPageCount"), *pages}};
    const QString successEvent = QStringLiteral("Success Unggah AMR (Komprehensif)");
    co_await MixpanelHelper::trackUserEvent(successEvent, succeeded, kPageName);

    // Only this exit calls reset(); on the earlier ones doUpload() leaves the dropped rows in
    // place.
    reset();
    co_return Answer::succeeded;
}

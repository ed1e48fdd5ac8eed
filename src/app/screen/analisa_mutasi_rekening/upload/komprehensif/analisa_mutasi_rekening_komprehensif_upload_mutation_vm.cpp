#include "analisa_mutasi_rekening_komprehensif_upload_mutation_vm.h"

#include "data/api/repository/bank_sa_repository.h"
#include "system/services/app_local_storage.h"
#include "system/services/mixpanel_helper.h"
#include "system/services/service_credentials.h"
#include "system/state/context_manager.h"
#include "system/upload/credit_report_upload.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QPointer>

namespace {

const QString kVersion = QStringLiteral("Komprehensif");
const QString kPageName = QStringLiteral("Unggah Mutasi AMR Page (Komprehensif)");

} // namespace

AnalisaMutasiRekeningKomprehensifUploadMutationVm::
    AnalisaMutasiRekeningKomprehensifUploadMutationVm(QObject *parent)
    : QObject(parent)
{}

AnalisaMutasiRekeningKomprehensifUploadMutationVm &
AnalisaMutasiRekeningKomprehensifUploadMutationVm::appWide()
{
    static auto *vm = new AnalisaMutasiRekeningKomprehensifUploadMutationVm;
    return *vm;
}

void AnalisaMutasiRekeningKomprehensifUploadMutationVm::setText(QString &field, const QString &text)
{
    if (field == text)
        return;
    field = text;
    Q_EMIT changed();
}

void AnalisaMutasiRekeningKomprehensifUploadMutationVm::setSessionName(const QString &name)
{
    setText(m_sessionName, name);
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

void AnalisaMutasiRekeningKomprehensifUploadMutationVm::setRowPassword(int position,
                                                                       const QString &password)
{
    if (position < 0 || position >= m_files.rows().size())
        return;
    m_files.rows()[position].password = password;
}

bool AnalisaMutasiRekeningKomprehensifUploadMutationVm::validateFiles(
    const QList<DroppedFile> &drop, QStringList *accepted)
{
    const QStringList files = m_files.validateFiles(drop);
    if (accepted)
        *accepted = files;
    Q_EMIT changed();
    return m_files.errors().isEmpty();
}

void AnalisaMutasiRekeningKomprehensifUploadMutationVm::addRow(const QStringList &paths)
{
    m_files.addRows(paths);
    m_isButtonDisabled = m_files.rows().isEmpty() || m_sessionName.isEmpty();
    ContextManager::setCustomContext(true);
    Q_EMIT changed();
}

void AnalisaMutasiRekeningKomprehensifUploadMutationVm::removeRow(int position)
{
    if (!m_files.removeRow(position))
        return;
    // Rows left enable the button even without a name: the tap then shows the name's message.
    m_isButtonDisabled = m_files.rows().isEmpty();
    Q_EMIT changed();
}

void AnalisaMutasiRekeningKomprehensifUploadMutationVm::removeError(int position)
{
    if (m_files.removeError(position))
        Q_EMIT changed();
}

void AnalisaMutasiRekeningKomprehensifUploadMutationVm::enableButton()
{
    m_isButtonDisabled = false;
    ContextManager::setCustomContext(false);
    Q_EMIT changed();
}

void AnalisaMutasiRekeningKomprehensifUploadMutationVm::disableButton()
{
    m_isButtonDisabled = true;
    ContextManager::setCustomContext(true);
    Q_EMIT changed();
}

void AnalisaMutasiRekeningKomprehensifUploadMutationVm::reset()
{
    m_bankStatementId.clear();
    m_sessionName.clear();
    m_windowDressing.clear();
    m_supplier.clear();
    m_buyer.clear();
    m_isButtonDisabled = true;
    m_files.clear();
    Q_EMIT changed();
}

void AnalisaMutasiRekeningKomprehensifUploadMutationVm::forgetSession()
{
    m_bankStatementId.clear();
    Q_EMIT changed();
}

QCoro::Task<AnalisaMutasiRekeningKomprehensifUploadMutationVm::Answer>
AnalisaMutasiRekeningKomprehensifUploadMutationVm::uploadBerkasBankSa()
{
    // The form's popup and disabled button keep a second tap out; this guards the API.
    if (m_submitting)
        co_return Answer::error;
    m_submitting = true;
    const Answer answer = co_await doUpload();
    m_submitting = false;
    co_return answer;
}

QCoro::Task<AnalisaMutasiRekeningKomprehensifUploadMutationVm::Answer>
AnalisaMutasiRekeningKomprehensifUploadMutationVm::doUpload()
{
    // Every submission opens its own session: files sent again into the session of a
    // failed attempt would be analysed twice.
    forgetSession();

    QJsonArray fileNames;
    for (const UploadBerkasListData &row : m_files.rows())
        fileNames.append(row.fileName);
    const OrderedJsonObject started{{QStringLiteral("amrVersion"), kVersion},
                                    {QStringLiteral("numberOfFiles"), int(m_files.rows().size())},
                                    {QStringLiteral("fileList"), fileNames}};
    const QString startEvent = QStringLiteral("Unggah Analisa Mutasi Rekening (Komprehensif)");
    co_await MixpanelHelper::trackUserEvent(startEvent, started, kPageName);

    AppLocalStorage *store = co_await AppLocalStorage::instance();
    m_bizId = store->getBizId();
    m_userId = store->getUserId();
    const std::optional<QString> bankCode = store->getBankCode();

    // This upload asks for its pair by the app code, unlike the other bank-statement calls.
    CredentialRequest request(CredentialService::analisaMutasiRekening);
    request.askBy = CredentialRequest::AskBy::appCode;
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!credentials)
        co_return Answer::error;

    BankSaRepository repository;
    // The popup keeps the rows as they are while the files go out; each row's progress is
    // still found again by its id.
    const QList<UploadBerkasListData> rows = m_files.rows();
    for (const UploadBerkasListData &row : rows) {
        const QFileInfo info(row.filePath);
        if (!info.isFile() || !info.isReadable())
            co_return Answer::error;
        KomprehensifUploadFile file;
        file.filePath = row.filePath;
        file.bankStatementId = m_bankStatementId;
        file.sessionName = m_sessionName;
        file.userId = m_userId;
        file.bizId = m_bizId;
        file.bankCode = bankCode;
        file.password = row.password;
        const MultipartForm form = BankSaRepository::komprehensifUploadForm(file);
        QPointer<AnalisaMutasiRekeningKomprehensifUploadMutationVm> self(this);
        const QString rowId = row.id;
        const SendProgress onProgress = [self, rowId](qint64 sent, qint64 total) {
            if (!self)
                return;
            QList<UploadBerkasListData> &live = self->m_files.rows();
            for (qsizetype i = 0; i < live.size(); ++i) {
                if (live[i].id != rowId)
                    continue;
                const int percent = UploadBerkasList::progressPercent(sent, total);
                if (percent != live[i].progress) {
                    live[i].progress = percent;
                    Q_EMIT self->rowProgressChanged(int(i));
                }
                return;
            }
        };
        const ApiResult<BankStatementKomprehensifUploadResponse> reply =
            co_await repository.uploadDokumenKomprehensif(*credentials, form, onProgress);
        if (!reply.error.isEmpty())
            co_return Answer::error;
        if (!reply.value || !reply.value->data) {
            forgetSession();
            co_return Answer::failed;
        }
        // An accepted file whose reply names no session cannot be joined by the next one,
        // which would open a second session for the same submission: it fails instead.
        const std::optional<QString> &id = reply.value->data->analysisId; // the "bankStatementId"
        if (!id || id->isEmpty()) {
            forgetSession();
            co_return Answer::failed;
        }
        m_bankStatementId = *id;
        Q_EMIT changed();
    }

    const QString bankStatementId = m_bankStatementId;
    const std::optional<QString> windowDressing = m_windowDressing.trimmed();
    const std::optional<QString> supplier = m_supplier.trimmed();
    const std::optional<QString> buyer = m_buyer.trimmed();
    const ApiResult<BankStatementPublishResponse> processed =
        co_await repository.processDokumenKomprehensif(
            *credentials, bankStatementId, windowDressing, supplier, buyer);
    if (!processed.error.isEmpty())
        co_return Answer::error;
    if (!processed.value || !processed.value->payload)
        co_return Answer::failed;

    m_windowDressing.clear();
    m_supplier.clear();
    m_buyer.clear();
    Q_EMIT changed();

    QStringList paths;
    for (const UploadBerkasListData &row : rows)
        paths << row.filePath;
    const std::optional<int> pages = co_await PdfPageCounter::totalPageCountInTurns(paths, this);
    if (!pages)
        co_return Answer::failed;
    const OrderedJsonObject succeeded{{QStringLiteral("amrVersion"), kVersion},
                                      {QStringLiteral("numberOfSuccessFiles"), int(rows.size())},
                                      {QStringLiteral("totalPageCount"), *pages}};
    const QString successEvent = QStringLiteral("Success Unggah AMR (Komprehensif)");
    co_await MixpanelHelper::trackUserEvent(successEvent, succeeded, kPageName);

    reset();
    co_return Answer::succeeded;
}

/*
 * Keeps one picked spreadsheet and runs two coroutines: one sends the file for a bulk check, the
 * other fetches and saves the template. What differs between KTP and NPWP sits in a Service value,
 * so the flow is written once. A submission clears the last outcome, then needs a file, the stored
 * ids and the credentials in turn, and stops at the first one absent. It returns the new ids,
 * while the reasons for getting none stay in members for the page to read. The custom context flag
 * follows whether a file is held.
 */
#include "bulk_submission_vm.h"

#include "app/components/shared/file_downloader/file_downloader.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/toast_helper.h"
#include "data/api/client/public_file_storage_client.h"
#include "data/api/repository/id_verification_repository.h"
#include "data/api/repository/npwp_verification_repository.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/services/app_local_storage.h"
#include "system/services/service_credentials.h"
#include "system/state/context_manager.h"
#include "utils/picked_file_notifier.h"

#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcKtpBulk, "talvyn.ktp.bulk")

namespace {

// Nothing came back: whether the spreadsheet may have arrived all the same.
template<typename T>
BulkSubmissionVm::Sent noIds(const ApiResult<T> &reply)
{
    BulkSubmissionVm::Sent sent;
    sent.mayHaveArrived = !reply.value && reply.failure.mayHaveArrived;
    // The kind is filled in below when it is empty, because a failure of kind none tells the page
    // that nothing left the machine.
    sent.failure = reply.failure;
    // A success that brought no ids was sent and answered all the same.
    if (!sent.failure.failed())
        sent.failure.kind = ApiFailure::Kind::unreadable;
    return sent;
}

// The arguments come by value so that the coroutine's frame owns them; a reference could dangle
// once the caller moves on during the wait.
QCoro::Task<BulkSubmissionVm::Sent>
submitKtp(ServiceCredentials credentials, QString bizId, QString path, QString userId)
{
    IdVerificationRepository repository;
    const ApiResult<IdVerificationBulkVerifyResponse> reply =
        co_await repository.verifyBulkKtp(credentials, bizId, path, userId);
    // The decoding error is just logged; the tests below decide what the caller gets.
    if (!reply.error.isEmpty())
        qCWarning(lcKtpBulk) << "the bulk check reply did not decode:" << reply.error;
    // Each optional is tested before the next is read through it, and an empty list counts as no
    // ids.
    if (!reply.value || !reply.value->payload || !reply.value->payload->verificationIds ||
        reply.value->payload->verificationIds->isEmpty()) {
        const BulkSubmissionVm::Sent none = noIds(reply);
        co_return none;
    }
    BulkSubmissionVm::Sent sent;
    sent.ids = *reply.value->payload->verificationIds;
    co_return sent;
}

QCoro::Task<BulkSubmissionVm::Sent>
submitNpwp(ServiceCredentials credentials, QString bizId, QString path, QString userId)
{
    NpwpVerificationRepository repository;
    const ApiResult<NpwpBulkSubmitResponse> reply =
        co_await repository.submitBulkVerification(credentials, bizId, path, userId);
    if (!reply.error.isEmpty())
        qCWarning(lcKtpBulk) << "the bulk check reply did not decode:" << reply.error;
    // The id list is not optional in this reply, so there is one test fewer than for KTP.
    if (!reply.value || !reply.value->payload || reply.value->payload->verificationIds.isEmpty()) {
        const BulkSubmissionVm::Sent none = noIds(reply);
        co_return none;
    }
    BulkSubmissionVm::Sent sent;
    sent.ids = reply.value->payload->verificationIds;
    co_return sent;
}

} // namespace

BulkSubmissionVm::Service BulkSubmissionVm::ktp()
{
    // The two names are string literals, which live as long as the program, so a Service can be
    // copied without owning them.
    return {CredentialService::verifikasiKtp,
            &submitKtp,
            "guides/template_verifikasi_ktp_massal.xlsx",
            "Template Verifikasi KTP Massal.xlsx"};
}

BulkSubmissionVm::Service BulkSubmissionVm::npwp()
{
    return {CredentialService::verifikasiNpwp,
            &submitNpwp,
            "guides/template_verifikasi_npwp_massal.xlsx",
            "Template Verifikasi NPWP Massal.xlsx"};
}

BulkSubmissionVm::BulkSubmissionVm(QObject *parent)
    : BulkSubmissionVm(ktp(), parent)
{}

BulkSubmissionVm::BulkSubmissionVm(Service service, QObject *parent)
    : QObject(parent)
    , m_service(service)
    , m_selectedFile(new PickedFileNotifier(std::nullopt, this))
{
    connect(
        m_selectedFile, &PickedFileNotifier::changed, this, &BulkSubmissionVm::handleFormChange);
    ContextManager::setCustomContext(false);
}

bool BulkSubmissionVm::isFilePicked() const
{
    return m_selectedFile->value().has_value();
}

void BulkSubmissionVm::handleFormChange()
{
    ContextManager::setCustomContext(isFilePicked());
    Q_EMIT changed();
}

void BulkSubmissionVm::reset()
{
    // The direct call below clears the flag and emits changed() whatever the notifier does, so
    // listeners may hear of one reset twice.
    m_selectedFile->setValue(std::nullopt);
    handleFormChange();
}

QCoro::Task<std::optional<QStringList>> BulkSubmissionVm::submitBulkFile()
{
    // This object may be destroyed while the coroutine waits, so self is tested after each wait
    // before a member is touched.
    QPointer<BulkSubmissionVm> self(this);
    // Cleared ahead of the early returns, so the page never reads an earlier attempt's outcome as
    // this one's.
    m_lastMayHaveArrived = false;
    m_lastFailure = ApiFailure();
    m_lastGoneFile.clear();
    // A copy, so a new pick made during the waits does not change which file is sent.
    const std::optional<PickedFile> file = m_selectedFile->value();
    if (!file || !file->path)
        co_return std::nullopt;
    Q_EMIT changed();
    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return std::nullopt;
    const std::optional<QString> bizId = store->getBizId();
    const std::optional<QString> userId = store->getUserId();
    if (!bizId || !userId)
        co_return std::nullopt;
    const CredentialRequest request(m_service.credentials);
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!self || !credentials)
        co_return std::nullopt;
    // Checked at the last moment: a file deleted since the pick is told as
    // such, not as a failed request (nothing would leave).
    if (file->isGone()) {
        // Stored before the file is cleared, so a listener told of that change already finds the
        // name.
        m_lastGoneFile = file->fileName;
        // To be picked again: the picker no longer offers what cannot be sent.
        m_selectedFile->setValue(std::nullopt);
        co_return std::nullopt;
    }
    const ServiceCredentials sent = *credentials;
    const QString path = *file->path;
    const QString biz = *bizId;
    const QString user = *userId;
    const Sent answer = co_await m_service.submit(sent, biz, path, user);
    if (!self)
        co_return std::nullopt;
    // Both are stored before changed() goes out, so listeners read this submission's outcome. The
    // picked file is left in place; reset() empties it.
    m_lastMayHaveArrived = answer.mayHaveArrived;
    m_lastFailure = answer.failure;
    Q_EMIT changed();
    const std::optional<QStringList> ids = answer.ids;
    co_return ids;
}

QCoro::Task<> BulkSubmissionVm::downloadTemplate(QPointer<QWidget> context)
{
    if (context)
        FullScreenLoading::show(context);
    const QString object = QString::fromLatin1(m_service.templateObject);
    const ApiReply reply = co_await PublicFileStorageClient::instance().getObject(object);
    // A 200 with the context alive is saved, and any other answer is reported. A 200 whose context
    // is gone does neither, which is why the second branch tests the reply again.
    if (reply.ok && reply.statusCode() == 200 && context) {
        const DownloadedBody bytes = reply.download();
        const QString fileName = QString::fromLatin1(m_service.templateFileName);
        const FileDownloader::Result saved = co_await FileDownloader::downloadFileFromBytes(
            context, bytes, fileName, FileDownloader::templateDialog());
        // The downloader logged the failed write; the user hears of it here.
        if (saved.outcome == FileDownloader::Outcome::failed && context)
            ToastHelper::show(context,
                              AppCopy::instance().tr(
                                  QStringLiteral("service_linked_management.download_failed")));
    } else if (!reply.ok || reply.statusCode() != 200) {
        const QString what = QStringLiteral("the template");
        co_await FileDownloader::reportFetchFailure(context, reply, what);
    }
    // Both branches come through here, the veil staying up while the file is saved. An early
    // return added above would leave it on screen.
    if (context)
        FullScreenLoading::hide(context);
}

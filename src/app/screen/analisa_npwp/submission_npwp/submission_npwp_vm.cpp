/*
 * Keeps the state of an NPWP check form, decides whether it can be submitted and sends the single
 * check. Edits of the text fields and of the picked file all run through handleFormChange(), which
 * updates the shared custom-context mark and then the validity flags; changed() tells listeners.
 * submitSingle() copies the input before its first wait, then gets the stored ids, the
 * credentials, the reply and the event record in that order, testing after each wait that the
 * object still exists. When it returns empty, the reason is left in the m_lastFailure members.
 */
#include "submission_npwp_vm.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/verification/bulk_submission_vm.h"
#include "app/components/shared/verification/ktp_event_recorder.h"
#include "data/api/repository/npwp_verification_repository.h"
#include "system/services/app_local_storage.h"
#include "system/services/service_credentials.h"
#include "system/state/context_manager.h"
#include "utils/picked_file_notifier.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcNpwpSubmit, "talvyn.npwp.submit")

AjukanVerifikasiNpwpVM::AjukanVerifikasiNpwpVM(QObject *parent)
    : QObject(parent)
    , m_nomorKtp(new TextEditingController(QString(), this))
    , m_nomorNpwp(new TextEditingController(QString(), this))
    , m_namaLengkap(new TextEditingController(QString(), this))
    , m_bulk(new BulkSubmissionVm(BulkSubmissionVm::npwp(), this))
{
    for (TextEditingController *field : {m_nomorKtp, m_nomorNpwp, m_namaLengkap})
        connect(field, &TextEditingController::changed, this, [this] { handleFormChange(); });
    connect(
        m_bulk->selectedFile(), &PickedFileNotifier::changed, this, [this] { handleFormChange(); });
    // The mark is static and outlives this object, so a form that starts empty has to clear it.
    ContextManager::setCustomContext(false);
}

void AjukanVerifikasiNpwpVM::setDocumentType(NpwpDocumentType type)
{
    // Choosing the current type again must stop here, because resetFields() would wipe what was
    // typed.
    if (type == m_documentType)
        return;
    m_documentType = type;
    resetFields();
}

void AjukanVerifikasiNpwpVM::setTipeVerifikasi(TipeVerifikasi tipe)
{
    if (tipe == m_tipe)
        return;
    m_tipe = tipe;
    resetFields();
}

void AjukanVerifikasiNpwpVM::resetFields()
{
    // One notification for the whole reset, not one per emptied field.
    m_resetting = true;
    // While m_resetting is set, handleFormChange() returns at once, so these clears neither move
    // the mark nor validate a half-emptied form.
    m_nomorKtp->clear();
    m_nomorNpwp->clear();
    m_namaLengkap->clear();
    m_bulk->reset();
    m_resetting = false;
    // Validation was held back during the reset, so both flags are set by hand. The signal goes
    // out even if they were already false, since the setters rely on it to announce the new type.
    m_isFormValid = false;
    m_isKolektifValid = false;
    ContextManager::setCustomContext(false);
    Q_EMIT changed();
}

bool AjukanVerifikasiNpwpVM::isFormDirty() const
{
    if (m_tipe == TipeVerifikasi::kolektif)
        return m_bulk->isFilePicked();
    return !m_nomorKtp->text().isEmpty() || !m_nomorNpwp->text().isEmpty() ||
           !m_namaLengkap->text().isEmpty();
}

void AjukanVerifikasiNpwpVM::handleFormChange()
{
    if (m_resetting)
        return;
    ContextManager::setCustomContext(isFormDirty());
    validateForm();
}

void AjukanVerifikasiNpwpVM::validateForm()
{
    // Bulk mode signals on every change, even when validity stays the same, so replacing one
    // picked file with another also reaches listeners.
    if (m_tipe == TipeVerifikasi::kolektif) {
        m_isFormValid = false;
        m_isKolektifValid = m_bulk->isFilePicked();
        Q_EMIT changed();
        return;
    }
    // The name is not trimmed: one blank counts as a name.
    const int ktpLength = int(m_nomorKtp->text().size());
    // Only the length is tested here, not the characters: 15 characters pass as a tax number but
    // fail as an identity-card number, while 16 pass as both.
    const int npwpLength = int(m_nomorNpwp->text().size());
    const bool numberOk = m_documentType == NpwpDocumentType::ktp
                              ? ktpLength == 16
                              : (npwpLength == 15 || npwpLength == 16);
    const bool valid = numberOk && !m_namaLengkap->text().isEmpty();
    // Signals only when validity flips: another letter in a filled name is silent, a 17th
    // character in the number is not.
    if (valid == m_isFormValid)
        return;
    m_isFormValid = valid;
    Q_EMIT changed();
}

QCoro::Task<std::optional<AjukanVerifikasiNpwpVM::Submitted>> AjukanVerifikasiNpwpVM::submitSingle()
{
    // The coroutine can outlive the view model, and the form can be edited while it waits. Input
    // is therefore copied now, and no member may be touched after a co_await until self has been
    // tested.
    QPointer<AjukanVerifikasiNpwpVM> self(this);
    const NpwpDocumentType type = m_documentType;
    const QString fullName = m_namaLengkap->text();
    const QString number = type == NpwpDocumentType::ktp ? m_nomorKtp->text() : m_nomorNpwp->text();
    // Cleared before the early returns below, so a check that was not sent does not report the
    // previous one's failure.
    m_lastFailureStatus = 0;
    m_lastMayHaveArrived = false;
    m_lastFailure = ApiFailure();
    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return std::nullopt;
    const std::optional<QString> bizId = store->getBizId();
    const std::optional<QString> userId = store->getUserId();
    if (!bizId || !userId) {
        qCWarning(lcNpwpSubmit, "no business or user id stored: the check was not sent");
        co_return std::nullopt;
    }
    const CredentialRequest request(CredentialService::verifikasiNpwp);
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!self)
        co_return std::nullopt;
    if (!credentials) {
        qCWarning(lcNpwpSubmit, "no app id or signature pair: the check was not sent");
        co_return std::nullopt;
    }

    NpwpVerificationRepository::SubmitBody body;
    body.verificationType =
        type == NpwpDocumentType::ktp ? QStringLiteral("NIK") : QStringLiteral("NPWP");
    body.bizId = *bizId;
    body.userId = *userId;
    body.inputNumber = number;
    body.fullName = fullName;
    NpwpVerificationRepository repository;
    const ServiceCredentials sent = *credentials;
    const NpwpVerificationRepository::SubmitReply answer =
        co_await repository.submitVerification(sent, body);
    const ApiResult<VerificationSubmitResponse> &reply = answer.result;
    if (!self)
        co_return std::nullopt;
    if (!reply.error.isEmpty())
        qCWarning(lcNpwpSubmit) << "the check reply did not decode:" << reply.error;
    if (!reply.value || !reply.value->payload) {
        // A 401 without a payload is kept as 401; a 200 without a payload gives 0, and the failure
        // kind then tells what happened.
        m_lastFailureStatus = answer.statusCode >= 300 ? answer.statusCode : 0;
        m_lastMayHaveArrived = !reply.value && reply.failure.mayHaveArrived;
        m_lastFailure = reply.failure;
        // Answered, but without the check: sent all the same.
        if (!m_lastFailure.failed())
            m_lastFailure.kind = ApiFailure::Kind::unreadable;
        qCWarning(lcNpwpSubmit) << "the check was not accepted, status" << answer.statusCode;
        co_return std::nullopt;
    }
    Submitted submitted{reply.value->payload->verificationId, fullName, type};

    // The check was accepted: the result is shown whatever becomes of the
    // event and the log entry.
    const AppLocalStorage *current = co_await AppLocalStorage::instance();
    // Empty here means the view model is gone, not that the check failed, so a caller must test
    // the object before reading the failure members.
    if (!self)
        co_return std::nullopt;
    OrderedJsonObject properties;
    properties.insert(QStringLiteral("Reference ID"), submitted.verificationId)
        .merge(KtpEventRecorder::userProperties(*current))
        .insert(QStringLiteral("Tanggal Submit"), KtpEventRecorder::localTimestamp())
        .insert(QStringLiteral("Jenis Nomor"),
                type == NpwpDocumentType::ktp ? QStringLiteral("KTP") : QStringLiteral("NPWP"));
    const QString event = QStringLiteral("Submit NPWP Verifikasi");
    const QString page = QStringLiteral("Halaman List Daftar Aktivitas Verifikasi NPWP");
    // The caller gets its result only after this wait ends; the outcome of the recording is not
    // looked at.
    co_await KtpEventRecorder::record(event, page, properties);
    if (!self)
        co_return std::nullopt;
    co_return submitted;
}

/*
 * Keeps the two picked photos and runs the network part of step one: OCR of the KTP photo, then a
 * face comparison if a selfie is held, then a tracking event. Each upload reads the stored ids,
 * obtains credentials, checks that the photos are still there and only then builds and sends its
 * form. These are coroutines, so the object may be destroyed or a photo removed at any wait; a
 * QPointer and fresh checks after the waits guard the members. The OCR must come first, because
 * the comparison sends the id it returned.
 */
#include "submission_ktp_step_one_vm.h"

#include "app/components/shared/verification/ktp_event_recorder.h"
#include "data/api/repository/id_verification_repository.h"
#include "system/services/app_local_storage.h"
#include "system/state/context_manager.h"
#include "utils/picked_file_notifier.h"

#include <QPointer>

SubmissionKtpStepOneVm::SubmissionKtpStepOneVm(QObject *parent)
    : QObject(parent)
    , m_ktpFile(new PickedFileNotifier(std::nullopt, this))
    , m_selfieFile(new PickedFileNotifier(std::nullopt, this))
{
    connect(
        m_ktpFile, &PickedFileNotifier::changed, this, &SubmissionKtpStepOneVm::handleFormChange);
    connect(m_selfieFile,
            &PickedFileNotifier::changed,
            this,
            &SubmissionKtpStepOneVm::handleFormChange);
    // The unfinished-form flag is global state, so a new form starts by clearing what an earlier
    // one may have left.
    ContextManager::setCustomContext(false);
}

void SubmissionKtpStepOneVm::handleFormChange()
{
    ContextManager::setCustomContext(isFormDirty());
    validateForm();
}

bool SubmissionKtpStepOneVm::isFormDirty() const
{
    return m_ktpFile->value().has_value() || m_selfieFile->value().has_value();
}

// Only the KTP photo counts; a selfie alone makes the form dirty but not valid. The signal goes
// out on each call, even when the result is the same as before.
void SubmissionKtpStepOneVm::validateForm()
{
    m_isValid = m_ktpFile->value().has_value();
    Q_EMIT changed();
}

// The record of the last failure is not part of this; submitStepOne clears it when the next
// attempt starts.
void SubmissionKtpStepOneVm::reset()
{
    ContextManager::setCustomContext(false);
    m_ktpFile->setValue(std::nullopt);
    m_selfieFile->setValue(std::nullopt);
    m_verificationId.reset();
    m_nik.reset();
    m_name.reset();
    m_birthDate.reset();
    m_bizId.reset();
    m_userId.reset();
    m_isValid = false;
    Q_EMIT changed();
}

QCoro::Task<bool> SubmissionKtpStepOneVm::submitStepOne()
{
    QPointer<SubmissionKtpStepOneVm> self(this);
    // Cleared before anything can fail, so both accessors describe this attempt and not the one
    // before.
    m_goneFile = nullptr;
    m_lastFailure = ApiFailure();
    // The object can be destroyed during the wait, so self is tested before any member is read
    // again. The same pattern follows each wait after which members are used.
    if (!co_await uploadKtpGetOcr() || !self)
        co_return false;
    // Read after the OCR has answered, so a selfie removed meanwhile is skipped. The value is kept
    // for the event, which must report what was sent even if the selfie is removed later.
    const bool selfieSent = m_selfieFile->value().has_value();
    if (selfieSent) {
        if (!co_await uploadSelfie() || !self)
            co_return false;
    }
    const QString verificationId = m_verificationId.value_or(QString());
    co_await trackSuccessStep1(selfieSent, verificationId);
    co_return true;
}

// Stores both ids in members that the uploads dereference without a test, so they may be used only
// after this has returned true.
QCoro::Task<bool> SubmissionKtpStepOneVm::readIds()
{
    QPointer<SubmissionKtpStepOneVm> self(this);
    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return false;
    m_bizId = store->getBizId();
    m_userId = store->getUserId();
    co_return m_bizId.has_value() && m_userId.has_value();
}

// The notifier must hold a file, as its value is dereferenced unchecked; both uploads test that
// beforehand. A missing path is passed on as an empty string, and the content type is worked out
// from the file name.
void SubmissionKtpStepOneVm::addImage(MultipartForm &form,
                                      const QString &field,
                                      const PickedFileNotifier &file)
{
    const PickedFile &picked = *file.value();
    form.addFile(field,
                 picked.path.value_or(QString()),
                 picked.fileName,
                 IdVerificationRepository::imageContentType(picked.fileName));
}

// The KTP photo is looked at first, so it is the one noted when both are gone. Both uploads use
// this check, so a vanished selfie already stops the OCR request.
bool SubmissionKtpStepOneVm::noteGoneFile()
{
    for (PickedFileNotifier *file : {m_ktpFile, m_selfieFile}) {
        if (file->value() && file->value()->isGone()) {
            m_goneFile = file;
            return true;
        }
    }
    return false;
}

QCoro::Task<bool> SubmissionKtpStepOneVm::uploadKtpGetOcr()
{
    QPointer<SubmissionKtpStepOneVm> self(this);
    if (!m_ktpFile->value() || !co_await readIds() || !self)
        co_return false;
    const CredentialRequest request(CredentialService::verifikasiKtp);
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    // The photo may have been removed while the credentials were fetched.
    if (!self || !credentials || !m_ktpFile->value())
        co_return false;
    // Checked at the last moment: a photo deleted since the pick is told as
    // such, and nothing is sent.
    if (noteGoneFile())
        co_return false;
    MultipartForm form;
    form.addText(QStringLiteral("userId"), *m_userId).addText(QStringLiteral("bizId"), *m_bizId);
    addImage(form, QStringLiteral("ktpImage"), *m_ktpFile);
    IdVerificationRepository repository;
    const ServiceCredentials sent = *credentials;
    const ApiResult<OcrKtpResponse> reply = co_await repository.ocrKtp(sent, form);
    if (!self)
        co_return false;
    // Stored before the reply is tested, so the caller can read the reason after a false result.
    // The fields below change only on success; a failed OCR leaves the earlier ones in place.
    m_lastFailure = reply.failure;
    if (!reply.value)
        co_return false;
    m_verificationId = reply.value->id;
    m_nik = reply.value->nik;
    m_name = reply.value->name;
    m_birthDate = reply.value->birthDate;
    co_return true;
}

QCoro::Task<bool> SubmissionKtpStepOneVm::uploadSelfie()
{
    QPointer<SubmissionKtpStepOneVm> self(this);
    // The KTP photo is needed here too, since the comparison sends both pictures in one form.
    if (!m_selfieFile->value() || !m_ktpFile->value() || !co_await readIds() || !self)
        co_return false;
    const CredentialRequest request(CredentialService::verifikasiKtp);
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!self || !credentials || !m_selfieFile->value() || !m_ktpFile->value())
        co_return false;
    if (noteGoneFile())
        co_return false;
    MultipartForm form;
    form.addText(QStringLiteral("userId"), *m_userId).addText(QStringLiteral("bizId"), *m_bizId);
    addImage(form, QStringLiteral("ktpImage"), *m_ktpFile);
    addImage(form, QStringLiteral("selfieImage"), *m_selfieFile);
    form.addText(QStringLiteral("verificationId"), m_verificationId.value_or(QString()));
    IdVerificationRepository repository;
    const ServiceCredentials sent = *credentials;
    const ApiResult<FaceCompareResponse> reply = co_await repository.faceCompare(sent, form);
    if (!self)
        co_return false;
    m_lastFailure = reply.failure;
    co_return reply.value &&reply.value->payload;
}

// Takes the id by value, so the coroutine has its own copy across the waits. It touches no members
// and can therefore finish after the view model is gone. The selfie property is 1 when one was
// sent and 2 when not.
QCoro::Task<> SubmissionKtpStepOneVm::trackSuccessStep1(bool selfieSent, QString verificationId)
{
    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    OrderedJsonObject properties;
    properties.insert(QStringLiteral("Reference ID"), verificationId)
        .insert(QStringLiteral("Unggah File Swafoto"), selfieSent ? 1 : 2)
        .merge(KtpEventRecorder::userProperties(*store))
        .insert(QStringLiteral("Tanggal Submit"), KtpEventRecorder::localTimestamp());
    const QString event = QStringLiteral("Success Step 1 KTP Verifikasi");
    const QString page = QStringLiteral("Halaman List Daftar Aktivitas Verifikasi KTP");
    co_await KtpEventRecorder::record(event, page, properties);
}

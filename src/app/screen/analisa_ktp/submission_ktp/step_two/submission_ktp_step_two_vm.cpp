/*
 * Holds the reviewed KTP data and sends it for verification. populateData fills the fields from
 * step one, edits reach handleFormChange once the screen has called addListeners, and the button
 * state follows from a delayed call to the validator the screen supplied. submitVerification
 * records an event, parses the date, reads the stored ids, obtains credentials and sends the
 * request, giving up at the first step that fails. Each exit returns an Outcome, so the caller
 * learns the result from that and not from a signal.
 */
#include "submission_ktp_step_two_vm.h"

#include "app/components/shared/datepicker/indonesian_dates.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/verification/ktp_event_recorder.h"
#include "data/api/repository/id_verification_repository.h"
#include "system/services/app_local_storage.h"
#include "system/state/context_manager.h"
#include "utils/app_timer.h"
#include "utils/picked_file_notifier.h"

#include <QDate>
#include <QPointer>

namespace {

// Used in both directions: to read the OCR's date and to write the one that is sent. 5 March 1990
// is "05-03-1990", day first.
const QString kWireDate = QStringLiteral("dd-MM-yyyy");

} // namespace

SubmissionKtpStepTwoVm::SubmissionKtpStepTwoVm(QObject *parent)
    : QObject(parent)
    , m_nik(new TextEditingController(QString(), this))
    , m_name(new TextEditingController(QString(), this))
    , m_dob(new TextEditingController(QString(), this))
    , m_ktpFile(new PickedFileNotifier(std::nullopt, this))
    , m_selfieFile(new PickedFileNotifier(std::nullopt, this))
{}

SubmissionKtpStepTwoVm::~SubmissionKtpStepTwoVm()
{
    removeListeners();
}

// Emits only on a real change, so repeated checks with the same verdict do not make listeners
// redraw.
void SubmissionKtpStepTwoVm::setButtonEnabled(bool enabled)
{
    if (enabled == m_isButtonEnabled)
        return;
    m_isButtonEnabled = enabled;
    Q_EMIT changed();
}

// An empty function removes the validator; later checks then leave the button state alone.
void SubmissionKtpStepTwoVm::setFormValidator(std::function<std::optional<bool>()> validator)
{
    m_validator = std::move(validator);
}

// The guard makes repeated calls harmless: a second set of connections would run the handler twice
// for each change.
void SubmissionKtpStepTwoVm::addListeners()
{
    if (m_listening)
        return;
    m_listening = true;
    for (TextEditingController *controller : {m_nik, m_name, m_dob})
        connect(controller,
                &TextEditingController::changed,
                this,
                &SubmissionKtpStepTwoVm::handleFormChange);
}

void SubmissionKtpStepTwoVm::removeListeners()
{
    if (!m_listening)
        return;
    m_listening = false;
    for (TextEditingController *controller : {m_nik, m_name, m_dob})
        disconnect(controller,
                   &TextEditingController::changed,
                   this,
                   &SubmissionKtpStepTwoVm::handleFormChange);
}

void SubmissionKtpStepTwoVm::handleFormChange()
{
    ContextManager::setCustomContext(isFormDirty());
    updateButtonState();
}

// Looks at the three text fields only; the photos do not count as unfinished input in this step.
bool SubmissionKtpStepTwoVm::isFormDirty() const
{
    return !m_nik->text().isEmpty() || !m_name->text().isEmpty() || !m_dob->text().isEmpty();
}

// The validator is looked up when the timer fires, not when the check is requested, so one removed
// in between is not called. Without a verdict the button keeps its state.
void SubmissionKtpStepTwoVm::updateButtonState()
{
    AppTimer::singleShot(kValidationDelayMs, this, [this] {
        if (!m_validator)
            return;
        if (const std::optional<bool> valid = m_validator())
            setButtonEnabled(*valid);
    });
}

void SubmissionKtpStepTwoVm::populateData(std::optional<PickedFile> ktp,
                                          std::optional<PickedFile> selfie,
                                          const QString &name,
                                          const QString &nik,
                                          const QString &birthDate,
                                          const QString &verificationId)
{
    m_nik->setText(nik);
    m_name->setText(name);
    m_verificationId = verificationId;
    // Parsing is strict: "05-03-1990" is accepted and rewritten in the form's pattern, while
    // "1990/03/05" gives an invalid date and is shown as received.
    const QDate dob = QDate::fromString(birthDate, kWireDate);
    m_dob->setText(dob.isValid() ? IndonesianDates::format(dob, QStringLiteral("dd MMMM yyyy"))
                                 : birthDate);
    m_ktpFile->setValue(std::move(ktp));
    m_selfieFile->setValue(std::move(selfie));
    updateButtonState();
    // Announces the new data as a whole, including the verification id, which has no notifier of
    // its own.
    Q_EMIT changed();
}

// Clears the data but keeps the validator and the listeners, so the screen stays connected. The
// button flag is set directly, because setButtonEnabled would emit once more before the signal at
// the end.
void SubmissionKtpStepTwoVm::reset()
{
    ContextManager::setCustomContext(false);
    m_nik->clear();
    m_name->clear();
    m_dob->clear();
    m_verificationId.reset();
    m_ktpFile->setValue(std::nullopt);
    m_selfieFile->setValue(std::nullopt);
    m_isButtonEnabled = false;
    Q_EMIT changed();
}

QCoro::Task<SubmissionKtpStepTwoVm::Outcome> SubmissionKtpStepTwoVm::submitVerification()
{
    QPointer<SubmissionKtpStepTwoVm> self(this);
    // Copied before the first wait, so the event and the request carry the same id even if the
    // member changes meanwhile. The event is recorded before any check, so attempts that stop
    // further down are counted too.
    const QString sentId = m_verificationId.value_or(QString());
    co_await trackSubmitKtpVerification(sentId);
    if (!self)
        co_return Outcome{};

    // A date the OCR gave in another form was shown as received; it cannot be
    // sent until the user picks a date.
    const std::optional<QDate> dob = IndonesianDates::parseDayMonthYear(m_dob->text());
    // Has its own kind, so the caller can tell a date the user must correct from the other early
    // exits, which return a default Outcome.
    if (!dob) {
        Outcome unreadable;
        unreadable.kind = Outcome::Kind::unreadableDate;
        co_return unreadable;
    }
    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (!self)
        co_return Outcome{};
    const std::optional<QString> bizId = store->getBizId();
    const std::optional<QString> userId = store->getUserId();
    // A missing id ends the attempt before credentials are requested. m_verificationId is tested
    // here because sentId turns a missing one into an empty string.
    if (!bizId || !userId || !m_verificationId)
        co_return Outcome{};
    const CredentialRequest request(CredentialService::verifikasiKtp);
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!self || !credentials)
        co_return Outcome{};

    IdVerificationRepository repository;
    const ServiceCredentials sent = *credentials;
    const QString dobText = dob->toString(kWireDate);
    const QString name = m_name->text();
    const QString nik = m_nik->text();
    // The arguments are locals, which live in the coroutine until the reply arrives. No member is
    // used after this wait, so self needs no further test.
    const ApiResult<IdVerificationVerifyResponse> reply =
        co_await repository.verify(sent, *bizId, dobText, name, nik, *userId, sentId);
    Outcome outcome;
    // A reply counts as verified only with a payload and a non-empty id in it; an answer lacking
    // either takes the failure branch.
    if (reply.value && reply.value->payload && reply.value->payload->id &&
        !reply.value->payload->id->isEmpty()) {
        outcome.kind = Outcome::Kind::verified;
        outcome.verificationId = *reply.value->payload->id;
    } else {
        // Taken from the failure only when no reply could be read. A reply that was read but has
        // no id gives false here and, if no failure was recorded, the kind unreadable.
        outcome.mayHaveArrived = !reply.value && reply.failure.mayHaveArrived;
        outcome.failure = reply.failure;
        // A success without the check's id was answered all the same.
        if (!outcome.failure.failed())
            outcome.failure.kind = ApiFailure::Kind::unreadable;
    }
    co_return outcome;
}

// Like the step one event, it works on its own copy of the id and on no members, so it can finish
// after the view model is destroyed.
QCoro::Task<> SubmissionKtpStepTwoVm::trackSubmitKtpVerification(QString verificationId)
{
    const AppLocalStorage *store = co_await AppLocalStorage::instance();
    OrderedJsonObject properties;
    properties.insert(QStringLiteral("Reference ID"), verificationId)
        .merge(KtpEventRecorder::userProperties(*store))
        .insert(QStringLiteral("Tanggal Submit"), KtpEventRecorder::localTimestamp());
    const QString event = QStringLiteral("Submit KTP Verifikasi");
    const QString page = QStringLiteral("Form Verifikasi KTP Step 2");
    co_await KtpEventRecorder::record(event, page, properties);
}

/*
 * Holds the entries of a co-lending request for two applicant types and sends the form of the
 * chosen one. The text controllers, the position and the applicant type are the shared state:
 * reset() empties them, hasInput() inspects them and submit() turns them into a JSON body.
 * submit() then obtains credentials, calls the repository method for that type and maps the reply
 * to a SubmissionOutcome. A ColendingTwin supplies the texts and codes in which the two loan kinds
 * differ.
 */
#include "colending_vm.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input_currency.h"
#include "app/components/shared/load_failure.h"
#include "data/api/repository/co_landing_repository.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/services/mixpanel_helper.h"
#include "system/services/service_credentials.h"
#include "utils/optional_text_notifier.h"

// clang-format off
const ColendingTwin &ColendingTwin::denganJaminan()
{
    // Filled by position, so the order must follow the fields of ColendingTwin; all seven are
    // strings, and a swapped pair would still compile. The static lives until the program ends,
    // which lets each view model keep a plain reference to it.
    static const ColendingTwin twin{
        QStringLiteral("colending.title"), QStringLiteral("colending_dengan_jaminan"),
        QStringLiteral("CLB"), QStringLiteral("Dengan Jaminan"),
        QStringLiteral("Submit Co-Lending Dengan Jaminan - Individu"),
        QStringLiteral("Submit Co-Lending Dengan Jaminan - Badan Usaha"),
        QStringLiteral("Form Pengajuan Co-Lending Dengan Jaminan")};
    return twin;
}

const ColendingTwin &ColendingTwin::tanpaJaminan()
{
    static const ColendingTwin twin{
        QStringLiteral("colending.title_unsecured"), QStringLiteral("colending_tanpa_jaminan"),
        QStringLiteral("UC"), QStringLiteral("Tanpa Jaminan"),
        QStringLiteral("Submit Co-Lending Tanpa Jaminan - Individu"),
        QStringLiteral("Submit Co-Lending Tanpa Jaminan - Badan Usaha"),
        QStringLiteral("Form Pengajuan Co-Lending Tanpa Jaminan")};
    return twin;
}
// clang-format on

CoLendingVM::CoLendingVM(const ColendingTwin &twin, QObject *parent)
    : PartnerFormVm(parent)
    , m_twin(twin)
    , m_namaLengkap(new TextEditingController(QString(), this))
    , m_email(new TextEditingController(QString(), this))
    , m_nomorPonsel(new TextEditingController(QString(), this))
    , m_namaPerusahaan(new TextEditingController(QString(), this))
    , m_namaPic(new TextEditingController(QString(), this))
    , m_jabatanPic(new OptionalTextNotifier(std::nullopt, this))
    , m_emailPic(new TextEditingController(QString(), this))
    , m_nomorPonselPic(new TextEditingController(QString(), this))
    , m_nilaiIndividu(new TextEditingController(QString(), this))
    , m_nilaiBisnisUnit(new TextEditingController(QString(), this))
    , m_tipePemohon(new OptionalTextNotifier(individuText(), this))
{}

// This text is both the label and the stored applicant type: isIndividu() compares against it, so
// a type passed to setTipePemohon() has to come from the same lookup.
QString CoLendingVM::individuText()
{
    return AppCopy::instance().tr(QStringLiteral("colending.radio_individu"));
}

QString CoLendingVM::badanUsahaText()
{
    return AppCopy::instance().tr(QStringLiteral("colending.radio_badan_usaha"));
}

// Name and value are the same translated text because the type is recognised by that text and not
// by a separate code.
OptionList CoLendingVM::getPeriodePembayaran()
{
    const QString individu = individuText();
    const QString badanUsaha = badanUsahaText();
    return {{{QStringLiteral("name"), individu}, {QStringLiteral("value"), individu}},
            {{QStringLiteral("name"), badanUsaha}, {QStringLiteral("value"), badanUsaha}}};
}

// Unlike the applicant types, these positions are fixed texts that do not go through AppCopy.
OptionList CoLendingVM::positionOptions()
{
    OptionList options;
    for (const char *position :
         {"Direktur Utama", "Direktur", "Pemilik", "Ketua Pengurus", "Lainnya"}) {
        const QString text = QString::fromUtf8(position);
        options.append({{QStringLiteral("name"), text}, {QStringLiteral("value"), text}});
    }
    return options;
}

// Any other value, an empty one included, counts as a business unit, and submit() then reads that
// form.
bool CoLendingVM::isIndividu() const
{
    return m_tipePemohon->value() == individuText();
}

void CoLendingVM::setTipePemohon(const QString &type)
{
    m_tipePemohon->setValue(type);
    Q_EMIT changed();
}

// A new text field has to be added here too, or reset() would leave its text and hasInput() would
// overlook it. The position is kept in another type of object, so both methods treat it
// separately.
QList<TextEditingController *> CoLendingVM::textFields() const
{
    return {m_namaLengkap,
            m_email,
            m_nomorPonsel,
            m_namaPerusahaan,
            m_namaPic,
            m_emailPic,
            m_nomorPonselPic,
            m_nilaiIndividu,
            m_nilaiBisnisUnit};
}

void CoLendingVM::reset()
{
    for (TextEditingController *controller : textFields())
        controller->clear();
    m_tipePemohon->setValue(individuText());
    m_jabatanPic->setValue(std::nullopt);
    m_isButtonDisabled = true;
    m_individuData = OrderedJsonObject();
    m_bisnisUnitData = OrderedJsonObject();
    // Emitted last, so that a listener reading the view model finds both forms and the saved
    // bodies already emptied.
    Q_EMIT changed();
}

// Looks at both forms, whichever is showing: a contact name typed for a business unit still counts
// after switching to the individual type. The text is not trimmed, so a single space is input as
// well.
bool CoLendingVM::hasInput() const
{
    for (const TextEditingController *controller : textFields()) {
        if (!controller->text().isEmpty())
            return true;
    }
    return m_jabatanPic->value().has_value();
}

// After the first co_await only locals are used, never members; any later change has to keep to
// this, since the view model may be gone by then.
QCoro::Task<SubmissionOutcome> CoLendingVM::submit()
{
    // Everything the request needs is read before the first suspension: the
    // page may close while it runs.
    SubmissionOutcome outcome;
    // Read once, so switching the type during the request cannot pair one form's body with the
    // other form's call.
    const bool individu = isIndividu();
    const ColendingTwin twin = m_twin;
    OrderedJsonObject properties;
    properties.insert(QStringLiteral("coLendingType"), twin.coLendingType);
    QString amountText;
    OrderedJsonObject body;
    if (individu) {
        amountText = m_nilaiIndividu->text();
        body.insert(QStringLiteral("namaLengkap"), m_namaLengkap->text())
            .insert(QStringLiteral("email"), m_email->text())
            .insert(QStringLiteral("nomorPonsel"), m_nomorPonsel->text());
        properties.insert(QStringLiteral("borrowerType"), kBorrowerIndividu);
    } else {
        amountText = m_nilaiBisnisUnit->text();
        // A position that was not chosen goes out as an empty string; the key is still present.
        body.insert(QStringLiteral("namaPerusahaan"), m_namaPerusahaan->text())
            .insert(QStringLiteral("namaPic"), m_namaPic->text())
            .insert(QStringLiteral("jabatanPic"), m_jabatanPic->value().value_or(QString()))
            .insert(QStringLiteral("emailPic"), m_emailPic->text())
            .insert(QStringLiteral("nomorPonselPic"), m_nomorPonselPic->text());
        properties.insert(QStringLiteral("borrowerType"), kBorrowerBadanUsaha);
    }
    // The form refuses an amount that is no whole number; should one get here
    // anyway, nothing is sent rather than a wrong amount.
    const std::optional<qint64> amount = InputCurrency::amountOf(amountText);
    // Leaves before the body is saved and before credentials are requested, with the outcome just
    // as it was constructed.
    if (!amount)
        co_return outcome;
    // The amount travels as a JSON number, not as the typed text.
    body.insert(QStringLiteral("nilaiPengajuan"), QJsonValue(*amount))
        .insert(QStringLiteral("jenisPinjaman"), twin.jenisPinjaman);
    // Saved before anything is sent, so it holds the last attempt even if that fails; the other
    // type's body stays as it was.
    if (individu)
        m_individuData = body;
    else
        m_bisnisUnitData = body;

    // Co-lending never reuses a pair: each submission asks for a new one.
    CredentialRequest request(CredentialService::coLending);
    request.askBy = CredentialRequest::AskBy::appId;
    request.renew = CredentialRequest::Renew::always;
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!credentials) {
        outcome.kind = SubmissionOutcome::Kind::noCredentials;
        co_return outcome;
    }

    CoLandingRepository repository;
    const ServiceCredentials pair = *credentials;
    ApiResult<ColendingResponse> reply;
    if (individu)
        reply = co_await repository.submitIndividu(body, pair);
    else
        reply = co_await repository.submitBisnisUnit(body, pair);
    // No value means the call itself failed, and the failure decides the outcome. This check must
    // come before the next one, which dereferences the value to see whether an answer that did
    // arrive was a refusal.
    if (!reply.value) {
        outcome = SubmissionFeedback::ofFailure(reply.failure);
        co_return outcome;
    }
    if (!reply.value->success) {
        outcome.kind = SubmissionOutcome::Kind::refused;
        outcome.message = reply.value->message;
        co_return outcome;
    }
    outcome.kind = SubmissionOutcome::Kind::accepted;
    // Only an accepted request is tracked. An individual's secured request, for example, sends
    // "Submit Co-Lending Dengan Jaminan - Individu" with coLendingType "Dengan Jaminan" and
    // borrowerType "Individu".
    const QString eventName = individu ? twin.eventIndividu : twin.eventBisnisUnit;
    const QString pageName = twin.pageName;
    co_await MixpanelHelper::trackUserEvent(eventName, properties, pageName);
    co_return outcome;
}

/*
 * Holds what the user enters for a deposit and turns it into one request to the partner bank. The
 * controllers and notifiers carry the live input, while m_depositoData gathers it under string
 * keys: the bank name when it is chosen, the four texts when submit() starts. submit() then keeps
 * a fixed order: parse the amount, build the body, obtain credentials, send, and track the event
 * once the bank has accepted. A failure before the tracking ends the coroutine early with an
 * outcome for the page to show.
 */
#include "linkage_deposito_vm.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input_currency.h"
#include "app/components/shared/load_failure.h"
#include "data/api/repository/linkage_repository.h"
#include "system/services/mixpanel_helper.h"
#include "system/services/service_credentials.h"
#include "utils/optional_text_notifier.h"
#include "utils/picked_file_notifier.h"

LinkageDepositoVM::LinkageDepositoVM(QObject *parent)
    : PartnerFormVm(parent)
    , m_nominal(new TextEditingController(QString(), this))
    , m_detailPenggunaan(new TextEditingController(QString(), this))
    , m_namaRekening(new TextEditingController(QString(), this))
    , m_noRekening(new TextEditingController(QString(), this))
    , m_suratFile(new PickedFileNotifier(std::nullopt, this))
    , m_selectedBank(new OptionalTextNotifier(std::nullopt, this))
{}

void LinkageDepositoVM::setBankList(OptionList banks)
{
    m_bankList = std::move(banks);
    Q_EMIT changed();
}

void LinkageDepositoVM::setNamaBank(const QString &name)
{
    // The name goes to two places that must agree: submit() reads it from the map, while
    // hasInput() looks at the notifier.
    m_depositoData.insert(QStringLiteral("bank"), name);
    m_selectedBank->setValue(name);
    Q_EMIT changed();
}

void LinkageDepositoVM::reset()
{
    for (TextEditingController *controller :
         {m_nominal, m_detailPenggunaan, m_namaRekening, m_noRekening})
        controller->clear();
    m_suratFile->setValue(std::nullopt);
    m_selectedBank->setValue(std::nullopt);
    m_depositoData.clear();
    // Set directly rather than through disableButton(), which would emit changed() a second time
    // for the same reset.
    m_isButtonDisabled = true;
    Q_EMIT changed();
}

bool LinkageDepositoVM::hasInput() const
{
    for (const TextEditingController *controller :
         {m_nominal, m_detailPenggunaan, m_namaRekening, m_noRekening}) {
        if (!controller->text().isEmpty())
            return true;
    }
    // A picked file counts as input even without a path, although submit() sends a letter only
    // when there is one.
    return m_suratFile->value().has_value() || m_selectedBank->value().has_value();
}

QCoro::Task<SubmissionOutcome> LinkageDepositoVM::submit()
{
    // Members are read before the first suspension only: the page may close
    // while the request runs.
    SubmissionOutcome outcome;

    const QString amountText = m_nominal->text();
    m_depositoData.insert(QStringLiteral("nilaiPengajuan"), amountText);
    m_depositoData.insert(QStringLiteral("detailPenggunaan"), m_detailPenggunaan->text());
    m_depositoData.insert(QStringLiteral("namaRekening"), m_namaRekening->text());
    m_depositoData.insert(QStringLiteral("noRekening"), m_noRekening->text());
    // The form refuses an amount that is no whole number; should one get here
    // anyway, nothing is sent rather than a wrong amount.
    const std::optional<qint64> amount = InputCurrency::amountOf(amountText);
    if (!amount)
        co_return outcome;
    // Replaces the text stored above under the same key with the parsed number. When parsing
    // fails, the map keeps the text and the outcome returned is the default one, failed.
    m_depositoData.insert(QStringLiteral("nilaiPengajuan"), *amount);

    LinkageDepositoBody body;
    body.nominal = *amount;
    body.detailPenggunaan = m_depositoData.value(QStringLiteral("detailPenggunaan")).toString();
    // With no bank chosen the key is absent and this gives an empty string, which the event below
    // reports as N/A.
    body.namaBank = m_depositoData.value(QStringLiteral("bank")).toString();
    body.namaRekeningBank = m_depositoData.value(QStringLiteral("namaRekening")).toString();
    body.noRekeningBank = m_depositoData.value(QStringLiteral("noRekening")).toString();
    std::optional<QString> letter;
    if (m_suratFile->value() && m_suratFile->value()->path)
        letter = *m_suratFile->value()->path;

    // The linkage pair is asked for once and then reused until sign-out.
    CredentialRequest request(CredentialService::linkage);
    request.askBy = CredentialRequest::AskBy::appId;
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!credentials) {
        outcome.kind = SubmissionOutcome::Kind::noCredentials;
        co_return outcome;
    }

    LinkageRepository repository;
    const ServiceCredentials pair = *credentials;
    const ApiResult<LinkageDepositoResponse> reply =
        co_await repository.submitDeposito(body, letter, pair);
    // Without a value there is no reply to read, and ofFailure() decides between may have arrived,
    // refused and failed. A reply that was read but says no success is a refusal with the bank's
    // own message.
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

    OrderedJsonObject properties;
    properties.insert(QStringLiteral("linkageType"), QStringLiteral("Deposito"));
    properties.insert(QStringLiteral("bankName"),
                      body.namaBank.isEmpty() ? QStringLiteral("N/A") : body.namaBank);
    const QString eventName = kEventName;
    const QString pageName = kPageName;
    // The page gets its outcome only after this wait, so its loading state lasts through the
    // tracking too.
    co_await MixpanelHelper::trackUserEvent(eventName, properties, pageName);
    co_return outcome;
}

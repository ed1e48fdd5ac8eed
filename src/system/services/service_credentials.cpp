/*
 * Supplies the app id, signature and token for a call to one service. obtain() looks up the
 * service's row of store accessors, reads the app id and the pair through it, and returns at once
 * when the stored pair will do. Otherwise a caller that shares its pair first waits for an ask
 * already running for the same service and, failing that, asks the backend and stores the answer
 * as the request says. The map of running asks is one for the process and has no lock, so calls
 * must come from one thread.
 */
#include "service_credentials.h"

#include "data/api/repository/auth_repository.h"
#include "system/services/app_local_storage.h"
#include "utils/signal_or_destroyed.h"

#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QScopeGuard>

Q_LOGGING_CATEGORY(lcCredentials, "talvyn.credentials")

namespace {

using Read = std::optional<QString> (AppLocalStorage::*)() const;
using Save = QCoro::Task<> (AppLocalStorage::*)(QString);

// Where the store keeps one service's pair.
struct PairSlots
{
    const char *appCode;
    Read signature;
    Read token;
    Save saveSignature;
    Save saveToken;
};

// The rows are statics, so the returned reference stays valid while obtain() is suspended. The
// switch has no default: a new enum value needs a row and a case here, and a value without a case
// runs into Q_UNREACHABLE, which is undefined behaviour.
const PairSlots &slotsOf(CredentialService service)
{
    using S = AppLocalStorage;
    // clang-format off
    static const PairSlots lbbpr{"LBBPR",
        &S::getLbbprSignature, &S::getLbbprToken, &S::saveLbbprSignature, &S::saveLbbprToken};
    static const PairSlots ktp{"VERIFIKASI_KTP",
        &S::getVerifikasiKtpSignature, &S::getVerifikasiKtpToken,
        &S::saveVerifikasiKtpSignature, &S::saveVerifikasiKtpToken};
    static const PairSlots npwp{"VERIFIKASI_NPWP",
        &S::getVerifikasiNpwpSignature, &S::getVerifikasiNpwpToken,
        &S::saveVerifikasiNpwpSignature, &S::saveVerifikasiNpwpToken};
    static const PairSlots pefindo{"ANALISA_SKOR_KREDIT_PEFINDO",
        &S::getAnalisaPefindoSignature, &S::getAnalisaPefindoToken,
        &S::saveAnalisaPefindoSignature, &S::saveAnalisaPefindoToken};
    static const PairSlots slik{"SLIK",
        &S::getAnalisaSlikSignature, &S::getAnalisaSlikToken,
        &S::saveAnalisaSlikSignature, &S::saveAnalisaSlikToken};
    static const PairSlots bankStatement{"ANALISA_MUTASI_REKENING",
        &S::getAnalisaMutasiRekeningSignature, &S::getAnalisaMutasiRekeningToken,
        &S::saveAnalisaMutasiRekeningSignature, &S::saveAnalisaMutasiRekeningToken};
    static const PairSlots linkage{"LINKAGE",
        &S::getLinkageSignature, &S::getLinkageToken, &S::saveLinkageSignature, &S::saveLinkageToken};
    static const PairSlots coLending{"CO_LENDING",
        &S::getCoLendingSignature, &S::getCoLendingToken,
        &S::saveCoLendingSignature, &S::saveColendingToken};
    // clang-format on
    switch (service) {
    case CredentialService::lbbpr:
        return lbbpr;
    case CredentialService::verifikasiKtp:
        return ktp;
    case CredentialService::verifikasiNpwp:
        return npwp;
    case CredentialService::analisaPefindo:
        return pefindo;
    case CredentialService::analisaSlik:
        return slik;
    case CredentialService::analisaMutasiRekening:
        return bankStatement;
    case CredentialService::linkage:
        return linkage;
    case CredentialService::coLending:
        return coLending;
    }
    Q_UNREACHABLE();
}

// Why a reply gave no pair, without quoting anything of it.
const char *missingPairReason(const ApiResult<AppSignatureGenerateReponse> &reply)
{
    // Tested from the outside in, since data exists only inside a decoded value. The last text
    // holds only because obtain() calls this after finding the pair incomplete.
    if (!reply.value)
        return reply.error.isEmpty() ? "no reply" : "a reply that does not decode";
    if (!reply.value->data)
        return "a reply without data";
    return "a reply without signature or token";
}

// The services whose kept pair is being asked for right now, each marked by an
// object that is deleted when the answer has been stored (or has failed). The
// backend honours only the pair it issued last, so two overlapping asks would
// leave the earlier caller, and the store, with a pair already refused.
QHash<int, QPointer<QObject>> &pairAsksInFlight()
{
    static QHash<int, QPointer<QObject>> asks;
    return asks;
}

} // namespace

QString appCodeOf(CredentialService service)
{
    return QString::fromLatin1(slotsOf(service).appCode);
}

HeaderList ServiceCredentials::headers() const
{
    return {{QStringLiteral("tc-x-signature"), signature},
            {QStringLiteral("tc-x-token"), token},
            {QStringLiteral("app-id"), appId}};
}

QCoro::Task<std::optional<ServiceCredentials>>
ServiceCredentialStep::obtain(CredentialRequest request)
{
    const PairSlots &slots = slotsOf(request.service);
    const QString appCode = QString::fromLatin1(slots.appCode);
    AppLocalStorage *store = co_await AppLocalStorage::instance();

    const std::optional<QString> storedAppId = store->getAppIdByCode(appCode);
    const bool byAppId = request.askBy == CredentialRequest::AskBy::appId;
    // Without the app id no call can name the app; asking by it is impossible.
    if (!storedAppId && (byAppId || !request.keepAppIdFromReply)) {
        qCWarning(lcCredentials, "no app id stored for %s: no service call", slots.appCode);
        co_return std::nullopt;
    }

    const std::optional<QString> signature = (store->*slots.signature)();
    const std::optional<QString> token = (store->*slots.token)();
    const bool renewAlways = request.renew == CredentialRequest::Renew::always;
    // Half a pair counts as none: a signature stored without its token leads to a new ask.
    if (signature && token && !renewAlways) {
        ServiceCredentials stored;
        stored.appId = storedAppId.value_or(QString());
        stored.signature = *signature;
        stored.token = *token;
        co_return stored;
    }

    // A caller that keeps the new pair waits for an ask already on its way and
    // takes what it stored; only when that ask failed does it ask itself.
    const bool sharesThePair = request.keepNewPair && !renewAlways;
    const int slot = static_cast<int>(request.service);
    if (sharesThePair) {
        // Say two default requests need SLIK (slot 4) with nothing stored: the first registers its
        // marker and is suspended in the request; the second finds the marker here, waits, and
        // returns the first one's pair without a request of its own. Nothing here renames the
        // marker, so its deletion is what ends the wait.
        if (const QPointer<QObject> asking = pairAsksInFlight().value(slot)) {
            co_await signalOrDestroyed(asking.data(), &QObject::objectNameChanged);
            // Read again, because the values above date from before the wait.
            const std::optional<QString> sharedSignature = (store->*slots.signature)();
            const std::optional<QString> sharedToken = (store->*slots.token)();
            const std::optional<QString> appIdNow = store->getAppIdByCode(appCode);
            // With keepAppIdFromReply the app id must be there as well: the ask waited for may not
            // have kept the one in its reply, and then this caller goes on to ask itself.
            if (sharedSignature && sharedToken && (appIdNow || !request.keepAppIdFromReply)) {
                ServiceCredentials shared;
                shared.appId = appIdNow.value_or(QString());
                shared.signature = *sharedSignature;
                shared.token = *sharedToken;
                co_return shared;
            }
        }
    }
    QObject *marker = nullptr;
    // The marker stays null, and the guard below idle, for a caller that does not share its pair
    // or when another ask is already registered.
    if (sharesThePair && !pairAsksInFlight().value(slot)) {
        marker = new QObject;
        pairAsksInFlight().insert(slot, marker);
    }
    // Runs on every way out from here. On success that is after both saves have been awaited, so a
    // waiter that wakes finds the pair in the store.
    const auto askEnded = qScopeGuard([marker, slot] {
        if (!marker)
            return;
        // Compared while the marker still lives, because deleting it nulls the QPointer. A caller
        // woken by the deletion finds the entry gone and can register its own ask.
        if (pairAsksInFlight().value(slot) == marker)
            pairAsksInFlight().remove(slot);
        delete marker;
    });

    std::optional<QString> askCode;
    std::optional<QString> askId;
    if (byAppId)
        askId = storedAppId;
    else
        askCode = appCode;
    AuthRepository repository;
    const ApiResult<AppSignatureGenerateReponse> reply =
        co_await repository.generateAppSignature(askCode, askId);
    // Stays empty both without a reply value and without data in it, so the one test below covers
    // these along with a missing signature or token.
    std::optional<AppSignatureGenerateReponse::Data> data;
    if (reply.value)
        data = reply.value->data;
    if (!data || !data->signature || !data->token) {
        qCWarning(lcCredentials,
                  "no signature and token for %s: %s",
                  slots.appCode,
                  missingPairReason(reply));
        co_return std::nullopt;
    }

    ServiceCredentials fresh;
    fresh.appId = storedAppId.value_or(QString());
    fresh.signature = *data->signature;
    fresh.token = *data->token;
    if (request.keepNewPair) {
        co_await (store->*slots.saveSignature)(fresh.signature);
        co_await (store->*slots.saveToken)(fresh.token);
    }
    // Does not depend on keepNewPair. When the reply has no id, the caller gets the stored one, or
    // an empty text if there was none.
    if (request.keepAppIdFromReply && data->appId) {
        store->saveAppIdByCode(appCode, *data->appId);
        fresh.appId = *data->appId;
    }
    co_return fresh;
}

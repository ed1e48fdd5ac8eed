#pragma once

#include "data/api/client/api_types.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The services whose backends check a per-service signature and token.
enum class CredentialService {
    lbbpr,                 // "LBBPR"
    verifikasiKtp,         // "VERIFIKASI_KTP"
    verifikasiNpwp,        // "VERIFIKASI_NPWP"
    analisaPefindo,        // "ANALISA_SKOR_KREDIT_PEFINDO"
    analisaSlik,           // "SLIK"
    analisaMutasiRekening, // "ANALISA_MUTASI_REKENING"
    linkage,               // "LINKAGE"
    coLending,             // "CO_LENDING"
};

// The app code of the service, under which sign-in stores its app id.
QString appCodeOf(CredentialService service);

// What a call to a service carries besides the bearer token, which the client adds.
struct ServiceCredentials
{
    QString appId;
    QString signature;
    QString token;

    // "tc-x-signature", "tc-x-token" and "app-id", in this order.
    HeaderList headers() const;
};

/*
 * How a caller wants its credentials. The defaults serve most screens: ask by
 * the service's app code, only when the stored pair is incomplete, and keep
 * the new pair until the sign-in state is cleared. The other callers:
 * - the bank-statement calls other than the Komprehensif upload, and the
 *   linkage and co-lending submissions, ask by the stored app id (askBy appId);
 * - the co-lending submissions ask for a new pair every time (renew always);
 * - the PDF statement of chosen tax-id checks uses a new pair for that one
 *   download only (keepNewPair false);
 * - the home dashboard's LBBPR step also keeps the app id of the reply under
 *   the app code (keepAppIdFromReply), and so needs no stored app id to ask
 *   by the code.
 */
struct CredentialRequest
{
    enum class AskBy { appCode, appId };
    enum class Renew { whenPairMissing, always };

    explicit CredentialRequest(CredentialService forService)
        : service(forService)
    {}

    CredentialService service;
    AskBy askBy = AskBy::appCode;
    Renew renew = Renew::whenPairMissing;
    bool keepNewPair = true;
    bool keepAppIdFromReply = false;
};

/*
 * The credential step that precedes every call to a service backend: the app
 * id stored for the service's app code, the stored signature and token of the
 * service, and, when the caller's rule asks for one, a new pair from
 * AuthRepository::generateAppSignature, kept in the protected store (the
 * signature first, then the token).
 *
 * Nothing comes back, and no service call may be made, when no app id is
 * stored (no request is sent then), when the request brought no reply, or when
 * the reply lacks the signature or the token; nothing is stored in those
 * cases. No secret reaches the log.
 */
namespace ServiceCredentialStep {

QCoro::Task<std::optional<ServiceCredentials>> obtain(CredentialRequest request);

} // namespace ServiceCredentialStep

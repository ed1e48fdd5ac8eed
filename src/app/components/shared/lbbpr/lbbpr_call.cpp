/*
 * Collects the bank code and then the service credentials for an LBBPR call, and gives nothing as
 * soon as either is lacking. The bank code comes first, so no credentials are obtained when it is
 * absent or empty.
 */
#include "lbbpr_call.h"

#include "system/services/app_local_storage.h"
#include "system/services/service_credentials.h"

QCoro::Task<std::optional<LbbprCallContext>> LbbprCall::prepare()
{
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    const std::optional<QString> bankCode = store->getBankCode();
    if (!bankCode || bankCode->isEmpty())
        co_return std::nullopt;
    const CredentialRequest request(CredentialService::lbbpr);
    const std::optional<ServiceCredentials> credentials =
        co_await ServiceCredentialStep::obtain(request);
    if (!credentials)
        co_return std::nullopt;
    LbbprCallContext context;
    context.bankCode = *bankCode;
    context.credentials = {credentials->appId, credentials->signature, credentials->token};
    co_return context;
}

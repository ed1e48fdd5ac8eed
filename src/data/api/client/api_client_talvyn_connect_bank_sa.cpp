/*
 * Creates the bank-statement client on first use and has its default headers keep the service
 * credentials from one call to the next.
 */
#include "api_client_talvyn_connect_bank_sa.h"

#include "system/config/app_environment.h"

ApiClientTalvynConnectBankSa &ApiClientTalvynConnectBankSa::instance()
{
    static auto *client = new ApiClientTalvynConnectBankSa;
    return *client;
}

ApiClientTalvynConnectBankSa::ApiClientTalvynConnectBankSa()
    : AnalysisApiClient(AppEnvironment::instance().talvynConnectBankSaBaseUrl(),
                        QStringLiteral("bank-sa"),
                        ServiceHeaders::CarriedOver)
{}

/*
 * Creates the shared client on the first instance() call, so AppEnvironment must be able to give
 * the base URL by then.
 */
#include "api_client_talvyn_connect_slik.h"

#include "system/config/app_environment.h"

ApiClientTalvynConnectSlik &ApiClientTalvynConnectSlik::instance()
{
    static auto *client = new ApiClientTalvynConnectSlik;
    return *client;
}

ApiClientTalvynConnectSlik::ApiClientTalvynConnectSlik()
    : AnalysisApiClient(AppEnvironment::instance().talvynConnectSlikBaseUrl(),
                        QStringLiteral("slik"))
{}

/*
 * Builds one analysis client on the first instance() call, reads its base URL from AppEnvironment
 * then, and keeps it until exit.
 */
#include "api_client_talvyn_connect_pefindo.h"

#include "system/config/app_environment.h"

ApiClientTalvynConnectPefindo &ApiClientTalvynConnectPefindo::instance()
{
    static auto *client = new ApiClientTalvynConnectPefindo;
    return *client;
}

ApiClientTalvynConnectPefindo::ApiClientTalvynConnectPefindo()
    : AnalysisApiClient(AppEnvironment::instance().talvynConnectPefindoBaseUrl(),
                        QStringLiteral("pefindo"))
{}

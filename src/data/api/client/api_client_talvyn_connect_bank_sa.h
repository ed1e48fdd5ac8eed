#pragma once

#include "data/api/client/analysis_api_client.h"

/*
 * The bank-statement analysis backend. Its service headers ("tc-x-signature",
 * "tc-x-token", "app-id") stay in the client's default headers once a call has
 * written them: the status and list reads call get() without headers and rely
 * on the credentials of the upload before them. They are forgotten when the
 * sign-in store is cleared.
 */
class ApiClientTalvynConnectBankSa : public AnalysisApiClient
{
public:
    static ApiClientTalvynConnectBankSa &instance();

private:
    ApiClientTalvynConnectBankSa();
};

#pragma once

#include "data/api/client/analysis_api_client.h"

// The SLIK credit-report analysis backend.
class ApiClientTalvynConnectSlik : public AnalysisApiClient
{
public:
    static ApiClientTalvynConnectSlik &instance();

private:
    ApiClientTalvynConnectSlik();
};

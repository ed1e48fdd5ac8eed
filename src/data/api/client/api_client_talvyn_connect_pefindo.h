/*
 * Gives AnalysisApiClient one shared object; the private constructor makes callers go through
 * instance().
 */
#pragma once

#include "data/api/client/analysis_api_client.h"

// The Pefindo credit-report analysis backend.
class ApiClientTalvynConnectPefindo : public AnalysisApiClient
{
public:
    static ApiClientTalvynConnectPefindo &instance();

private:
    ApiClientTalvynConnectPefindo();
};

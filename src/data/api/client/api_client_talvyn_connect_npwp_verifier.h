#pragma once

#include "data/api/client/verifier_api_client.h"

// The tax-id (NPWP) verification backend.
class ApiClientTalvynConnectNpwpVerifier : public VerifierApiClient
{
public:
    static ApiClientTalvynConnectNpwpVerifier &instance();

    // POST "/npwp-verification/verify": multipart when data is a form, JSON when it is a map.
    QCoro::Task<ApiReply> post(RequestBody data, HeaderList headers);

private:
    ApiClientTalvynConnectNpwpVerifier();
};

#pragma once

#include "data/api/client/verifier_api_client.h"

// The identity-card (KTP) verification backend.
class ApiClientTalvynConnectIdVerifier : public VerifierApiClient
{
public:
    static ApiClientTalvynConnectIdVerifier &instance();

    // Multipart when data is a form, JSON when it is a map.
    QCoro::Task<ApiReply> post(QString path, RequestBody data, HeaderList headers);

private:
    ApiClientTalvynConnectIdVerifier();
};

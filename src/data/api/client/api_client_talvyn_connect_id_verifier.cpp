/*
 * Hands identity checks to VerifierApiClient: the constructor supplies the base URL, log name and
 * summary path, and post passes its arguments on to postData unchanged.
 */
#include "api_client_talvyn_connect_id_verifier.h"

#include "system/config/app_environment.h"

ApiClientTalvynConnectIdVerifier &ApiClientTalvynConnectIdVerifier::instance()
{
    // Built on first use, so the base URL is read then.
    static auto *client = new ApiClientTalvynConnectIdVerifier;
    return *client;
}

ApiClientTalvynConnectIdVerifier::ApiClientTalvynConnectIdVerifier()
    : VerifierApiClient(AppEnvironment::instance().talvynConnectIdVerifierBaseUrl(),
                        QStringLiteral("id-verifier"),
                        QStringLiteral("/identity-verification/pdf-summary"))
{}

QCoro::Task<ApiReply>
ApiClientTalvynConnectIdVerifier::post(QString path, RequestBody data, HeaderList headers)
{
    co_return co_await postData(std::move(path), std::move(data), std::move(headers));
}

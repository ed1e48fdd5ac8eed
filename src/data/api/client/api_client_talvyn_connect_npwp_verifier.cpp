/*
 * Sends NPWP checks as a thin layer over VerifierApiClient. The constructor supplies the base URL,
 * log name and summary path, and post leaves the sending to postData.
 */
#include "api_client_talvyn_connect_npwp_verifier.h"

#include "system/config/app_environment.h"

ApiClientTalvynConnectNpwpVerifier &ApiClientTalvynConnectNpwpVerifier::instance()
{
    static auto *client = new ApiClientTalvynConnectNpwpVerifier;
    return *client;
}

ApiClientTalvynConnectNpwpVerifier::ApiClientTalvynConnectNpwpVerifier()
    : VerifierApiClient(AppEnvironment::instance().talvynConnectNpwpVerifierBaseUrl(),
                        QStringLiteral("npwp-verifier"),
                        QStringLiteral("/npwp-verification/pdf-summary"))
{}

QCoro::Task<ApiReply> ApiClientTalvynConnectNpwpVerifier::post(RequestBody data, HeaderList headers)
{
    // The path is fixed here, so callers choose only the body and headers.
    QString path = QStringLiteral("/npwp-verification/verify");
    co_return co_await postData(std::move(path), std::move(data), std::move(headers));
}

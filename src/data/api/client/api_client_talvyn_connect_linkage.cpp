/*
 * Posts submissions to the linkage backend and reads from it, in both cases with the stored token.
 * The type held in the body decides between multipart and JSON, so post needs no branch.
 */
#include "api_client_talvyn_connect_linkage.h"

#include "system/config/app_environment.h"

ApiClientTalvynConnectLinkage &ApiClientTalvynConnectLinkage::instance()
{
    static auto *client = new ApiClientTalvynConnectLinkage;
    return *client;
}

ApiClientTalvynConnectLinkage::ApiClientTalvynConnectLinkage()
    : ApiClient(AppEnvironment::instance().talvynConnectLinkageBaseUrl(), QStringLiteral("linkage"))
{}

QCoro::Task<ApiReply>
ApiClientTalvynConnectLinkage::post(QString path, RequestBody data, HeaderList headers)
{
    ApiCall call{"POST", std::move(path), {}, std::move(data), std::move(headers)};
    co_return co_await sendWithStoredBearer(std::move(call));
}

QCoro::Task<ApiReply> ApiClientTalvynConnectLinkage::get(QString path)
{
    // The empty braces mean no extra headers and no query.
    return getWithStoredBearer(std::move(path), {}, {});
}

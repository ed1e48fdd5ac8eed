/*
 * Sends JSON submissions to the co-lending backend through one shared client. Both post methods
 * build the same POST and differ only in the body type; sendWithStoredBearer then puts the stored
 * token ahead of the given headers.
 */
#include "api_client_talvyn_connect_co_lending.h"

#include "system/config/app_environment.h"

ApiClientTalvynConnectCoLending &ApiClientTalvynConnectCoLending::instance()
{
    static auto *client = new ApiClientTalvynConnectCoLending;
    return *client;
}

ApiClientTalvynConnectCoLending::ApiClientTalvynConnectCoLending()
    : ApiClient(AppEnvironment::instance().talvynConnectCoLendingBaseUrl(),
                QStringLiteral("co-lending"))
{}

QCoro::Task<ApiReply>
ApiClientTalvynConnectCoLending::post(QString path, QJsonObject data, HeaderList headers)
{
    ApiCall call{"POST", std::move(path), {}, std::move(data), std::move(headers)};
    co_return co_await sendWithStoredBearer(std::move(call));
}

QCoro::Task<ApiReply> ApiClientTalvynConnectCoLending::postOrdered(QString path,
                                                                   OrderedJsonObject data,
                                                                   HeaderList headers)
{
    // QJsonObject keeps its keys sorted, so a body whose key order matters has to stay an
    // OrderedJsonObject up to here.
    ApiCall call{"POST", std::move(path), {}, std::move(data), std::move(headers)};
    co_return co_await sendWithStoredBearer(std::move(call));
}

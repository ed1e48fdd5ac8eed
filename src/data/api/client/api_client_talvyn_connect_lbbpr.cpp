/*
 * Uploads, lists and downloads monthly reports through one shared client. An upload becomes a
 * multipart POST with an optional stop handle, while both reads go through getWithStoredBearer, so
 * every request starts from the stored token.
 */
#include "api_client_talvyn_connect_lbbpr.h"

#include "system/config/app_environment.h"

ApiClientTalvynConnectLbbpr &ApiClientTalvynConnectLbbpr::instance()
{
    static auto *client = new ApiClientTalvynConnectLbbpr;
    return *client;
}

ApiClientTalvynConnectLbbpr::ApiClientTalvynConnectLbbpr()
    : ApiClient(AppEnvironment::instance().talvynConnectLbbprBaseUrl(), QStringLiteral("lbbpr"))
{}

QCoro::Task<ApiReply> ApiClientTalvynConnectLbbpr::post(MultipartForm form, HeaderList headers)
{
    // An empty pointer leaves the call's stop null, the same state as a call that was never given
    // a way to stop.
    std::shared_ptr<RequestStop> none;
    return post(std::move(form), std::move(headers), none);
}

QCoro::Task<ApiReply> ApiClientTalvynConnectLbbpr::post(MultipartForm form,
                                                        HeaderList headers,
                                                        std::shared_ptr<RequestStop> stop)
{
    ApiCall call{"POST", QStringLiteral("/lbbpr/upload"), {}, std::move(form), std::move(headers)};
    call.stop = std::move(stop);
    co_return co_await sendWithStoredBearer(std::move(call));
}

QCoro::Task<ApiReply>
ApiClientTalvynConnectLbbpr::get(QString path, HeaderList headers, QueryList queryParameters)
{
    // Not a coroutine itself: it returns the base's task, which takes the arguments over by value.
    return getWithStoredBearer(std::move(path), std::move(headers), std::move(queryParameters));
}

QCoro::Task<ApiReply> ApiClientTalvynConnectLbbpr::getByte(HeaderList headers,
                                                           QueryList queryParameters)
{
    return getWithStoredBearer(
        QStringLiteral("/lbbpr/download"), std::move(headers), std::move(queryParameters), true);
}

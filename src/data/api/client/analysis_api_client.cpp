/*
 * Each call is packed up and handed to ApiClient, which puts the stored bearer ahead of the
 * caller's headers; an Authorization the caller passes itself therefore replaces it when the
 * headers are merged.
 */
#include "analysis_api_client.h"

QCoro::Task<ApiReply> AnalysisApiClient::post(QString path,
                                              HeaderList headers,
                                              RequestBody data,
                                              SendProgress onSendProgressUpdate,
                                              QueryList queryParameters)
{
    ApiCall call{"POST",
                 std::move(path),
                 std::move(queryParameters),
                 std::move(data),
                 std::move(headers),
                 std::move(onSendProgressUpdate)};
    co_return co_await sendWithStoredBearer(std::move(call));
}

QCoro::Task<ApiReply>
AnalysisApiClient::get(QString path, HeaderList headers, QueryList queryParameters)
{
    return getWithStoredBearer(std::move(path), std::move(headers), std::move(queryParameters));
}

QCoro::Task<ApiReply>
AnalysisApiClient::getByte(QString path, HeaderList headers, QueryList queryParameters)
{
    // The final true asks for the body as a file kept on disk; a 200 or 201 without a byte then
    // counts as a failure.
    return getWithStoredBearer(
        std::move(path), std::move(headers), std::move(queryParameters), true);
}

#pragma once

#include "data/api/client/api_client.h"

/*
 * The calls shared by the analysis backends (SLIK, bank statements, Pefindo):
 * uploads with send progress, text reads and byte downloads, each with the
 * stored bearer and the service credential headers the caller passes.
 */
class AnalysisApiClient : public ApiClient
{
public:
    // Multipart when data is a form, JSON when it is a map.
    QCoro::Task<ApiReply> post(QString path,
                               HeaderList headers,
                               RequestBody data = {},
                               SendProgress onSendProgressUpdate = {},
                               QueryList queryParameters = {});
    QCoro::Task<ApiReply>
    get(QString path, HeaderList headers = {}, QueryList queryParameters = {});
    QCoro::Task<ApiReply> getByte(QString path, HeaderList headers, QueryList queryParameters = {});

protected:
    using ApiClient::ApiClient;
};

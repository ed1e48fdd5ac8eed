#pragma once

#include "data/api/client/api_client.h"

// The monthly-report (LBBPR) backend: report uploads, lists and downloads.
class ApiClientTalvynConnectLbbpr : public ApiClient
{
public:
    static ApiClientTalvynConnectLbbpr &instance();

    // POST "/lbbpr/upload", multipart.
    QCoro::Task<ApiReply> post(MultipartForm form, HeaderList headers);
    QCoro::Task<ApiReply> get(QString path, HeaderList headers, QueryList queryParameters = {});
    // GET "/lbbpr/download", bytes.
    QCoro::Task<ApiReply> getByte(HeaderList headers, QueryList queryParameters = {});

private:
    ApiClientTalvynConnectLbbpr();
};

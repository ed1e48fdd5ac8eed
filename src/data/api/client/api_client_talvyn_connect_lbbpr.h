#pragma once

#include "data/api/client/api_client.h"

// The monthly-report (LBBPR) backend: report uploads, lists and downloads.
class ApiClientTalvynConnectLbbpr : public ApiClient
{
public:
    static ApiClientTalvynConnectLbbpr &instance();

    // POST "/lbbpr/upload", multipart; stop, when given, ends it under way.
    QCoro::Task<ApiReply> post(MultipartForm form, HeaderList headers);
    QCoro::Task<ApiReply>
    post(MultipartForm form, HeaderList headers, std::shared_ptr<RequestStop> stop);
    QCoro::Task<ApiReply> get(QString path, HeaderList headers, QueryList queryParameters = {});
    // GET "/lbbpr/download", bytes.
    QCoro::Task<ApiReply> getByte(HeaderList headers, QueryList queryParameters = {});

private:
    ApiClientTalvynConnectLbbpr();
};

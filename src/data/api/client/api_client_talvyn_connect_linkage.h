#pragma once

#include "data/api/client/api_client.h"

// The linkage backend: linkage credit and deposit submissions and their master data.
class ApiClientTalvynConnectLinkage : public ApiClient
{
public:
    static ApiClientTalvynConnectLinkage &instance();

    // Multipart when data is a form, JSON when it is a map.
    QCoro::Task<ApiReply> post(QString path, RequestBody data, HeaderList headers);
    // The stored bearer only.
    QCoro::Task<ApiReply> get(QString path);

private:
    ApiClientTalvynConnectLinkage();
};

#pragma once

#include "data/api/client/api_client.h"

/*
 * The product's public file storage (TALVYN_CONNECT_PUBLIC_STORAGE_URL): plain
 * objects such as the bulk-check spreadsheet templates, fetched with a plain
 * GET that carries no bearer and no service headers.
 */
class PublicFileStorageClient : public ApiClient
{
public:
    static PublicFileStorageClient &instance();

    // GET the object at the path under the storage's address, body as bytes.
    QCoro::Task<ApiReply> getObject(QString objectPath);

private:
    PublicFileStorageClient();
};

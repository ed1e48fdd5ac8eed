/*
 * Fetches public storage objects through the shared ApiClient send path, without a bearer or extra
 * headers; the one instance is made at the first call and never deleted.
 */
#include "public_file_storage_client.h"

#include "system/config/app_environment.h"

PublicFileStorageClient &PublicFileStorageClient::instance()
{
    static auto *client = new PublicFileStorageClient;
    return *client;
}

PublicFileStorageClient::PublicFileStorageClient()
    : ApiClient(AppEnvironment::instance().publicFileStorageUrl(), QStringLiteral("public-storage"))
{}

QCoro::Task<ApiReply> PublicFileStorageClient::getObject(QString objectPath)
{
    ApiCall call{"GET", std::move(objectPath), {}, {}, {}};
    call.bytesReply = true;
    co_return co_await send(std::move(call));
}

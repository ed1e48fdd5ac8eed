#include "expired_sign_in_handler.h"

#include "system/services/app_local_storage.h"
#include "system/services/session_expiry_navigator.h"

bool ExpiredSignInHandler::appliesTo(const QString &path, const ApiReply &reply)
{
    return !reply.ok && reply.statusCode() == 401 && !path.contains(QLatin1String("/login")) &&
           !path.contains(QLatin1String("/forwarder"));
}

QCoro::Task<> ExpiredSignInHandler::handle()
{
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (store) {
        co_await store->clearToken();
        co_await store->clearAppLocalStorage();
    }
    if (SessionExpiryNavigator *navigator = SessionExpiryNavigator::current())
        navigator->openLoginRoute();
}

#include "expired_sign_in_handler.h"

#include "system/services/app_local_storage.h"
#include "system/services/session_expiry_navigator.h"

#include <algorithm>
#include <iterator>

bool ExpiredSignInHandler::appliesTo(const QString &path, const ApiReply &reply)
{
    // These requests carry no sign-in: their 401 is their own answer (wrong password, wrong
    // reset code, a portal token refused), which the page that sent them tells.
    static const QLatin1String kOwnAnswers[] = {QLatin1String("/login"),
                                                QLatin1String("/forwarder"),
                                                QLatin1String("/forgot-password"),
                                                QLatin1String("/reset-password")};
    if (reply.ok || reply.statusCode() != 401)
        return false;
    return std::none_of(std::begin(kOwnAnswers), std::end(kOwnAnswers), [&](QLatin1String own) {
        return path.contains(own);
    });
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

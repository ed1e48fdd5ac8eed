/*
 * Forwards sign-in checks to a token manager obtained for each call, and login requests to the
 * navigator.
 */
#include "session_bridge.h"

#include "system/route/app_navigator.h"
#include "system/services/token_manager.h"

void SessionBridge::install()
{
    // Static because both receivers are given its address, which must stay valid.
    static SessionBridge bridge;
    AppNavigator::instance().setSessionValidator(&bridge);
    SessionExpiryNavigator::set(&bridge);
}

QCoro::Task<bool> SessionBridge::validateAccessToken()
{
    const std::unique_ptr<TokenManager> manager = co_await TokenManager::init();
    const bool valid = co_await manager->validateAccessToken();
    co_return valid;
}

void SessionBridge::openLoginRoute()
{
    AppNavigator::instance().openLoginRoute();
}

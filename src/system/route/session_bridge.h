#pragma once

#include "system/route/session_validator.h"
#include "system/services/session_expiry_navigator.h"

/*
 * Connects the navigator and the session: the navigator's sign-in check runs
 * the token manager, and an expired sign-in reported by the main backend opens
 * the login page through the navigator. Installed once by the start-up.
 */
class SessionBridge final : public SessionValidator, public SessionExpiryNavigator
{
public:
    // Installs one bridge for the whole run.
    static void install();

    QCoro::Task<bool> validateAccessToken() override;
    void openLoginRoute() override;
};

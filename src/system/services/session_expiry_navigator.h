#pragma once

/*
 * Opens the login page when the main backend says the sign-in has expired.
 * The application shell installs the navigator (it owns the router); until then
 * an expired sign-in only clears the store.
 *
 * A navigation already waiting on the sign-in check when this fires must yield
 * to the login page: the check answers false once the store holds no access
 * token (TokenManager::validateAccessToken reads the store again after its
 * refresh request), so the navigator never pushes its target over the login
 * page.
 */
class SessionExpiryNavigator
{
public:
    virtual ~SessionExpiryNavigator() = default;
    virtual void openLoginRoute() = 0;

    // The installed navigator (not owned); nullptr removes it.
    static void set(SessionExpiryNavigator *navigator);
    static SessionExpiryNavigator *current();
};

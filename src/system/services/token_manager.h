#pragma once

#include <QCoro/QCoroTask>

#include <memory>

class AppLocalStorage;

/*
 * Decides whether the stored sign-in is still good, and renews the tokens
 * shortly before the access token runs out (from 15 minutes before its expiry,
 * the grace point, up to the expiry). The navigator asks before every guarded
 * screen change, the splash screen and the top bar when they start, and the
 * service cards force a renewal before they open a service.
 *
 * Not a singleton: each user makes one through init() and drops it after use.
 * Renewals are shared: while one refresh request is in flight, every check or
 * forced renewal that needs one waits for it instead of sending its own. The
 * backend rotates refresh tokens, so a second request with the same refresh
 * token would be refused and sign the user out.
 */
class TokenManager
{
public:
    static QCoro::Task<std::unique_ptr<TokenManager>> init();

    // True when the user may go on as signed in. False when there is no valid
    // sign-in (the store is then cleared), when renewing or storing failed, or
    // when the sign-in was cleared while the check waited for its refresh (an
    // expired sign-in elsewhere opened the login page; that page must stay).
    QCoro::Task<bool> validateAccessToken();
    // Renews the tokens whatever their age and stores the sign-in fields and
    // each app's id. Failures are logged; the stored sign-in then stays as it
    // was. False when there is no sign-in left to go on with: the refresh was
    // refused (HTTP 401), which cleared the sign-in and opened the login page.
    QCoro::Task<bool> refreshToken();

private:
    explicit TokenManager(AppLocalStorage *storage);

    // The refresh request itself is made by the shared renewal, through its own
    // AuthRepository, so that it outlives a manager dropped while it waits.
    AppLocalStorage *m_storage;
};

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct ClientServiceResponse;

/*
 * The scripts that the portal web view runs inside a portal page. Every text
 * from outside (tokens, customer data, addresses, origins) enters a script as
 * an escaped string literal, and every write of sign-in data first checks the
 * document's origin, so a script that arrives late in another site's document
 * writes nothing.
 */
namespace PortalScripts {

// Sets a local-storage item; `value` is a JavaScript expression.
QString setLocalStorage(const QString &origin, const QString &key, const QString &valueExpression);
// Writes key=value;Path=/; Secure; SameSite=Strict into document.cookie.
QString setCookie(const QString &origin, const QString &key, const QString &valueExpression);
// The auto-login writes of a portal's sign-in record, in its stored order,
// then the two "isLoggedIn" writes. `callbackUrl` is the view's address.
QStringList
autoLogin(const ClientServiceResponse &record, const QString &origin, const QString &callbackUrl);
// window.postMessage({ eventMessage: name }, targetOrigin).
QString postEvent(const QString &eventMessage, const QString &targetOrigin);
QString hideNavbarCookie();
// Only in a document of `origin`: any other (a blank page before the portal's
// own, an error page) may not touch storage and would throw.
QString removeLocalStorage(const QString &origin, const QString &key);
QString dropdownFix();
QString requestHook();

} // namespace PortalScripts

/*
 * Removes three local-storage items of the P2P portal when the given address contains the portal's
 * base address, except on its /proyek-detail pages.
 */
#include "p2p_webview_service.h"

#include "app/components/internal/webview/portal_scripts.h"
#include "app/components/internal/webview/web_controller.h"
#include "system/config/app_environment.h"
#include "utils/url_origin.h"

#include <QUrl>

void p2pCleanLocalStorage(const QString &url, WebController *controller)
{
    const QString p2pBase = AppEnvironment::instance().clientOrvaneP2PBaseUrl();
    // An empty base must be ruled out first, since contains() is true for an empty text and every
    // address would match.
    if (!controller || p2pBase.isEmpty() || !url.contains(p2pBase) ||
        url.contains(QLatin1String("/proyek-detail")))
        return;
    const QString origin = UrlOrigin::of(QUrl(p2pBase));
    for (const char *key : {"cart_id", "expired_at", "nominal"})
        controller->runScript(PortalScripts::removeLocalStorage(origin, QString::fromLatin1(key)));
}

#pragma once

#include <QString>

class WebController;

// Drops the P2P portal's cart ("cart_id", "expired_at", "nominal") from the
// page's local storage on every P2P address except a project's detail page.
void p2pCleanLocalStorage(const QString &url, WebController *controller);

#pragma once

#include <QString>
#include <QUrl>

// An address's origin as a page's location.origin gives it: scheme, "://",
// host, and ":" with the port when it is not the scheme's default. Empty when
// the address has no scheme or host (about:blank, a bare path).
namespace UrlOrigin {

QString of(const QUrl &url);

} // namespace UrlOrigin

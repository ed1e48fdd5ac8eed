#pragma once

#include <QString>
#include <QUrl>

// An address's origin as a page's location.origin gives it: scheme, "://",
// host (an IPv6 address in brackets, a domain in its ASCII form), and ":" with
// the port when it is not the scheme's default; a blob address has the origin of
// the address inside it. Empty where a page would report "null": a scheme other
// than http(s), ws(s) or ftp, no host (about:blank, a bare path), an IPv6 zone id.
namespace UrlOrigin {

QString of(const QUrl &url);

} // namespace UrlOrigin

#include "url_origin.h"

#include <QHostAddress>

namespace UrlOrigin {

namespace {

// The schemes whose addresses have an origin of their own, with their default
// ports; every other scheme has an opaque origin (a page there reports "null").
int defaultPort(const QString &scheme)
{
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wss"))
        return 443;
    if (scheme == QLatin1String("http") || scheme == QLatin1String("ws"))
        return 80;
    if (scheme == QLatin1String("ftp"))
        return 21;
    return 0;
}

// An IPv6 address as a browser writes it: eight groups in lower-case hex
// without leading zeros, the first longest run of two or more zero groups as
// "::", an embedded IPv4 address in hex too, all in brackets.
QString bracketedIpv6(const QString &host)
{
    const QHostAddress address(host);
    if (address.protocol() != QAbstractSocket::IPv6Protocol)
        return {};
    const Q_IPV6ADDR bytes = address.toIPv6Address();
    int groups[8];
    for (int i = 0; i < 8; ++i)
        groups[i] = (bytes[2 * i] << 8) | bytes[2 * i + 1];
    int runStart = -1;
    int runLength = 1;
    for (int i = 0; i < 8;) {
        int j = i;
        while (j < 8 && groups[j] == 0)
            ++j;
        if (j - i > runLength) {
            runStart = i;
            runLength = j - i;
        }
        i = j == i ? i + 1 : j;
    }
    QString text = QStringLiteral("[");
    for (int i = 0; i < 8; ++i) {
        if (i == runStart) {
            text += i == 0 ? QStringLiteral("::") : QStringLiteral(":");
            i += runLength - 1;
            continue;
        }
        text += QString::number(groups[i], 16);
        if (i != 7)
            text += u':';
    }
    return text + u']';
}

} // namespace

QString of(const QUrl &url)
{
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("blob")) {
        // A blob address carries the address of the document that made it.
        const QUrl inner(url.path(QUrl::FullyEncoded), QUrl::StrictMode);
        const QString innerScheme = inner.scheme();
        if (innerScheme != QLatin1String("http") && innerScheme != QLatin1String("https"))
            return {};
        return of(inner);
    }
    const int standard = defaultPort(scheme);
    QString host = url.host(QUrl::FullyEncoded);
    if (standard == 0 || host.isEmpty())
        return {};
    if (host.contains(u':')) {
        // A zone id ("%25eth0") is not part of a web address: no page has this origin.
        if (host.contains(u'%'))
            return {};
        host = bracketedIpv6(host);
        if (host.isEmpty())
            return {};
    }
    QString origin = scheme + QStringLiteral("://") + host;
    const int port = url.port();
    if (port != -1 && port != standard)
        origin += u':' + QString::number(port);
    return origin;
}

} // namespace UrlOrigin

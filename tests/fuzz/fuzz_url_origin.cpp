// The origin of an address: either nothing or scheme://host[:port] with no
// user, path or default port in it, and the origin of an origin is itself.
#include "fuzz_support.h"

#include "utils/url_origin.h"

#include <QRegularExpression>
#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QRegularExpression shape(QStringLiteral(
        "^(https?|wss?|ftp)://([a-z0-9._~!$&'()*+,;=%-]+|\\[[0-9a-f:]+\\])(:[0-9]{1,5})?$"));
    for (const QString &text : Fuzz::texts(Fuzz::bytes(data, size))) {
        for (const QUrl &url : {QUrl(text), QUrl(text, QUrl::StrictMode)}) {
            const QString origin = UrlOrigin::of(url);
            if (origin.isEmpty())
                continue;
            if (!shape.match(origin).hasMatch())
                Fuzz::broken("not scheme://host[:port]", origin);
            if (origin.endsWith(QLatin1String("http://") + url.host() + QLatin1String(":80")) ||
                (origin.startsWith(QLatin1String("https://")) &&
                 origin.endsWith(QLatin1String(":443"))))
                Fuzz::broken("a default port written out", origin);
            if (UrlOrigin::of(QUrl(origin)) != origin)
                Fuzz::broken("the origin of the origin differs", origin);
        }
    }
    return 0;
}

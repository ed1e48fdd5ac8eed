#include "url_origin.h"

namespace UrlOrigin {

QString of(const QUrl &url)
{
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return {};
    QString origin = url.scheme() + QStringLiteral("://") + url.host();
    const int port = url.port();
    const int standard = url.scheme() == QLatin1String("https")  ? 443
                         : url.scheme() == QLatin1String("http") ? 80
                                                                 : -1;
    if (port != -1 && port != standard)
        origin += QLatin1Char(':') + QString::number(port);
    return origin;
}

} // namespace UrlOrigin

/*
 * Finds the video id in a link and builds the thumbnail and player addresses around it. Both
 * builders go through getVideoId, so a link it rejects gives no thumbnail and a blank player page.
 */
#include "youtube_helper.h"

#include "system/config/app_environment.h"

#include <QUrl>
#include <QUrlQuery>

namespace YoutubeHelper {

std::optional<QString> getVideoId(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString host = url.host().toLower();
    // Without the empty parts, the path's leading slash does not become a first, empty segment.
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const AppEnvironment &env = AppEnvironment::instance();
    if (host.contains(env.videoMainDomain().toLower())) {
        // An embed link has its id in the path: /embed/abc splits into embed and abc, and abc is
        // returned.
        if (segments.contains(QLatin1String("embed")))
            return segments.last();
        const QUrlQuery query(url);
        if (!query.hasQueryItem(QStringLiteral("v")))
            return std::nullopt;
        return query.queryItemValue(QStringLiteral("v"), QUrl::FullyDecoded);
    }
    if (host.contains(env.videoShortDomain().toLower())) {
        if (segments.isEmpty())
            return std::nullopt;
        // A short link's id comes first in the path: /abc?t=5 gives abc, since the query is not
        // part of the path.
        return segments.first();
    }
    return std::nullopt;
}

std::optional<QString> getThumbnailUrl(const QString &link)
{
    if (link.isEmpty())
        return std::nullopt;
    const std::optional<QString> id = getVideoId(link);
    if (!id)
        return std::nullopt;
    return AppEnvironment::instance().videoThumbnailBaseUrl() + QStringLiteral("/vi/") + *id +
           QStringLiteral("/mqdefault.jpg");
}

QString getEmbedUrl(const QString &link)
{
    const std::optional<QString> id = getVideoId(link);
    if (!id)
        return QStringLiteral("about:blank");
    return AppEnvironment::instance().videoEmbedBaseUrl() + QStringLiteral("/embed/") + *id +
           QStringLiteral("?autoplay=1&controls=1&rel=0&fs=0&enablejsapi=1");
}

} // namespace YoutubeHelper

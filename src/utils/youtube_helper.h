#pragma once

#include <QString>

#include <optional>

/*
 * Video links of the tutorials: the video id inside a link of the video
 * platform (its main domain or its short-link domain, subdomains included),
 * and the addresses of the video's embedded player and thumbnail, built on the
 * configured hosts.
 */
namespace YoutubeHelper {

std::optional<QString> getVideoId(const QString &link);
std::optional<QString> getThumbnailUrl(const QString &link);
// The player's address, or "about:blank" when the link has no id.
QString getEmbedUrl(const QString &link);

} // namespace YoutubeHelper

#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One guide of the getting-started page and whether the frame shows the
// floating tutorial button on the pages that lead to it.
struct TutorialConfig
{
    QString guideKey;
    bool showFloatingButton = true;

    bool operator==(const TutorialConfig &) const = default;
};

// The route paths that lead to one guide, in the order of the configuration.
struct TutorialConfigRow
{
    QStringList routePaths;
    TutorialConfig config;
};

/*
 * The icon the getting-started page shows beside a guide in its menu: an icon
 * asset of ours named after the glyph ("grid_view", its outlined form when
 * `outlined`), or an SVG image of the app's assets.
 */
struct TutorialIcon
{
    QString glyph; // empty for an image
    bool outlined = false;
    QString imagePath; // "assets/images/..." when the icon is an image

    // The SVG asset to draw: the image, or "assets/icons/<glyph>[_outlined].svg".
    QString assetPath() const;
    bool operator==(const TutorialIcon &) const = default;
};

/*
 * Which guide of the getting-started page belongs to which page: help opens
 * the guide of the page the user is on, and the frame shows its floating help
 * button only on the pages listed here. Built on first use, read-only.
 */
namespace TutorialGuides {

inline const QString kAllTutorials = QStringLiteral("all_tutorials");

// The configuration, row by row.
const QList<TutorialConfigRow> &tutorialConfigs();
// One entry per route path of the configuration.
const QHash<QString, TutorialConfig> &routeToGuideKeyMap();
// The entry of a route path, or nothing when no guide belongs to it.
std::optional<TutorialConfig> getTutorialConfig(const QString &routePath);

// Guide key to its menu icon, inactive and active.
const QHash<QString, TutorialIcon> &tutorialIconMap();
const QHash<QString, TutorialIcon> &tutorialIconActiveMap();

} // namespace TutorialGuides

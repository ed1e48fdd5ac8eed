#pragma once

#include <QByteArray>
#include <QString>

/*
 * The demo's drawn pictures, as SVG: a linked service's two preview screens
 * (its activity list and its result or summary, in the app's own layout and
 * colours, filled with the demo's people), the three benefit icons, and a
 * tutorial's thumbnail showing its subject with its title.
 */
namespace DemoPictures {

// "screen-<slug>-<n>.svg" of a service's slug ("verifikasi-ktp"), n 1 or 2;
// empty for another file name.
QByteArray servicePreview(const QString &file);
// "icon-speed.svg", "icon-secure.svg" or "icon-linked.svg"; empty otherwise.
QByteArray benefitIcon(const QString &file);
// A 320x180 thumbnail: a drawing of the subject ("ktp", "npwp", "slik",
// "pefindo", "users", "lbbpr") with the title over it.
QByteArray tutorialThumbnail(const QString &subject, const QString &title);

} // namespace DemoPictures

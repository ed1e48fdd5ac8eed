#pragma once

#include "app/widgets/tbadge.h"

#include <QList>
#include <QString>

#include <optional>

/*
 * The status vocabulary of the analyses (Pefindo, SLIK, bank statements): the
 * eight status codes, the four badge looks, the rows of the two legends and
 * which badge a list or detail screen shows for a code. Pure tables, shared by
 * the legend popups and the activity screens.
 */
namespace AnalisaStatus {

enum class BadgeLook { neutral, pending, success, danger };
BadgeColorSet colorsFor(BadgeLook look);

// Which activity screens ask: they map some codes differently.
enum class Screen { pefindo, slik, bankStatement };

inline const QString kListPrefix = QStringLiteral("amr_daftar_aktivitas.activity_status_list.");
inline const QString kDetailPrefix = QStringLiteral("amr_detail_aktivitas.berkas_status_list.");

// One legend row: its badge shows prefix + name + ".title", its description
// prefix + name + ".description".
struct LegendRow
{
    QString prefix;
    QString name;
    BadgeLook look;

    QString titleKey() const { return prefix + name + QStringLiteral(".title"); }
    QString descriptionKey() const { return prefix + name + QStringLiteral(".description"); }
    bool operator==(const LegendRow &) const = default;
};

// The activity list legend (seven rows) and the file legend of a detail (six rows).
const QList<LegendRow> &listLegendRows();
const QList<LegendRow> &detailLegendRows();
std::optional<LegendRow> listRow(const QString &name);
std::optional<LegendRow> detailRow(const QString &name);

// The badge a screen shows: a translation key, or a literal text.
struct StatusBadge
{
    QString key;
    QString literal;
    BadgeLook look = BadgeLook::neutral;

    QString text() const; // the translation of key, else the literal
    bool operator==(const StatusBadge &) const = default;
};

// The badge of an activity list row for a status code; nothing when the screen
// shows no badge for it.
std::optional<StatusBadge> listBadgeFor(Screen screen, const QString &code);
// The badge of a file in an activity detail.
std::optional<StatusBadge> detailBadgeFor(Screen screen, const QString &code);

// A tBadge for a screen or a legend (legends use 127, screens 130 wide).
tBadge *makeBadge(const StatusBadge &badge, double width);

} // namespace AnalisaStatus

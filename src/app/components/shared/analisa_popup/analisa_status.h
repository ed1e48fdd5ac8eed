#pragma once

#include "app/widgets/tbadge.h"

#include <QList>
#include <QString>

#include <optional>

/*
 * The status vocabulary of the analyses (Pefindo, SLIK, bank statements): the
 * eight status codes, the four badge looks, the rows of the two legends and
 * which badge, row action and detail link a list or detail screen gives a
 * code. Pure tables, shared by the legend popups and the activity screens;
 * each screen's differences are lines of its own table.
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

// What a session row offers besides its badge.
enum class RowAction { none, refresh, downloadExcel, help };

// One line of a session table: the status code, the list legend row its badge
// shows, the row's action and whether its session id opens the detail.
struct SessionStatusRule
{
    QString code;
    QString legendName;
    RowAction action = RowAction::none;
    bool linksToDetail = false;
};

// One line of a file table: the status code and its badge.
struct FileStatusRule
{
    QString code;
    StatusBadge badge;
};

/*
 * How one activity list reads a session status. Codes compare whole and
 * case-sensitively: a code in lower case or with a trailing blank is unknown.
 * An unknown code offers no action and no link; its badge is the code itself
 * on screens that show it raw, else none.
 */
struct SessionStatusTable
{
    QList<SessionStatusRule> rules;
    bool unknownShowsRawCode = false;

    const SessionStatusRule *ruleFor(const QString &code) const;
    std::optional<StatusBadge> badgeFor(const QString &code) const;
    RowAction actionFor(const QString &code) const;
    bool linksToDetail(const QString &code) const;
};

// How one activity detail reads a file status; an unknown code shows
// unknownText in grey, or no badge when there is none.
struct FileStatusTable
{
    QList<FileStatusRule> rules;
    std::optional<QString> unknownText;

    std::optional<StatusBadge> badgeFor(const QString &code) const;
};

// The tables of each screen.
const SessionStatusTable &sessionTable(Screen screen);
const FileStatusTable &fileTable(Screen screen);

// The badge of an activity list row for a status code; nothing when the screen
// shows no badge for it.
std::optional<StatusBadge> listBadgeFor(Screen screen, const QString &code);
// The badge of a file in an activity detail.
std::optional<StatusBadge> detailBadgeFor(Screen screen, const QString &code);

// A tBadge for a screen or a legend (legends use 127, screens 130 wide).
tBadge *makeBadge(const StatusBadge &badge, double width);

} // namespace AnalisaStatus

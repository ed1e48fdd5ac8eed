#pragma once

#include <QList>
#include <QString>

/*
 * The tour of the demo: for each sample account's role, every way into a
 * screen that the home dashboard and the sidebars offer, and what the user of
 * that role must meet there. One row per stop, so a new screen is toured (and
 * benchmarked) by adding its row.
 */
struct TourStop
{
    enum class Outcome {
        Opens,  // the page opens and settles on data
        Denied, // the service-denied popup, the dashboard stays
        Absent, // the role has no such entry
    };

    const char *role; // the sample account's role code
    const char *name; // the row's name
    // What the user taps on the dashboard: a service card by app code, "LBBPR"
    // for the LBBPR dashboard button, "SETTINGS" for the account menu's settings.
    const char *entry;
    // Then the sidebar tiles tapped in order (space-separated keys; a group's
    // key opens it), or "".
    const char *tiles;
    Outcome outcome;
    QString (*page)(); // the page that opens (Opens only)
    // A form whose tables fill only with the user's own files may show them empty.
    bool emptyTablesAllowed = false;
    // Then a control of the page tapped to open a detail: the first shown one
    // whose object name starts so, or "".
    const char *tap = "";
};

namespace TourRoutes {

// Every stop, the administrator's first.
const QList<TourStop> &stops();

} // namespace TourRoutes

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
        Opens,   // the page opens and settles on data
        Denied,  // the service-denied popup, the dashboard stays
        Absent,  // the role has no such entry
        Refused, // the page opens and tells that the server refused the role its data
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

/*
 * A popup that the tour opens, and the way to it: the page reached as a stop
 * is reached, then a control of that page pressed. One row per popup, so a
 * popup added here is swept by every sweep that walks the popups.
 */
struct TourPopup
{
    const char *name; // the row's name
    // The sample account's role code; "": signed out, on the login page.
    const char *role;
    // The dashboard's way in and the sidebar tiles, as a TourStop has them.
    const char *entry;
    const char *tiles;
    // Typed into the page's first text field first (the popup asks about it), or "".
    const char *typed;
    // The object name of the page's control that opens the popup.
    const char *opener;
};

/*
 * A popup that hangs from a control of a page (a panel, a picker, a
 * drop-down, a menu): the page reached as a stop is reached, then controls
 * pressed in order, the last opening the popup. It must stay on its anchor,
 * inside the window and off the anchor itself, when the window changes size,
 * or close.
 */
struct TourAnchoredPopup
{
    const char *name; // the row's name
    const char *role; // the sample account's role code
    // The dashboard's way in and the sidebar tiles, as a TourStop has them.
    const char *entry;
    const char *tiles;
    // The controls pressed in order, space-separated object names; "a>b" is
    // the control b inside a. Looked for in the window and its popups.
    const char *presses;
    // The control the popup hangs from, named as the presses are.
    const char *anchor;
    // A drop-down that is as wide as its field (its options read as the field's).
    bool asWideAsAnchor = false;
};

namespace TourRoutes {

// Every stop, the administrator's first.
const QList<TourStop> &stops();

// Every popup of the tour.
const QList<TourPopup> &popups();

// Every popup of the tour that hangs from a control.
const QList<TourAnchoredPopup> &anchoredPopups();

} // namespace TourRoutes

#pragma once

#include "support/sign_in_window.h"
#include "support/tour_routes.h"

#include <QString>
#include <QStringList>

/*
 * The demo as its tour meets it: the app's window against the substitute
 * backend with the demo's samples and exactly the settings of a demo run,
 * and the steps a user takes (sign in as a sample account of a role, tap a
 * way in on the dashboard, then sidebar tiles). The tour test and the tour
 * bench both walk the stops of TourRoutes through these.
 */
class TourTestCase : public SignInWindowTestCase
{
    Q_OBJECT

protected:
    void prepare() override;

    SampleUser userOfRole(const QString &role);
    bool everyRequestAnswered();
    // Every request the client sent has its reply read: the client's log has a
    // line for each request and each reply, matched by method and address.
    bool everyReplyRead() const;
    // Steps the screens' timers until the backend has answered every request and
    // nothing tells the user to wait; what still waits when the deadline passes.
    QStringList settle(bool dialogExpected = false);
    QString topRouteName() const;
    void signIn(const QString &role, QSize size = {1366, 768});
    // Taps the dashboard's way in; false when the role has no such entry.
    bool tapEntry(const QString &entry);
    // The sidebar tile of that key, when it is shown; else nullptr.
    QWidget *shownTile(const QString &key) const;
    // Taps the sidebar tile of that key; false when it is not shown.
    bool tapTile(const QString &key);
    // Taps the first shown control of the page whose object name starts so;
    // false when there is none.
    bool tapControl(const QString &prefix);
    // From the dashboard, the popup's way in and its sidebar tiles, each
    // settled; the test fails when one is not there.
    void walkToPopupPage(const TourPopup &popup);
    // A shown control of the window or of one of its popups by its path of
    // object names, "a>b" the control b inside a; nullptr when none shows.
    QWidget *findControl(const QString &path) const;
    // Presses by mouse each control of `presses` (paths as findControl takes
    // them, separated by spaces), each scrolled into view as a user scrolls
    // to it, and settles after each. The popups shown before the last press,
    // to tell the one it opened; the test fails when a control is not there.
    QList<QWidget *> pressToOpen(const char *presses);
    // Qt's and the log's warnings since prepare(), but the offscreen
    // platform's notes about itself.
    QStringList unexpectedWarnings() const;
};

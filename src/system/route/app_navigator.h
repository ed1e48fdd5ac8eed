#pragma once

#include "system/route/page_route_info.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <optional>

class LeaveConfirmation;
class RouterHost;
class SessionValidator;

/*
 * Every change of page goes through here. Beside the router's page stack the
 * navigator keeps a history list (its last route is where the user is) and a
 * forward list (routes stepped back from), and adds three decisions on top of
 * the router: ask before leaving a form with unsaved input, check the sign-in
 * before a guarded route opens (the login page takes its place when the check
 * fails), and browser-like back and forward moves over the two lists.
 *
 * Every way a user takes off the page on screen (push, back, forward,
 * clearAndPush, and sign-out through mayLeave) asks the leave question once
 * while the unfinished-form flag is set; the user who stays keeps the page and
 * its input. pop does not ask: pages call it to close themselves when done.
 *
 * One instance serves the app (instance()); the root view attaches its page
 * stack and its leave dialog, the start-up wiring attaches the sign-in check.
 * Tests make their own with fakes. changed() tells the frame to re-read the lists.
 */
class AppNavigator : public QObject
{
    Q_OBJECT

public:
    static AppNavigator &instance();
    explicit AppNavigator(QObject *parent = nullptr);
    ~AppNavigator() override;

    // The page stack; nullptr detaches it (its owner is going away).
    void setRouterHost(RouterHost *host);
    RouterHost *routerHost() const { return m_host; }
    // Without a validator every guarded navigation ends on the login page.
    void setSessionValidator(SessionValidator *validator);
    // The sign-in check in use (the splash asks it too); nullptr when none is attached.
    SessionValidator *sessionValidator() const { return m_validator; }
    // Where to ask before leaving; nullptr while no window can show the question.
    void setLeaveConfirmation(LeaveConfirmation *confirmation);

    // Opens the route on top of the current page after the leave question and
    // the sign-in check. Delivers the page's result once it closes, or null
    // when the user stayed or the login page took its place.
    QCoro::Task<QVariant> push(PageRouteInfo route);
    /*
     * Opens the route on top of the page on screen for a look elsewhere, with
     * no leave question: nothing is lost, for that page stays below as it is,
     * and the step back (or a pop) to it shows the same page again with all
     * it held, its unsent input still unsent. A way that drops it from there
     * (home, the sidebar, sign-out, closing the window) asks as leaving it
     * would. Delivers the opened page's result, as push does.
     */
    QCoro::Task<QVariant> pushKeepingCurrent(PageRouteInfo route);
    // Makes the route the only page and history entry (the login page when the
    // sign-in check fails), after the leave question.
    QCoro::Task<> clearAndPush(PageRouteInfo route);
    // No question: the callers start a session or end one that is already gone.
    void replaceAll(QList<PageRouteInfo> routes);
    // One step through the history, after the leave question. The page left
    // leaves the page stack; the page stepped to is built anew, but for one
    // kept below by pushKeepingCurrent, which is shown again as it was.
    void goBack();
    void goForward();
    // Closes the top page when one lies below it. Dialogs are not pages: a
    // dialog on top stays open.
    void pop(QVariant result = {});

    // The leave question for a way out that is not a navigation of its own
    // (sign-out, before it ends the session). True when the page may be left:
    // nothing unsaved, no window to ask in yet, or the user confirmed (the
    // flag is then cleared). While one question is open, a second way out is
    // refused rather than asked again.
    QCoro::Task<bool> mayLeave();
    // Whether mayLeave() would put the question now (the window's close asks
    // it before it lets the window go); false while the question is already
    // on screen for another way out.
    bool wouldAsk() const;

    // Navigations that have not ended yet: waiting on the leave question or
    // the sign-in check, or (a push) for their page to close. Zero once the
    // window that held the pages has closed.
    int runningNavigations() const { return m_running; }

    // For the expired-sign-in handler: the login page becomes the only page.
    void openLoginRoute();

    QString getCurrentRouteName() const;
    QString getCurrentRoutePath() const;

    QList<PageRouteInfo> history() const { return m_history; }
    QList<PageRouteInfo> forwardList() const { return m_forward; }

    // Route types that skip the sign-in check.
    static QStringList unguardedRoutes();
    // Route names whose pages always ask before they are left (none).
    static QStringList specialConfirmationRoutes();

Q_SIGNALS:
    void changed();

private:
    class Running;

    // A page kept below for the user's return (pushKeepingCurrent): where it
    // stands in the history and whether it held unsent input when left.
    struct KeptPage
    {
        qsizetype index = 0;
        PageRouteInfo route;
        bool unsent = false;
    };

    QCoro::Task<bool> isSignedIn();
    // The unfinished-form flag, or a page that always asks; the page kept
    // below counts unless the way out keeps it.
    bool holdsUnsent(bool keptStays) const;
    QCoro::Task<bool> askToLeave(bool keptStays);
    // Whether the page a step back shows is the one kept below.
    bool backReturnsToKept() const;
    // The kept page is on screen again: its own state is the flag once more.
    void takeBackKept();
    QCoro::Task<QVariant> pushAsked(PageRouteInfo route);
    QCoro::Task<> step(bool back);

    RouterHost *m_host = nullptr;
    SessionValidator *m_validator = nullptr;
    LeaveConfirmation *m_confirmation = nullptr;
    QList<PageRouteInfo> m_history;
    QList<PageRouteInfo> m_forward;
    int m_running = 0;
    bool m_asking = false;
    std::optional<KeptPage> m_kept;
};

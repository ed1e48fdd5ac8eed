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
 * A form may be kept for the user's return (pushKeepingCurrent, or
 * keepCurrent while it is still on screen): every way back to its route
 * (back, forward, the sidebar, a new visit after home) finds it with all it
 * held, and the question is asked over it, on screen, when a way off it would
 * drop it. Out of view it asks nothing; the ways that end the session with it
 * (sign-out, closing the window) show it first and ask over it. It goes once
 * it is left holding nothing unsent (sent, emptied, or given up at the
 * question) or when the session ends.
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
     * no leave question: nothing is lost, for that page is kept as it is, and
     * every way back to its route shows the same page again with all it held,
     * its unsent input still unsent. Delivers the opened page's result, as
     * push does.
     */
    QCoro::Task<QVariant> pushKeepingCurrent(PageRouteInfo route);
    // Makes the route the only page and history entry (the login page when the
    // sign-in check fails), after the leave question over the page on screen
    // (a kept form out of view stays kept).
    QCoro::Task<> clearAndPush(PageRouteInfo route);
    // No question: the callers start a session or end one that is already gone.
    void replaceAll(QList<PageRouteInfo> routes);
    // One step through the history, after the leave question. The page left
    // leaves the page stack; the page stepped to is built anew, but for the
    // kept form, which is shown again as it was.
    void goBack();
    void goForward();
    // Closes the top page when one lies below it. Dialogs are not pages: a
    // dialog on top stays open.
    void pop(QVariant result = {});

    // The leave question for a way out that is not a navigation of its own
    // and ends the session (sign-out, closing the window). True when the page
    // may be left: nothing unsaved, no window to ask in yet, or the user
    // confirmed (the flag is then cleared). A kept form out of view is shown
    // first and the question asked over it. While one
    // question is open, a second way out is refused rather than asked again.
    QCoro::Task<bool> mayLeave();
    // The same question for a reload of the page on screen: it alone loses
    // what it holds, and a kept form elsewhere stays as it is.
    QCoro::Task<bool> mayReload();
    // The question about the upload under way alone, for a way that ends it
    // without leaving the page (the cross of the dialog that sends it): true
    // when none runs, or the user chose to stop it (it is stopped then).
    QCoro::Task<bool> mayStopUpload();
    // Whether mayLeave() would put the question now (the window's close asks
    // it before it lets the window go); false while the question is already
    // on screen for another way out.
    bool wouldAsk() const;
    // The question is on screen for a way out and waits for its answer
    // (answered() tells it).
    bool isAsking() const { return m_asking; }

    /*
     * The page on screen is kept for the user's return, as pushKeepingCurrent
     * keeps it, without a page opened over it yet: its submission's answer was
     * lost and the user was told that what it holds stays. The next way off
     * it by navigation (back, forward, home, the sidebar, a page of the top
     * bar) keeps it unasked, for nothing is lost; every way back finds it. The
     * ways that end the session with it or reload it still ask over it, as
     * they would drop it. Shown again, it is a kept form like any other.
     */
    void keepCurrent();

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
    // The question was answered (or closed unanswered): left tells whether
    // the user chose to leave.
    void answered(bool left);

private:
    class Running;

    // The form kept for the user's return (pushKeepingCurrent).
    struct KeptPage
    {
        PageRouteInfo route;
        // Kept on screen (keepCurrent): the next way off it keeps it unasked.
        bool leavesUnasked = false;
    };

    // What a way out does to the page on screen: a navigation may keep it
    // (a kept form), a reload or the end of the session drops it; an upload's
    // own stop leaves it as it is.
    enum class Way { navigation, ending, upload };

    QCoro::Task<bool> isSignedIn();
    // The unfinished-form flag, or a page that always asks: what the page on
    // screen holds.
    bool holdsUnsent() const;
    // A kept form out of view: it holds input not known to be sent.
    bool keptOutOfView() const;
    QCoro::Task<bool> askToLeave(Way way);
    // The page on screen is the form kept on screen, and only its own input
    // holds: a navigation off it keeps it.
    bool keptLeavesUnasked() const;
    // The kept form, when on top, is about to be left: holding unsent input
    // it stays kept, otherwise (sent, emptied, given up) it goes.
    void leavingTop();
    // The kept form is on top again: it holds unsent input.
    void afterShown();
    void releaseKept();
    // Shows the kept form again, on top, unasked and unchecked (it is a page
    // of this session already).
    void showKept();
    // keepsTop: the page on top was just kept, not left.
    QCoro::Task<QVariant> pushAsked(PageRouteInfo route, bool keepsTop);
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

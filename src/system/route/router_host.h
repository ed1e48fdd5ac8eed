#pragma once

#include "system/route/page_route_info.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariant>

#include <optional>

/*
 * The router's page stack as AppNavigator sees it. The widget layer serves it
 * with a stack of pages in the main window; tests serve it with a fake, so the
 * navigator's decisions are tested without a screen.
 *
 * Dialogs and popups are not pages: nothing here opens or closes them.
 */
class RouterHost
{
public:
    virtual ~RouterHost() = default;

    // Shows the route's page on top. Completes when that page leaves the stack:
    // with the result it was closed with, or null when it was removed otherwise.
    virtual QCoro::Task<QVariant> pushPage(PageRouteInfo route) = 0;
    // Puts the route's page in place of the top page (shown at once).
    virtual void replaceCurrent(PageRouteInfo route) = 0;
    // Makes the routes the whole stack, the last one on top.
    virtual void replaceStack(QList<PageRouteInfo> routes) = 0;
    // After a step back or forward: the history's last route gets a new page
    // on top; the pages below it that still stand at their place of the history
    // stay (a pop shows them again), every other page leaves the stack.
    virtual void followHistory(QList<PageRouteInfo> history) = 0;
    // Closes the top page with the result.
    virtual void popTop(QVariant result) = 0;

    /*
     * One page kept for the user's return (a form whose input is not known to
     * be sent, left for a look at its list): keepTop() keeps the page on top
     * as it is. It outlives leaving the stack, set aside out of view with its
     * reads stopped, and the next page asked for its route, whichever way
     * asks (a push, a step back or forward, a new stack), is that page again
     * with all it held, not one built anew. Keeping another page lets the
     * last one go.
     */
    virtual void keepTop() = 0;
    // The kept page is let go: deleted now unless it stands in the stack.
    virtual void releaseKept() = 0;
    // Whether the kept page is the page on top.
    virtual bool keptOnTop() const = 0;

    virtual int stackSize() const = 0;
    // The route of the page on top; nothing while the stack is empty.
    virtual std::optional<PageRouteInfo> currentRoute() const = 0;

    // The same route object, or a copy of it: the same name, argument record
    // and path parameters. Two routes built apart with equal arguments are not
    // the same place of a history.
    static bool isSameRoute(const PageRouteInfo &a, const PageRouteInfo &b)
    {
        return a.routeName() == b.routeName() && a.args() == b.args() &&
               a.pathParams() == b.pathParams();
    }
};

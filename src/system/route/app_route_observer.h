#pragma once

#include <QHash>
#include <QSet>

/*
 * A view that wants to hear when its page is covered or uncovered.
 */
class RouteAware
{
public:
    virtual ~RouteAware() = default;
    virtual void didPush() {}     // its page was pushed (or it subscribed)
    virtual void didPop() {}      // its page was popped
    virtual void didPushNext() {} // a page was pushed above its page
    virtual void didPopNext() {}  // the page above its page was popped
};

/*
 * The page stack's observer: views subscribe by the key of their page and hear
 * about pushes and pops of that page and of the page above it. It keeps no
 * other state and changes nothing.
 */
class AppRouteObserver
{
public:
    using PageKey = quint64; // 0: no page

    void subscribe(RouteAware *view, PageKey page);
    void unsubscribe(RouteAware *view);

    // Reported by the page stack.
    void didPush(PageKey page, PageKey previous);
    void didPop(PageKey page, PageKey previous);

private:
    QHash<PageKey, QSet<RouteAware *>> m_listeners;
};

// The one observer of the application's page stack.
AppRouteObserver &appRouteObserver();

/*
 * Keeps a set of views for each page key and turns the pushes and pops reported to it into calls
 * on those views; a key stays in the table only while some view is subscribed under it.
 */
#include "app_route_observer.h"

AppRouteObserver &appRouteObserver()
{
    static AppRouteObserver observer;
    return observer;
}

void AppRouteObserver::subscribe(RouteAware *view, PageKey page)
{
    QSet<RouteAware *> &views = m_listeners[page];
    if (views.contains(view))
        return;
    views.insert(view);
    view->didPush();
}

void AppRouteObserver::unsubscribe(RouteAware *view)
{
    // The view may be registered under several pages, so the whole table is walked; erase()
    // supplies the next iterator.
    for (auto it = m_listeners.begin(); it != m_listeners.end();) {
        it->remove(view);
        it = it->isEmpty() ? m_listeners.erase(it) : std::next(it);
    }
}

void AppRouteObserver::didPush(PageKey page, PageKey previous)
{
    Q_UNUSED(page);
    // Copies: a view may unsubscribe while it is told.
    for (RouteAware *view : QSet<RouteAware *>(m_listeners.value(previous)))
        view->didPushNext();
}

void AppRouteObserver::didPop(PageKey page, PageKey previous)
{
    // The uncovered page's views hear before those of the closed page.
    for (RouteAware *view : QSet<RouteAware *>(m_listeners.value(previous)))
        view->didPopNext();
    for (RouteAware *view : QSet<RouteAware *>(m_listeners.value(page)))
        view->didPop();
}

#pragma once

#include "system/route/app_route_observer.h"
#include "system/route/router_host.h"
#include "system/state/read_scope.h"
#include "utils/completer.h"

#include <QPointer>
#include <QStackedWidget>

#include <functional>

/*
 * The router's page stack in the main window: one page per entry, the top one
 * shown, no transition. It builds pages through the page builder of the route
 * table, after the router's guards, and tells the route observer about pushes
 * and pops. A page that leaves the stack is deleted; whoever pushed it hears
 * the result it was closed with.
 *
 * The unfinished-form flag speaks for the page on top: whenever another page
 * comes on top it is cleared, so it never outlives the form that set it.
 *
 * Only the page on top reads: a page that another covers has its reads under
 * way stopped (it keeps what it had read), and so has the kept page set aside.
 */
class PageStackRouter : public QStackedWidget, public RouterHost
{
    Q_OBJECT

public:
    using PageBuilder = std::function<QWidget *(const PageRouteInfo &route)>;

    explicit PageStackRouter(PageBuilder build, QWidget *parent = nullptr);
    ~PageStackRouter() override;

    // Shows the table's initial page (the splash) as the only page.
    void showInitialRoute();

    QCoro::Task<QVariant> pushPage(PageRouteInfo route) override;
    void replaceCurrent(PageRouteInfo route) override;
    void replaceStack(QList<PageRouteInfo> routes) override;
    void followHistory(QList<PageRouteInfo> history) override;
    void popTop(QVariant result) override;
    void keepTop() override;
    void releaseKept() override;
    bool keptOnTop() const override;
    int stackSize() const override { return int(m_entries.size()); }
    std::optional<PageRouteInfo> currentRoute() const override;

    // Ends every push still waiting for its page, with no result, while the
    // window is still whole: once the event loop has ended, nothing would run
    // the waits left to it, and their coroutines would never be freed. The
    // pages stay where they are.
    void endPendingPushes();

protected:
    // Tab and Shift+Tab go round the page on top in reading order, the same
    // stops both ways (a framed page keeps them inside its frame).
    bool focusNextPrevChild(bool next) override;

private:
    struct Entry
    {
        PageRouteInfo route;
        QPointer<QWidget> page;
        Completer<QVariant> closed;
        AppRouteObserver::PageKey key = 0;
        // The page's reads, which end when it leaves the stack.
        ReadScope::Key reads = 0;
    };

    // The route's page: the kept page when the route is its own (taken from
    // the stack or from aside), else one built anew.
    std::optional<Entry> makeEntry(const PageRouteInfo &route);
    void append(const Entry &entry);
    void drop(const Entry &entry, const QVariant &result);
    // Deletes a page that left the stack, its reads ended.
    void discard(QWidget *page, ReadScope::Key reads);
    bool inStack(const QWidget *page) const;
    AppRouteObserver::PageKey topKey() const;
    ReadScope::Key topReads() const;
    static void clearUnfinishedForm();

    PageBuilder m_build;
    QList<Entry> m_entries;
    // The kept page, in the stack or set aside (hidden, out of the stack);
    // m_keptPage is null when none is kept.
    QPointer<QWidget> m_keptPage;
    PageRouteInfo m_keptRoute;
    ReadScope::Key m_keptReads = 0;
    // The kept page's old place, taken out of the stack when it was asked for
    // again: ended once the page stands in its new place.
    QList<Entry> m_displaced;
    AppRouteObserver::PageKey m_nextKey = 1;
};

#pragma once

#include "system/route/leave_confirmation.h"
#include "system/route/router_host.h"
#include "system/route/session_validator.h"
#include "utils/completer.h"

#include <QList>
#include <QStringList>

/*
 * Stand-ins for what AppNavigator talks to: a page stack that only records its
 * pages, and a sign-in check and a leave question whose answers the test gives
 * (at once, or later when `hold` is set).
 */
class FakeRouterHost : public RouterHost
{
public:
    struct Page
    {
        PageRouteInfo route;
        Completer<QVariant> closed;
        // Which page this is: a page built anew has a new number, the kept
        // page keeps its own wherever it stands.
        int id = 0;
    };

    ~FakeRouterHost() override { closeAll(); }

    // As the real page stack does when it goes: pushes still waiting for their
    // page hear that it went away, so no waiting coroutine is left suspended.
    void closeAll()
    {
        const QList<Page> left = std::exchange(pages, {});
        for (Page page : left)
            page.closed.complete(QVariant());
    }

    QCoro::Task<QVariant> pushPage(PageRouteInfo route) override
    {
        pages.append(make(route));
        const Completer<QVariant> closed = pages.last().closed;
        co_return co_await closed;
    }
    void replaceCurrent(PageRouteInfo route) override
    {
        if (!pages.isEmpty())
            pages.takeLast().closed.complete(QVariant());
        pages.append(make(route));
    }
    void replaceStack(QList<PageRouteInfo> routes) override
    {
        const QList<Page> old = std::exchange(pages, {});
        for (const PageRouteInfo &route : routes)
            pages.append(make(route));
        for (Page page : old)
            page.closed.complete(QVariant());
    }
    // As the real page stack does: the pages below that keep their place of
    // the history stay, the last route's page is new, the others are closed.
    void followHistory(QList<PageRouteInfo> history) override
    {
        qsizetype keep = 0;
        while (keep < history.size() - 1 && keep < pages.size() &&
               isSameRoute(pages.at(keep).route, history.at(keep)))
            ++keep;
        const QList<Page> gone = pages.mid(keep);
        pages.resize(keep);
        pages.append(make(history.last()));
        for (qsizetype i = gone.size() - 1; i >= 0; --i) {
            Page page = gone.at(i);
            page.closed.complete(QVariant());
        }
    }
    void popTop(QVariant result) override { pages.takeLast().closed.complete(result); }
    void keepTop() override
    {
        if (!pages.isEmpty()) {
            keptId = pages.last().id;
            keptRoute = pages.last().route;
        }
    }
    void releaseKept() override { keptId = 0; }
    bool keptOnTop() const override
    {
        return keptId != 0 && !pages.isEmpty() && pages.last().id == keptId;
    }
    int stackSize() const override { return int(pages.size()); }
    std::optional<PageRouteInfo> currentRoute() const override
    {
        if (pages.isEmpty())
            return std::nullopt;
        return pages.last().route;
    }

    QStringList names() const
    {
        QStringList out;
        for (const Page &page : pages)
            out << page.route.routeName();
        return out;
    }

    // The kept page's number, 0 for none.
    int topId() const { return pages.isEmpty() ? 0 : pages.last().id; }

    QList<Page> pages;
    int keptId = 0;
    PageRouteInfo keptRoute;
    int lastId = 0;

private:
    // As the real page stack does: the kept page's route gives the kept page,
    // out of its old place; any other route a new page.
    Page make(const PageRouteInfo &route)
    {
        if (keptId != 0 && isSameRoute(route, keptRoute)) {
            for (qsizetype i = 0; i < pages.size(); ++i) {
                if (pages.at(i).id == keptId) {
                    Page old = pages.takeAt(i);
                    old.closed.complete(QVariant());
                    break;
                }
            }
            return {route, {}, keptId};
        }
        return {route, {}, ++lastId};
    }
};

class FakeSessionValidator : public SessionValidator
{
public:
    QCoro::Task<bool> validateAccessToken() override
    {
        ++calls;
        if (!hold)
            co_return signedIn;
        Completer<bool> answer;
        pending.append(answer);
        co_return co_await answer;
    }

    bool signedIn = true;
    bool hold = false;
    int calls = 0;
    QList<Completer<bool>> pending;
};

class FakeLeaveConfirmation : public LeaveConfirmation
{
public:
    QCoro::Task<std::optional<bool>> confirmLeave() override
    {
        ++asked;
        if (!hold)
            co_return answer;
        Completer<std::optional<bool>> given;
        pending.append(given);
        co_return co_await given;
    }

    std::optional<bool> answer;
    int asked = 0;
    // Held questions stay open until the test answers them through `pending`.
    bool hold = false;
    QList<Completer<std::optional<bool>>> pending;
};

inline QStringList routeNames(const QList<PageRouteInfo> &routes)
{
    QStringList out;
    for (const PageRouteInfo &route : routes)
        out << route.routeName();
    return out;
}

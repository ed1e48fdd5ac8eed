#pragma once

#include "system/route/page_route_info.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

/*
 * A check the router runs before a navigation; false stops it.
 */
class RouteGuard
{
public:
    virtual ~RouteGuard() = default;
    virtual QString name() const = 0;
    virtual bool onNavigation(const PageRouteInfo &route) = 0;
};

/*
 * The router's guard. It lets every navigation through: the sign-in check
 * lives in AppNavigator, where it can replace the page by the login page.
 */
class AuthGuard : public RouteGuard
{
public:
    QString name() const override { return QStringLiteral("AuthGuard"); }
    bool onNavigation(const PageRouteInfo &) override { return true; }
};

/*
 * One row of the route table. Pages appear and disappear without a transition.
 */
struct RouteEntry
{
    QString name;                // the route type's name, "DashboardRoute"
    std::optional<QString> path; // as written in the table, "/tutorial/:guideKey?"
    bool initial = false;
    QList<std::shared_ptr<RouteGuard>> guards;
};

/*
 * The configuration of the application's one router: the ordered route table
 * and the global guards. Both are built anew on every read. The widget layer
 * owns the page stack and the page builders; AppNavigator (and the page stack
 * through resolve()) read the table here.
 */
class AppRouter
{
public:
    static QList<RouteEntry> routes();
    static QList<std::shared_ptr<RouteGuard>> guards();

    // The entry of the route (the first whose name matches) once the global
    // guards and then the entry's own have let it through; nothing when the
    // route is not in the table or a guard stopped it.
    static std::optional<RouteEntry> resolve(const PageRouteInfo &route);

    // The path of the route's entry; empty when it has none or is unknown.
    static QString pathOf(const QString &routeName);
};

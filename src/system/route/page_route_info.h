#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

/*
 * The argument record of a typed route. Every record starts with an optional
 * view key (never set by this client) and has a text form for diagnostics:
 * its type name and, in braces, each field as "name: value", key first.
 */
class RouteArgs
{
public:
    virtual ~RouteArgs() = default;

    std::optional<QString> key;

    virtual QString typeName() const = 0;
    QString toString() const;

protected:
    using Fields = QList<QPair<QString, QString>>;
    // Every field after the key, in declaration order, already in text form.
    virtual Fields fields() const = 0;

    static QString text(const std::optional<QString> &value);
    static QString flag(bool value);
};

/*
 * A typed route object: what every navigation names as its target. It carries
 * the route's name (its type's name, such as "DashboardRoute"), its argument
 * record when the route has one, and its path parameters. Cheap to copy: the
 * record is shared and never changed. The navigator keeps these in its history
 * and forward lists; the router finds the table entry by the name.
 *
 * The typed subclasses (app_routes.h) only add constructors; a route copied into
 * a PageRouteInfo loses nothing.
 */
class PageRouteInfo
{
public:
    // An empty route, named by nothing; only a placeholder in containers.
    PageRouteInfo() = default;

    QString routeName() const { return m_name; }
    bool isNull() const { return m_name.isEmpty(); }

    const RouteArgs *args() const { return m_args.get(); }
    template<typename Args>
    const Args *argsAs() const
    {
        return dynamic_cast<const Args *>(m_args.get());
    }

    QVariantMap pathParams() const { return m_pathParams; }
    // No route of this client uses query parameters or a fragment.
    QVariantMap queryParams() const { return {}; }
    QString fragment() const { return {}; }

    template<typename Route>
    bool is() const
    {
        return m_name == Route::name();
    }

protected:
    PageRouteInfo(QString name,
                  std::shared_ptr<const RouteArgs> args = {},
                  QVariantMap pathParams = {});

private:
    QString m_name;
    std::shared_ptr<const RouteArgs> m_args;
    QVariantMap m_pathParams;
};

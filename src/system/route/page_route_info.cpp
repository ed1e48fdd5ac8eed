/*
 * Builds the diagnostic text of argument records and stores the parts of a route.
 */
#include "page_route_info.h"

#include <QStringList>

QString RouteArgs::toString() const
{
    QStringList parts{QStringLiteral("key: %1").arg(text(key))};
    for (const auto &[name, value] : fields())
        parts << QStringLiteral("%1: %2").arg(name, value);
    // One arg() call fills both places in a single pass, so a "%1" inside a value stays as it is.
    // Example: "ResetPasswordRouteArgs{key: null, email: x}".
    return QStringLiteral("%1{%2}").arg(typeName(), parts.join(QStringLiteral(", ")));
}

QString RouteArgs::text(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("null");
}

QString RouteArgs::flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

PageRouteInfo::PageRouteInfo(QString name,
                             std::shared_ptr<const RouteArgs> args,
                             QVariantMap pathParams)
    : m_name(std::move(name))
    , m_args(std::move(args))
    , m_pathParams(std::move(pathParams))
{}

/*
 * Builds the argument records behind the typed routes and turns them into text for diagnostics. A
 * constructor that takes arguments makes a fresh record, fills it and passes it to PageRouteInfo,
 * which holds it as a shared pointer to const, so writing ends with construction. The fields()
 * overrides feed RouteArgs::toString(), which puts the type name and the key in front. Because
 * records are not reused between constructions, two routes built from equal arguments differ under
 * RouterHost::isSameRoute, while copies of one route match.
 */
#include "app_routes.h"

#include <QStringList>

namespace {

// Hands out the record as non-const so that the caller can fill it; it becomes a shared_ptr<const
// RouteArgs> on the way into the base constructor.
template<typename Args>
std::shared_ptr<Args> record()
{
    return std::make_shared<Args>();
}

// nameOf picks the text of one item, so items need no text form of their own. Items named a and b
// give "[a, b]"; an empty list gives "[]".
template<typename Item, typename Name>
QString listText(const QList<Item> &items, Name nameOf)
{
    QStringList names;
    for (const Item &item : items)
        names << nameOf(item);
    return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

RouteArgs::Fields GettingStartedRouteArgs::fields() const
{
    return {{QStringLiteral("guideKey"), text(guideKey)}};
}

RouteArgs::Fields ResetPasswordRouteArgs::fields() const
{
    return {{QStringLiteral("email"), email}};
}

RouteArgs::Fields ActivityDetailRouteArgs::fields() const
{
    return {{QStringLiteral("activityDescription"), activityDescription},
            {QStringLiteral("id"), id}};
}

RouteArgs::Fields ServiceLinkedManagementDetailRouteArgs::fields() const
{
    // Of fromPage only the name is shown, not its own arguments.
    return {{QStringLiteral("fromPage"), fromPage.routeName()}, {QStringLiteral("appId"), appId}};
}

RouteArgs::Fields ServiceUsageDetailRouteArgs::fields() const
{
    return {{QStringLiteral("bizId"), bizId},
            {QStringLiteral("date"), date},
            {QStringLiteral("serviceType"), serviceType},
            {QStringLiteral("dateFull"), dateFull}};
}

RouteArgs::Fields AppWebviewDetailRouteArgs::fields() const
{
    // The order follows the record's declarations, not the constructor's parameters. ::toString is
    // qualified because the inherited RouteArgs::toString() would otherwise hide the free function
    // that takes the enum.
    return {{QStringLiteral("initialUrl"), initialUrl},
            {QStringLiteral("isHideSidebarBeforeLogin"), flag(isHideSidebarBeforeLogin)},
            {QStringLiteral("drawerItems"),
             listText(drawerItems, [](const DrawerItem &item) { return item.key; })},
            {QStringLiteral("showAppBarService"), flag(showAppBarService)},
            {QStringLiteral("appType"), appType},
            {QStringLiteral("appBarServices"),
             listText(appBarServices, [](const AppBarServices &logo) { return logo.imagePath; })},
            {QStringLiteral("serviceType"),
             serviceType ? ::toString(*serviceType) : QStringLiteral("null")},
            {QStringLiteral("pageTitle"), pageTitle},
            {QStringLiteral("drawerTitle"), text(drawerTitle)}};
}

// The record is built in a lambda called at once, because the base must receive it finished and
// exists before anything else of this object. name() is static, so it may be called this early.
ResetPasswordRoute::ResetPasswordRoute(QString email)
    : PageRouteInfo(name(), [&] {
        auto args = record<ResetPasswordRouteArgs>();
        args->email = std::move(email);
        return args;
    }())
{}

AppWebviewDetailRoute::AppWebviewDetailRoute(QString initialUrl,
                                             QList<DrawerItem> drawerItems,
                                             QString appType,
                                             QList<AppBarServices> appBarServices,
                                             QString pageTitle,
                                             std::optional<AppClientServiceStorageKey> serviceType,
                                             std::optional<QString> drawerTitle)
    : PageRouteInfo(name(), [&] {
        auto args = record<AppWebviewDetailRouteArgs>();
        args->initialUrl = std::move(initialUrl);
        args->drawerItems = std::move(drawerItems);
        args->appType = std::move(appType);
        args->appBarServices = std::move(appBarServices);
        args->pageTitle = std::move(pageTitle);
        args->serviceType = serviceType;
        args->drawerTitle = std::move(drawerTitle);
        return args;
    }())
{}

// Passes no record, so args() is null and argsAs<LbBprFormRouteArgs>() gives null for a route made
// here.
LbBprFormRoute::LbBprFormRoute()
    : PageRouteInfo(name())
{}

namespace {
// Args is the concrete record type, not the common base, so that typeName() and the dynamic_cast
// in argsAs() can tell the three detail pages apart.
template<typename Args>
std::shared_ptr<Args> activityDetail(QString activityDescription, QString id)
{
    auto args = record<Args>();
    args->activityDescription = std::move(activityDescription);
    args->id = std::move(id);
    return args;
}
} // namespace

AnalisaMutasiRekeningActivityDetailRoute::AnalisaMutasiRekeningActivityDetailRoute(
    QString activityDescription, QString id)
    : PageRouteInfo(name(),
                    activityDetail<AnalisaMutasiRekeningActivityDetailRouteArgs>(
                        std::move(activityDescription), std::move(id)))
{}

AnalisaSlikActivityDetailRoute::AnalisaSlikActivityDetailRoute(QString activityDescription,
                                                               QString id)
    : PageRouteInfo(name(),
                    activityDetail<AnalisaSlikActivityDetailRouteArgs>(
                        std::move(activityDescription), std::move(id)))
{}

AnalisaPefindoActivityDetailRoute::AnalisaPefindoActivityDetailRoute(QString activityDescription,
                                                                     QString id)
    : PageRouteInfo(name(),
                    activityDetail<AnalisaPefindoActivityDetailRouteArgs>(
                        std::move(activityDescription), std::move(id)))
{}

ServiceLinkedManagementDetailRoute::ServiceLinkedManagementDetailRoute(PageRouteInfo fromPage,
                                                                       QString appId)
    : PageRouteInfo(name(), [&] {
        auto args = record<ServiceLinkedManagementDetailRouteArgs>();
        args->fromPage = std::move(fromPage);
        args->appId = std::move(appId);
        return args;
    }())
{}

ServiceUsageDetailRoute::ServiceUsageDetailRoute(QString bizId,
                                                 QString date,
                                                 QString serviceType,
                                                 QString dateFull)
    : PageRouteInfo(name(), [&] {
        auto args = record<ServiceUsageDetailRouteArgs>();
        args->bizId = std::move(bizId);
        args->date = std::move(date);
        args->serviceType = std::move(serviceType);
        args->dateFull = std::move(dateFull);
        return args;
    }())
{}

GettingStartedRoute::GettingStartedRoute(std::optional<QString> guideKey)
    : PageRouteInfo(
          name(),
          [&] {
              auto args = record<GettingStartedRouteArgs>();
              // Copied, not moved: the path parameters below read guideKey too, and the order in
              // which constructor arguments are evaluated is not fixed. A key "intro" ends up both
              // in the record and as the path parameter; without a key the record holds nullopt
              // and the map is empty.
              args->guideKey = guideKey;
              return args;
          }(),
          guideKey ? QVariantMap{{QStringLiteral("guideKey"), *guideKey}} : QVariantMap{})
{}

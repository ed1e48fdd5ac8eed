/*
 * Declares route types whose static name() is both the string handed to the base constructor and
 * the one PageRouteInfo::is<Route>() compares with, so the two cannot drift apart. Values go from
 * a route's constructor into a record derived from RouteArgs; argsAs<Record>() gives them back, or
 * null when the route carries another record or none. The records' typeName() and fields() serve
 * RouteArgs::toString(). A field added to a record shows up in that text only once the matching
 * fields() lists it.
 */
#pragma once

#include "system/route/app_bar_services.h"
#include "system/route/drawer_item.h"
#include "system/route/page_route_info.h"
#include "system/services/app_local_storage.h"

/*
 * The typed route objects of the route table, one class per page, each named
 * after itself ("DashboardRoute"), and the argument records of the routes that
 * take arguments. Construct one and hand it to AppNavigator.
 */

// A route without arguments: its name and a constructor, nothing else.
#define TALVYN_PLAIN_ROUTE(Type)                                                                   \
    class Type : public PageRouteInfo                                                              \
    {                                                                                              \
    public:                                                                                        \
        static QString name() { return QStringLiteral(#Type); }                                    \
        Type()                                                                                     \
            : PageRouteInfo(name())                                                                \
        {}                                                                                         \
    }

// Each of these lines defines a full class. The macro turns the type's spelling into the route
// name, so SplashRoute::name() is "SplashRoute" and renaming a class renames its route. Routes
// made this way have a null args() and empty path parameters.
TALVYN_PLAIN_ROUTE(SplashRoute);
TALVYN_PLAIN_ROUTE(LoginRoute);
TALVYN_PLAIN_ROUTE(ForgotPasswordRoute);
TALVYN_PLAIN_ROUTE(DemoRoute);
TALVYN_PLAIN_ROUTE(RegisterBprRoute);
TALVYN_PLAIN_ROUTE(MainRoute);
TALVYN_PLAIN_ROUTE(TermsAndConditionsRoute);
TALVYN_PLAIN_ROUTE(PrivacyPolicyRoute);
TALVYN_PLAIN_ROUTE(ContactUsRoute);
TALVYN_PLAIN_ROUTE(LinkageCreditStepOneRoute);
TALVYN_PLAIN_ROUTE(LinkageCreditStepTwoRoute);
TALVYN_PLAIN_ROUTE(LinkageCreditStepThreeRoute);
TALVYN_PLAIN_ROUTE(LinkageCreditStepFourRoute);
TALVYN_PLAIN_ROUTE(LinkageCreditStepFiveRoute);
TALVYN_PLAIN_ROUTE(ColendingDenganJaminanRoute);
TALVYN_PLAIN_ROUTE(ColendingTanpaJaminanRoute);
TALVYN_PLAIN_ROUTE(LinkageDepositoRoute);
TALVYN_PLAIN_ROUTE(LinkageSubmissionRoute);
TALVYN_PLAIN_ROUTE(ColendingSubmissionRoute);
TALVYN_PLAIN_ROUTE(LbBprTableRoute);
TALVYN_PLAIN_ROUTE(DashboardRoute);
TALVYN_PLAIN_ROUTE(LinkageCreditMainRoute);
TALVYN_PLAIN_ROUTE(ServiceLinkedManagementRoute);
TALVYN_PLAIN_ROUTE(UserAccessManagementRoute);
TALVYN_PLAIN_ROUTE(DashboardDetailRoute);
TALVYN_PLAIN_ROUTE(LbbprListRoute);
TALVYN_PLAIN_ROUTE(RegistrationFormRoute);
TALVYN_PLAIN_ROUTE(AnalisaMutasiRekeningActivityListRoute);
TALVYN_PLAIN_ROUTE(AnalisaMutasiRekeningUploadMutationRoute);
TALVYN_PLAIN_ROUTE(AnalisaSlikActivityListRoute);
TALVYN_PLAIN_ROUTE(AnalisaSlikUploadRoute);
TALVYN_PLAIN_ROUTE(AnalisaMutasiRekeningSettingRoute);
TALVYN_PLAIN_ROUTE(IdVerificationActivityListRoute);
TALVYN_PLAIN_ROUTE(AnalisaKtpAjukanRoute);
TALVYN_PLAIN_ROUTE(ServiceUsageRoute);
TALVYN_PLAIN_ROUTE(BillingRoute);
TALVYN_PLAIN_ROUTE(ServiceBillRoute);
TALVYN_PLAIN_ROUTE(NpwpActivityListRoute);
TALVYN_PLAIN_ROUTE(AjukanVerifikasiNpwpRoute);
TALVYN_PLAIN_ROUTE(AnalisaPefindoActivityListRoute);
TALVYN_PLAIN_ROUTE(AnalisaPefindoUploadRoute);

#undef TALVYN_PLAIN_ROUTE

// ---- Argument records -------------------------------------------------------

class GettingStartedRouteArgs : public RouteArgs
{
public:
    // nullopt reads "null" in the text form. An empty string is a different value: it reads as
    // nothing after the colon and still makes GettingStartedRoute add a path parameter.
    std::optional<QString> guideKey;

    QString typeName() const override { return QStringLiteral("GettingStartedRouteArgs"); }

protected:
    Fields fields() const override;
};

class ResetPasswordRouteArgs : public RouteArgs
{
public:
    QString email;

    QString typeName() const override { return QStringLiteral("ResetPasswordRouteArgs"); }

protected:
    Fields fields() const override;
};

// The three activity-detail pages take the same two fields.
class ActivityDetailRouteArgs : public RouteArgs
{
public:
    QString activityDescription;
    QString id;

protected:
    Fields fields() const override;
};

// Adds no data, only a type of its own. A cast to this type fails for the other two detail
// records, while argsAs<ActivityDetailRouteArgs>() accepts all three and is enough to read the two
// fields.
class AnalisaMutasiRekeningActivityDetailRouteArgs : public ActivityDetailRouteArgs
{
public:
    QString typeName() const override
    {
        return QStringLiteral("AnalisaMutasiRekeningActivityDetailRouteArgs");
    }
};

class AnalisaPefindoActivityDetailRouteArgs : public ActivityDetailRouteArgs
{
public:
    QString typeName() const override
    {
        return QStringLiteral("AnalisaPefindoActivityDetailRouteArgs");
    }
};

class AnalisaSlikActivityDetailRouteArgs : public ActivityDetailRouteArgs
{
public:
    QString typeName() const override
    {
        return QStringLiteral("AnalisaSlikActivityDetailRouteArgs");
    }
};

class ServiceLinkedManagementDetailRouteArgs : public RouteArgs
{
public:
    // Held by value, yet it shares that page's argument record and keeps it alive as long as this
    // one lives.
    PageRouteInfo fromPage; // the page the user came from; the detail page itself ignores it
    QString appId;

    QString typeName() const override
    {
        return QStringLiteral("ServiceLinkedManagementDetailRouteArgs");
    }

protected:
    Fields fields() const override;
};

class ServiceUsageDetailRouteArgs : public RouteArgs
{
public:
    QString bizId;
    QString date; // the month, "MM-yyyy"
    QString serviceType;
    QString dateFull; // the date as the usage list gave it

    QString typeName() const override { return QStringLiteral("ServiceUsageDetailRouteArgs"); }

protected:
    Fields fields() const override;
};

class AppWebviewDetailRouteArgs : public RouteArgs
{
public:
    QString initialUrl;
    // Not a constructor parameter of AppWebviewDetailRoute, so this initialiser decides the value
    // for routes built that way; the same holds for showAppBarService.
    bool isHideSidebarBeforeLogin = true;
    // Each item holds its onTap as a std::function, so what a callback captures by value lives at
    // least as long as this record, also while the route sits in a history.
    QList<DrawerItem> drawerItems;
    bool showAppBarService = true;
    QString appType;
    QList<AppBarServices> appBarServices;
    std::optional<AppClientServiceStorageKey> serviceType;
    QString pageTitle;
    std::optional<QString> drawerTitle;

    QString typeName() const override { return QStringLiteral("AppWebviewDetailRouteArgs"); }

protected:
    Fields fields() const override;
};

// Has no fields beyond the inherited key, so with the key unset toString() gives
// "LbBprFormRouteArgs{key: null}".
class LbBprFormRouteArgs : public RouteArgs
{
public:
    QString typeName() const override { return QStringLiteral("LbBprFormRouteArgs"); }

protected:
    Fields fields() const override { return {}; }
};

// ---- Routes with arguments ----------------------------------------------------

class ResetPasswordRoute : public PageRouteInfo
{
public:
    static QString name() { return QStringLiteral("ResetPasswordRoute"); }
    // explicit keeps a bare QString from turning into a route by itself.
    explicit ResetPasswordRoute(QString email);
};

class AppWebviewDetailRoute : public PageRouteInfo
{
public:
    static QString name() { return QStringLiteral("AppWebviewDetailRoute"); }
    // The parameter order differs from the record's field order: pageTitle comes before
    // serviceType, so that the two optional values stand last and can be left out. To pass a
    // drawerTitle, serviceType has to be given too, if only as std::nullopt.
    AppWebviewDetailRoute(QString initialUrl,
                          QList<DrawerItem> drawerItems,
                          QString appType,
                          QList<AppBarServices> appBarServices,
                          QString pageTitle,
                          std::optional<AppClientServiceStorageKey> serviceType = std::nullopt,
                          std::optional<QString> drawerTitle = std::nullopt);
};

// Takes nothing; its page reads the record and falls back to an empty one.
class LbBprFormRoute : public PageRouteInfo
{
public:
    static QString name() { return QStringLiteral("LbBprFormRoute"); }
    LbBprFormRoute();
};

class AnalisaMutasiRekeningActivityDetailRoute : public PageRouteInfo
{
public:
    static QString name() { return QStringLiteral("AnalisaMutasiRekeningActivityDetailRoute"); }
    // Both parameters are QString, so a call with them swapped still compiles: the description
    // comes first, the id second. The other two activity-detail routes use the same order.
    AnalisaMutasiRekeningActivityDetailRoute(QString activityDescription, QString id);
};

class ServiceLinkedManagementDetailRoute : public PageRouteInfo
{
public:
    static QString name() { return QStringLiteral("ServiceLinkedManagementDetailRoute"); }
    // A typed route passed as fromPage is sliced to PageRouteInfo, which keeps its name, record
    // and path parameters because the subclasses here add no data members.
    ServiceLinkedManagementDetailRoute(PageRouteInfo fromPage, QString appId);
};

class AnalisaSlikActivityDetailRoute : public PageRouteInfo
{
public:
    static QString name() { return QStringLiteral("AnalisaSlikActivityDetailRoute"); }
    AnalisaSlikActivityDetailRoute(QString activityDescription, QString id);
};

class ServiceUsageDetailRoute : public PageRouteInfo
{
public:
    static QString name() { return QStringLiteral("ServiceUsageDetailRoute"); }
    // Four texts in a row, in the order of the record's fields; the compiler cannot notice a swap,
    // for instance of date and dateFull.
    ServiceUsageDetailRoute(QString bizId, QString date, QString serviceType, QString dateFull);
};

class AnalisaPefindoActivityDetailRoute : public PageRouteInfo
{
public:
    static QString name() { return QStringLiteral("AnalisaPefindoActivityDetailRoute"); }
    AnalisaPefindoActivityDetailRoute(QString activityDescription, QString id);
};

// The tutorial page; the guide key also travels as the path parameter "guideKey".
class GettingStartedRoute : public PageRouteInfo
{
public:
    static QString name() { return QStringLiteral("GettingStartedRoute"); }
    // Without an argument the route has a record with no key and no path parameter.
    explicit GettingStartedRoute(std::optional<QString> guideKey = std::nullopt);
};

/*
 * Makes the marketplace backend's calls about apps: which are enabled, signing in to one,
 * approvals, pricing schemes, benefits and images. A typical method builds a query or an ordered
 * JSON body, awaits the shared client with the user's token, and hands the reply to decodedRead
 * together with its own name, so that a log line tells which call could not be read. Two methods
 * differ: appsAppAuth also reads the body of a refusal, and appsAppApprovalDownloadPdf returns
 * bytes with the reply they came from. No state is kept between calls.
 */
#include "eda_repository.h"

#include "data/api/client/api_client_talvyn_connect_marketplace.h"
#include "data/api/repository/reply_decoding.h"
#include "system/services/app_local_logger.h"

#include <QJsonArray>

namespace {

// Created on first use and then shared by every call; C++ makes the initialization of a local
// static safe across threads.
const AppLocalLogger &logger()
{
    static const AppLocalLogger log("talvyn.repository.eda");
    return log;
}

ApiClientTalvynConnectMarketplace &client()
{
    return ApiClientTalvynConnectMarketplace::instance();
}

// A read's outcome: the decoded 2xx reply with a body, or why there is none. A
// reply that does not decode is logged by the reader's error, which never
// quotes the body.
template<typename T>
ApiResult<T> decodedRead(const ApiReply &reply, const char *operation)
{
    ApiResult<T> result = ReplyDecoding::successReply<T>(reply);
    // Only a decoding error is logged. A result without a value and without an error text passes
    // silently, and the caller has to look at the result itself. Both texts go into one arg()
    // call, which fills the places in a single pass, so a "%1" inside the error text is not
    // replaced.
    if (!result.error.isEmpty())
        logger().e(QStringLiteral("%1: the reply did not decode: %2")
                       .arg(QLatin1String(operation), result.error));
    return result;
}

// A submission's outcome: the decoded reply, or nothing.
template<typename T>
std::optional<T> successOrNothing(const ApiReply &reply, const char *operation)
{
    // Only the value is moved out of the temporary result. The error text and any failure details
    // are dropped, so after this the log is the only place that tells why a reply did not decode.
    return std::move(decodedRead<T>(reply, operation).value);
}

} // namespace

QCoro::Task<ApiResult<AppsEnableDisableListResponse>>
EdaRepository::getAppsEnableDisableList(QString bizId, QString token)
{
    // Every app in one page: the list is never paged here.
    const QueryList query{{QStringLiteral("bizId"), bizId},
                          {QStringLiteral("perPage"), QStringLiteral("999999")},
                          {QStringLiteral("page"), QStringLiteral("1")},
                          {QStringLiteral("ordering"), QStringLiteral("ASC")}};
    const QString path = QStringLiteral("/apps/enable-disable/list");
    // The optional always holds a value here, even when the token is an empty text, so the client
    // never sees "no token" from this method. The other methods that wrap their token this way
    // behave alike.
    const std::optional<QString> bearer = token;
    const ApiReply reply = co_await client().get(path, query, bearer);
    co_return decodedRead<AppsEnableDisableListResponse>(reply, "getAppsEnableDisableList");
}

QCoro::Task<ApiResult<AppsEnableDisableDetailResponse>>
EdaRepository::getAppsEnableDisableDetail(QString appId, QString bizId, QString token)
{
    // Both ids are needed in the query: the app, and the bank whose setting for it is read.
    const QueryList query{{QStringLiteral("bizId"), bizId}, {QStringLiteral("appId"), appId}};
    const QString path = QStringLiteral("/apps/enable-disable/detail");
    const std::optional<QString> bearer = token;
    const ApiReply reply = co_await client().get(path, query, bearer);
    co_return decodedRead<AppsEnableDisableDetailResponse>(reply, "getAppsEnableDisableDetail");
}

QCoro::Task<ApiResult<AppsEnableDisableAssignResponse>> EdaRepository::appsEnableDisableAssign(
    QString appId, QString bizId, QString token, QString status, QString userId)
{
    // OrderedJsonObject keeps the keys in the order written here, where QJsonObject would sort
    // them by name. The status text goes out exactly as the caller gave it.
    const OrderedJsonObject body{{QStringLiteral("bizId"), bizId},
                                 {QStringLiteral("userId"), userId},
                                 {QStringLiteral("appId"), appId},
                                 {QStringLiteral("status"), status}};
    const QString path = QStringLiteral("/apps/enable-disable/assign");
    const std::optional<QString> bearer = token;
    const ApiReply reply = co_await client().post(path, body, bearer);
    co_return decodedRead<AppsEnableDisableAssignResponse>(reply, "appsEnableDisableAssign");
}

QCoro::Task<ApiResult<AppsAppAuthResponse>> EdaRepository::appsAppAuth(
    QString appId, QString bizId, QString email, QString token, QString password, QString userId)
{
    const OrderedJsonObject body{{QStringLiteral("bizId"), bizId},
                                 {QStringLiteral("userId"), userId},
                                 {QStringLiteral("appId"), appId},
                                 {QStringLiteral("email"), email},
                                 {QStringLiteral("password"), password}};
    const QString path = QStringLiteral("/apps/app-auth");
    const std::optional<QString> bearer = token;
    const ApiReply reply = co_await client().post(path, body, bearer);
    // Three outcomes follow: a success status is decoded like any other read, a 401 gives only its
    // failure, and any other failed reply, such as a 400, has its body read for the backend's
    // explanation.
    if (reply.ok)
        co_return decodedRead<AppsAppAuthResponse>(reply, "appsAppAuth");
    // A refusal's envelope tells the user why; without one, the failure does.
    // A 401 has signed the user out already.
    if (reply.statusCode() == 401)
        co_return ApiResult<AppsAppAuthResponse>::failedWith(ApiFailure::of(reply));
    // The reply is not ok at this point, so decodedRead, which takes only successful replies,
    // would lose the explanation in the body. This reader is used because it takes the envelope of
    // a failed reply too.
    ApiResult<AppsAppAuthResponse> refused =
        ReplyDecoding::mainBackendReply<AppsAppAuthResponse>(reply);
    // Logged at the lower level d, where decodedRead uses e: the request had already failed, and
    // an unreadable body only means that there is no explanation to show.
    if (!refused.error.isEmpty())
        logger().d(
            QStringLiteral("appsAppAuth: the error reply did not decode: %1").arg(refused.error));
    co_return refused;
}

QCoro::Task<ApiResult<AppsAppApprovalListResponse>>
EdaRepository::appsAppApprovalList(QString appApprovalTypes, QString appId, QString token)
{
    // The approval types are one text, passed on as given; the method neither splits nor checks
    // them.
    const QueryList query{{QStringLiteral("appId"), appId},
                          {QStringLiteral("appApprovalTypes"), appApprovalTypes}};
    const QString path = QStringLiteral("/app-approval/list");
    const std::optional<QString> bearer = token;
    const ApiReply reply = co_await client().get(path, query, bearer);
    co_return decodedRead<AppsAppApprovalListResponse>(reply, "appsAppApprovalList");
}

QCoro::Task<std::optional<AppsAppApprovalUsersAddResponse>>
EdaRepository::appsAppApprovalUsersAdd(QString appApprovalId, QString token, QString userId)
{
    // The user being added is named in the body, while the token tells who is asking.
    const OrderedJsonObject body{{QStringLiteral("appApprovalId"), appApprovalId},
                                 {QStringLiteral("userId"), userId}};
    const QString path = QStringLiteral("/app-approval-users/add");
    const std::optional<QString> bearer = token;
    const ApiReply reply = co_await client().post(path, body, bearer);
    // The caller gets an empty optional both for a failed request and for a reply that did not
    // decode, so it cannot tell these apart.
    co_return successOrNothing<AppsAppApprovalUsersAddResponse>(reply, "appsAppApprovalUsersAdd");
}

QCoro::Task<ByteDownloadReply> EdaRepository::appsAppApprovalDownloadPdf(QString appId,
                                                                         QString bizId,
                                                                         QString token,
                                                                         QStringList types)
{
    // The keys sort as the backend expects them: appId, bizId, types.
    const QJsonObject body{{QStringLiteral("appId"), appId},
                           {QStringLiteral("bizId"), bizId},
                           {QStringLiteral("types"), QJsonArray::fromStringList(types)}};
    ByteDownloadReply result;
    // The reply is stored before its status is checked, so the caller has it in every case and can
    // read the cause when there is no download.
    result.reply = co_await client().postByte(body, token);
    // Only a 201 brings the file; a 200 leaves download empty although the reply is ok. The
    // response is dereferenced only past this check, since a request that got no answer may have
    // none. The headers go along with the bytes for the caller to use.
    if (result.reply.ok && result.reply.statusCode() == 201)
        result.download = ByteDownload{result.reply.download(), result.reply.response->headers};
    co_return result;
}

QCoro::Task<ApiResult<AppsAppPricingSchemesListResponse>>
EdaRepository::appsAppPricingSchemesList(QString appId, QString token)
{
    // The app id is the only filter and no page is asked for, so the reply is taken as the whole
    // list. appsAppBenefitsList works the same way on its own path.
    const QueryList query{{QStringLiteral("appId"), appId}};
    const QString path = QStringLiteral("/app-pricing-schemes/list");
    const std::optional<QString> bearer = token;
    const ApiReply reply = co_await client().get(path, query, bearer);
    co_return decodedRead<AppsAppPricingSchemesListResponse>(reply, "appsAppPricingSchemesList");
}

QCoro::Task<ApiResult<AppsAppBenefitsListResponse>>
EdaRepository::appsAppBenefitsList(QString appId, QString token)
{
    const QueryList query{{QStringLiteral("appId"), appId}};
    const QString path = QStringLiteral("/app-benefits/list");
    const std::optional<QString> bearer = token;
    const ApiReply reply = co_await client().get(path, query, bearer);
    co_return decodedRead<AppsAppBenefitsListResponse>(reply, "appsAppBenefitsList");
}

QCoro::Task<ApiResult<AppsAppImageAssetsListResponse>>
EdaRepository::appsImageAssetsList(QString appId, QString token, QString type)
{
    // The type narrows the images of one app and is sent even when empty, since no value is
    // checked here.
    const QueryList query{{QStringLiteral("appId"), appId}, {QStringLiteral("type"), type}};
    const QString path = QStringLiteral("/app-image-assets/list");
    const std::optional<QString> bearer = token;
    const ApiReply reply = co_await client().get(path, query, bearer);
    co_return decodedRead<AppsAppImageAssetsListResponse>(reply, "appsImageAssetsList");
}

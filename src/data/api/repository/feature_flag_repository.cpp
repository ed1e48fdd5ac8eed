/*
 * Sends a GET, a POST and a PATCH for feature flags through the shared main-backend client and
 * turns each raw reply into an ApiResult. Control runs the same way each time: build the query or
 * JSON body, await the client, decode the reply, log a decoding error of a success. Creating parts
 * from the other two after the request: it also decodes a failed request's body, and it hides a
 * success's decoding error from the caller.
 */
#include "feature_flag_repository.h"

#include "data/api/client/api_client_talvyn_connect_marketplace.h"
#include "data/api/repository/reply_decoding.h"
#include "system/services/app_local_logger.h"

namespace {

const AppLocalLogger &logger()
{
    // Built on the first call and then kept, so the coroutines here log through one object.
    static const AppLocalLogger log("talvyn.repository");
    return log;
}

ApiClientTalvynConnectMarketplace &client()
{
    return ApiClientTalvynConnectMarketplace::instance();
}

// A success reply's model; a decoding error is logged under the given heading.
template<typename T>
ApiResult<T> successOrLog(const ApiReply &reply, const QString &heading)
{
    // The error is logged and still returned, so a caller that must stay quiet about it has to
    // clear it itself.
    ApiResult<T> result = ReplyDecoding::successReply<T>(reply);
    if (!result.error.isEmpty())
        logger().e(heading + result.error);
    return result;
}

} // namespace

QCoro::Task<ApiResult<GetDetailFeatureFlagResponse>>
FeatureFlagRepository::getDetailFeatureFlag(QString bizId)
{
    // Arguments are built before the co_await: g++ 12 cannot keep a braced list in one.
    const QueryList query{{QStringLiteral("bizId"), bizId}};
    const ApiReply reply =
        co_await client().get(QStringLiteral("/feature-flags/get-detail"), query);
    ApiResult<GetDetailFeatureFlagResponse> result =
        ReplyDecoding::successReply<GetDetailFeatureFlagResponse>(reply);
    if (!result.error.isEmpty())
        logger().e(QStringLiteral("Error getting feature flag details: ") + result.error);
    co_return result;
}

QCoro::Task<ApiResult<CreateFeatureFlagResponse>>
FeatureFlagRepository::createFeatureFlag(QString bizId, QJsonObject featureJson)
{
    // QJsonObject writes its keys sorted, which is the order the backend documents.
    const QJsonObject body{{QStringLiteral("bizId"), bizId},
                           {QStringLiteral("featureJson"), featureJson}};
    const ApiReply reply = co_await client().post(QStringLiteral("/feature-flags/create"), body);
    if (reply.ok) {
        ApiResult<CreateFeatureFlagResponse> result = successOrLog<CreateFeatureFlagResponse>(
            reply, QStringLiteral("Error creating feature flag: "));
        // Its error was logged; the caller reads a success without a model as nothing.
        result.error.clear();
        co_return result;
    }
    ApiResult<CreateFeatureFlagResponse> result;
    // The empty body is tested first because there is nothing to decode: a bodiless 502 gives
    // "HTTP 502 without a body". Without any response both branches are skipped, leaving neither
    // value nor error, just the failure below.
    if (reply.hasResponse() && reply.body().isEmpty())
        result.error = QStringLiteral("HTTP %1 without a body").arg(reply.statusCode());
    else if (reply.hasResponse())
        result = ReplyDecoding::model<CreateFeatureFlagResponse>(reply);
    // Set last, because the assignment from the decoder replaces the whole result and would wipe a
    // failure stored earlier.
    result.failure = ApiFailure::of(reply);
    co_return result;
}

QCoro::Task<ApiResult<UpdateFeatureFlagResponse>>
FeatureFlagRepository::updateFeatureFlag(QString featureFlagId, QJsonObject featureJson)
{
    const QJsonObject body{{QStringLiteral("featureFlagId"), featureFlagId},
                           {QStringLiteral("featureJson"), featureJson}};
    const ApiReply reply = co_await client().patch(QStringLiteral("/feature-flags/update"), body);
    co_return successOrLog<UpdateFeatureFlagResponse>(
        reply, QStringLiteral("Error updating feature flag: "));
}

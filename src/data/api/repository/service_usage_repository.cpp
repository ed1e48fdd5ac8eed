/*
 * Fetches usage history pages and single-service details through the marketplace client and
 * decodes the replies. Both requests first await the stored token, then build a query, await the
 * GET and pass the reply to a decoder through ReplyDecoding::away. The list uses the shared
 * main-backend decoder; the detail goes through readDetail, because its answer may sit in "data"
 * or at the top level. The coroutines take their arguments by value and use no member state, so
 * they don't depend on the caller's strings or on this object after a suspension.
 */
#include "service_usage_repository.h"

#include "data/api/client/api_client_talvyn_connect_marketplace.h"
#include "data/api/repository/reply_decoding.h"
#include "system/services/app_local_storage.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcServiceUsage, "talvyn.service_usage")

QCoro::Task<std::optional<QString>> ServiceUsageRepository::accessToken()
{
    // Nothing of this object is touched after a suspension: its owner may go first.
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    co_return store->getAccessToken();
}

QueryList ServiceUsageRepository::historyQuery(const QString &bizId,
                                               int page,
                                               const std::optional<QString> &dateStart,
                                               const std::optional<QString> &dateEnd,
                                               const std::optional<QString> &ordering)
{
    // These three keys are sent whatever their values: page 2 without filters gives page=2,
    // perPage=10 and the bizId, in that order.
    QueryList query{{QStringLiteral("page"), QString::number(page)},
                    {QStringLiteral("perPage"), QString::number(kHistoryPageSize)},
                    {QStringLiteral("bizId"), bizId}};
    // The presence test must come first, since reading an absent optional is undefined.
    if (dateStart && !dateStart->isEmpty())
        query.append({QStringLiteral("dateStart"), *dateStart});
    if (dateEnd && !dateEnd->isEmpty())
        query.append({QStringLiteral("dateEnd"), *dateEnd});
    if (ordering && !ordering->isEmpty())
        query.append({QStringLiteral("ordering"), *ordering});
    return query;
}

QCoro::Task<ApiResult<ServiceUsageListResponse>>
ServiceUsageRepository::getServiceUsageList(QString bizId,
                                            int page,
                                            std::optional<QString> dateStart,
                                            std::optional<QString> dateEnd,
                                            std::optional<QString> ordering)
{
    const std::optional<QString> token = co_await accessToken();
    QueryList query = historyQuery(bizId, page, dateStart, dateEnd, ordering);
    const ApiReply reply = co_await ApiClientTalvynConnectMarketplace::instance().get(
        QStringLiteral("/billable-event/usage-history-list"), std::move(query), token);
    // A failure with a body is read like a success: as a rule an answer without
    // data. The caller logs the failure it saw.
    co_return co_await ReplyDecoding::away(reply, [](const ApiReply &answer) {
        return ReplyDecoding::mainBackendReply<ServiceUsageListResponse>(answer);
    });
}

// Sorts a reply into value, error or neither. The order of the checks matters: the empty body goes
// first, then unreadable JSON, then the place of the answer.
ApiResult<ServiceUsageDetailResponse> ServiceUsageRepository::readDetail(const ApiReply &reply)
{
    const bool failed = !reply.ok;
    ApiResult<ServiceUsageDetailResponse> result;
    // An empty body is an error only after a success; after a failure the result stays without
    // value and error.
    if (reply.body().isEmpty()) {
        if (!failed)
            result.error = QStringLiteral("the reply has no body");
        return result;
    }
    QString error;
    // The JSON the client may have read already (see HttpResponse::parsed).
    const std::optional<QJsonObject> json = ReplyDecoding::jsonObject(reply, &error);
    // Comes before the status is looked at again, so a failure with an unreadable body gives an
    // error too, not an empty result.
    if (!json) {
        result.error = error;
        return result;
    }
    const QJsonValue data = json->value(QLatin1String("data"));
    // A null "data" counts as absent, so a successful {"data": null, ...} is decoded from the top
    // level.
    const bool wrapped = !data.isUndefined() && !data.isNull();
    if (failed && !wrapped)
        return result;
    // Holds for failures as well: a "data" that is a text or a list is an error under any status.
    if (wrapped && !data.isObject()) {
        result.error = QStringLiteral("field \"data\" is not an object");
        return result;
    }
    result.value = ServiceUsageDetailResponse::fromJson(wrapped ? data.toObject() : *json, &error);
    if (!result.value)
        result.error = error;
    return result;
}

QCoro::Task<ApiResult<ServiceUsageDetailResponse>> ServiceUsageRepository::getServiceUsageDetail(
    QString bizId, QString date, qint64 page, qint64 perPage, QString serviceType)
{
    const std::optional<QString> token = co_await accessToken();
    QueryList query{{QStringLiteral("page"), QString::number(page)},
                    {QStringLiteral("perPage"), QString::number(perPage)},
                    {QStringLiteral("bizId"), bizId},
                    {QStringLiteral("date"), date},
                    {QStringLiteral("serviceType"), serviceType}};
    const ApiReply reply = co_await ApiClientTalvynConnectMarketplace::instance().get(
        QStringLiteral("/billable-event/usage-history-detail"), std::move(query), token);
    // The caller logs the failure it saw.
    if (!reply.hasResponse())
        co_return ReplyDecoding::stamped(ApiResult<ServiceUsageDetailResponse>(), reply);
    // The month may bring thousands of records: read as JSON once, by the
    // client, and made models on the reply worker when that large.
    co_return co_await ReplyDecoding::away(reply, [](const ApiReply &answer) {
        return ReplyDecoding::stamped(readDetail(answer), answer);
    });
}

#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/service_usage/service_usage_responses.h"

#include <QCoro/QCoroTask>

#include <optional>

/*
 * The client side of the bank's usage history on the main backend: one page
 * of the history (one row per service and month) and the detail of one
 * service in one month. Each call sends the access token stored at the time
 * of the call. The usage screens own one each.
 *
 * A call gives an ApiResult: the model; nothing (no value, no error) when
 * there is nothing to read; or a decoding error when a body came that is not
 * the expected answer. The callers treat an error as no answer.
 */
class ServiceUsageRepository
{
public:
    static constexpr int kHistoryPageSize = 10;

    // "dateStart" and "dateEnd" are months as "MM-yyyy"; an empty or absent
    // text leaves its key out, as does an empty ordering.
    QCoro::Task<ApiResult<ServiceUsageListResponse>>
    getServiceUsageList(QString bizId,
                        int page,
                        std::optional<QString> dateStart = std::nullopt,
                        std::optional<QString> dateEnd = std::nullopt,
                        std::optional<QString> ordering = std::nullopt);

    // date is the month as "MM-yyyy". An answer wrapped in a non-null "data"
    // member is read from there, else from the top level; an HTTP failure counts
    // only when its body carries "data".
    QCoro::Task<ApiResult<ServiceUsageDetailResponse>> getServiceUsageDetail(
        QString bizId, QString date, qint64 page, qint64 perPage, QString serviceType);

    static QueryList historyQuery(const QString &bizId,
                                  int page,
                                  const std::optional<QString> &dateStart,
                                  const std::optional<QString> &dateEnd,
                                  const std::optional<QString> &ordering);
    // The detail answer of one reply, by the rule above (a failure status
    // reads only a "data" member).
    static ApiResult<ServiceUsageDetailResponse> readDetail(const ApiReply &reply);

private:
    static QCoro::Task<std::optional<QString>> accessToken();
};

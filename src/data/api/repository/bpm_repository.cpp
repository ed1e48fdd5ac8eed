/*
 * Fetches a bank's users with a single GET and passes the reply to ReplyDecoding::away, whose
 * callback turns it into the typed result.
 */
#include "bpm_repository.h"

#include "data/api/client/api_client_talvyn_connect_marketplace.h"
#include "data/api/repository/reply_decoding.h"

QCoro::Task<ApiResult<BizUsersListResponse>> BpmRepository::getBizUserList(QString bizId,
                                                                           QString token)
{
    // One page of 999999 stands in for the whole list, so no later page is ever requested.
    const QueryList query{{QStringLiteral("bizId"), bizId},
                          {QStringLiteral("perPage"), QStringLiteral("999999")},
                          {QStringLiteral("page"), QStringLiteral("1")}};
    const QString path = QStringLiteral("/biz-users/list");
    const std::optional<QString> bearer = token;
    const ApiReply reply =
        co_await ApiClientTalvynConnectMarketplace::instance().get(path, query, bearer);
    co_return co_await ReplyDecoding::away(reply, [](const ApiReply &answer) {
        return ReplyDecoding::successReply<BizUsersListResponse>(answer);
    });
}

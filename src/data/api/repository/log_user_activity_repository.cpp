/*
 * Builds one activity entry as an ordered JSON object, posts it through the marketplace client and
 * decodes the answer only when it is a success with a body.
 */
#include "log_user_activity_repository.h"

#include "data/api/client/api_client_talvyn_connect_marketplace.h"
#include "data/api/repository/reply_decoding.h"

QCoro::Task<ApiResult<LogUserActivityResponse>>
LogUserActivityRepository::logUserActivity(std::optional<QString> collection,
                                           QString eventType,
                                           OrderedJsonObject payloadAfter,
                                           OrderedJsonObject payloadBefore,
                                           QString userId,
                                           QString userName)
{
    // The body is built in steps so that an absent collection leaves its key out, instead of
    // sending it as null or empty text.
    OrderedJsonObject body{{QStringLiteral("service"), QStringLiteral("tc-be")}};
    if (collection)
        body.insert(QStringLiteral("collection"), *collection);
    body.insert(QStringLiteral("event_type"), eventType)
        .insert(QStringLiteral("payload_after"), payloadAfter)
        .insert(QStringLiteral("payload_before"), payloadBefore)
        .insert(QStringLiteral("user_id"), userId)
        .insert(QStringLiteral("user_name"), userName);
    const ApiReply reply = co_await ApiClientTalvynConnectMarketplace::instance().post(
        QStringLiteral("/log-user/activity/create"), std::move(body));
    // A refused entry comes back with neither value nor decoding error, but successReply still
    // stamps it with the reason it failed.
    co_return ReplyDecoding::successReply<LogUserActivityResponse>(reply);
}

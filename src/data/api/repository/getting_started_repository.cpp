/*
 * Fetches the guide list with one GET and decodes it, then logs why a failed request brought no
 * usable envelope and clears its error.
 */
#include "getting_started_repository.h"

#include "data/api/client/api_client_talvyn_connect_marketplace.h"
#include "data/api/repository/reply_decoding.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcGuides, "talvyn.guides")

QCoro::Task<ApiResult<GuideListApiResponse>> GettingStartedRepository::getGuides()
{
    const ApiReply reply = co_await ApiClientTalvynConnectMarketplace::instance().get(
        QStringLiteral("/cms/getting-started-guide/list"));
    ApiResult<GuideListApiResponse> result =
        ReplyDecoding::mainBackendReply<GuideListApiResponse>(reply);
    if (!reply.ok) {
        // An absent response or empty body is logged with the transport's text, since there is no
        // JSON to complain about; otherwise the decoder's message is logged, before it is cleared
        // below.
        if (!reply.hasResponse() || reply.body().isEmpty())
            qCWarning(lcGuides, "err: %s", qPrintable(reply.errorText));
        else if (!result.ok())
            qCWarning(lcGuides, "err json: %s", qPrintable(result.error));
        // A failure is never an error for the caller: nothing or the decoded body.
        if (!result.ok())
            result.error.clear();
    }
    co_return result;
}

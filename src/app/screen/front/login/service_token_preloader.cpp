/*
 * After a sign-in, works out from the stored app details which portals are linked, then requests a
 * service token for each of them with the fresh access token. preload() starts the requests
 * together, waits for each in turn and gathers the failures, so one failing portal neither stops
 * the others nor throws the sign-in off. What it reports goes through masked() first, which keeps
 * the access token out of the log.
 */
#include "service_token_preloader.h"

#include "data/api/client/api_request_logger.h"
#include "data/api/repository/auth_repository.h"
#include "system/services/app_local_logger.h"
#include "system/services/app_local_storage.h"
#include "utils/stack_trace.h"

#include <vector>

namespace {

const AppLocalLogger &logger()
{
    static const AppLocalLogger log("talvyn.signin");
    return log;
}

struct Portal
{
    const char *appCode;
    AppClientServiceStorageKey key;
};

constexpr Portal kPortals[] = {
    {"ORVANE_P2P", AppClientServiceStorageKey::clientP2pService},
    {"TESSARO", AppClientServiceStorageKey::clientTessaroService},
    {"DADEZEDAR", AppClientServiceStorageKey::clientSyndicationService},
};

} // namespace

QString ServiceTokenPreloader::masked(QString text, const QString &accessToken)
{
    // The bare token goes first, since maskBody() looks for named values. The guard matters:
    // QString::replace() with an empty search text would insert the mask around every character.
    if (!accessToken.isEmpty())
        text.replace(accessToken, ApiRequestLogger::mask());
    return ApiRequestLogger::maskBody(text.toUtf8(), QStringLiteral("text/plain"));
}

QCoro::Task<> ServiceTokenPreloader::preload(QString accessToken)
{
    AuthRepository repository; // lives in this frame while the fetches run
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    std::vector<AppClientServiceStorageKey> linked;
    for (const Portal &portal : kPortals) {
        const QVariantMap detail = co_await store->getAppDetail(QLatin1String(portal.appCode));
        // An app without stored details yields an empty type and so counts as not linked.
        if (detail.value(QStringLiteral("type")).toString() == QLatin1String("LINKED"))
            linked.push_back(portal.key);
    }

    // Started together; then each is awaited, so all have ended before sign-in goes on.
    std::vector<QCoro::Task<ApiResult<AppTokenResponse>>> fetches;
    for (const AppClientServiceStorageKey key : linked)
        fetches.push_back(repository.getClientAppServiceToken(key, accessToken));
    QStringList errors;
    for (auto &fetch : fetches) {
        // Awaited in portal order, so the error texts come in that order whichever request ends
        // first.
        const ApiResult<AppTokenResponse> result = co_await std::move(fetch);
        if (!result.ok())
            errors << (result.error.isEmpty() ? QStringLiteral("no reply") : result.error);
    }
    if (errors.isEmpty())
        co_return;
    logger().e(QStringLiteral("💥 Error preloading service tokens: ") +
               masked(errors.join(QStringLiteral("; ")), accessToken));
    logger().e(QStringLiteral("📍 Stack trace: ") + masked(StackTrace::current(), accessToken));
}

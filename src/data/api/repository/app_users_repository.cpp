/*
 * Reads one user's marketplace apps and replaces that user's access through the shared marketplace
 * client. The read decodes its reply into a model; the update reports only an ApiFailure, where a
 * default-made one means done.
 */
#include "app_users_repository.h"

#include "data/api/client/api_client_talvyn_connect_marketplace.h"
#include "data/api/repository/reply_decoding.h"

#include <QUrl>

QCoro::Task<ApiResult<AppUsersListResponse>> AppUsersRepository::getAppUsers(QString userId)
{
    const QueryList query{{QStringLiteral("userId"), userId}};
    const QString path = QStringLiteral("/app-users/list");
    const ApiReply reply = co_await ApiClientTalvynConnectMarketplace::instance().get(path, query);
    co_return ReplyDecoding::successReply<AppUsersListResponse>(reply);
}

QCoro::Task<ApiFailure> AppUsersRepository::updateUserAccess(QJsonArray apps,
                                                             std::optional<QString> roleCode,
                                                             QString userId)
{
    OrderedJsonObject body;
    // Without a role the key is left out, not sent as null; the apps key goes out even for an
    // empty array.
    if (roleCode)
        body.insert(QStringLiteral("roleCode"), *roleCode);
    body.insert(QStringLiteral("apps"), apps);
    // The id is one path segment whatever it holds.
    const QString path = QStringLiteral("/cms/users/") +
                         QString::fromLatin1(QUrl::toPercentEncoding(userId)) +
                         QStringLiteral("/update-access");
    // An id such as "a/b" goes out as "a%2Fb", so its slash cannot split the path.
    const ApiReply reply = co_await ApiClientTalvynConnectMarketplace::instance().patch(path, body);
    if (!reply.ok)
        co_return ApiFailure::of(reply);
    if (reply.statusCode() != 204)
        co_return ApiFailure::unreadable(reply);
    co_return ApiFailure();
}

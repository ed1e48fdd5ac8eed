#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/apps/app_users_list_response.h"

#include <QJsonArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

/*
 * The marketplace apps one user has, and the replacement of a user's apps
 * and role, on the main backend with the stored access token. Stateless.
 */
class AppUsersRepository
{
public:
    // The decoded list; nothing on a failed request or an empty body; the
    // reader's error when the reply does not read.
    QCoro::Task<ApiResult<AppUsersListResponse>> getAppUsers(QString userId);
    // apps: {"appId"} or {"appId", "customerRefId"} objects. The role goes out
    // only when given. Done (no failure) exactly when the backend answers 204;
    // another success is an answer that does not read.
    QCoro::Task<ApiFailure>
    updateUserAccess(QJsonArray apps, std::optional<QString> roleCode, QString userId);
};

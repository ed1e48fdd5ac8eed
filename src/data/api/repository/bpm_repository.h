#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/bpm/biz_users_list_response.h"

#include <QString>

#include <QCoro/QCoroTask>

/*
 * The users of one bank on the main backend, all in one page. Stateless.
 * Gives the decoded list; nothing on any failed request or an empty body; a
 * reply that does not read carries the reader's error for the caller, which
 * decides what its page shows.
 */
class BpmRepository
{
public:
    QCoro::Task<ApiResult<BizUsersListResponse>> getBizUserList(QString bizId, QString token);
};

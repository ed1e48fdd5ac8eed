#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/log_user_activity/log_user_activity_response.h"
#include "utils/ordered_json_object.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

/*
 * Writes entries of the product's own activity log on the main backend. Each
 * entry pairs with the analytics event of the same name: the event type is the
 * event name and "payload_after" a copy of the event's properties. Stateless.
 *
 * Gives the decoded reply, nothing for any failure reply, a transport failure
 * or an empty success body (callers go on regardless), or an error when a
 * success reply does not decode.
 */
class LogUserActivityRepository
{
public:
    // The collection is left out of the body when not given.
    QCoro::Task<ApiResult<LogUserActivityResponse>>
    logUserActivity(std::optional<QString> collection,
                    QString eventType,
                    OrderedJsonObject payloadAfter,
                    OrderedJsonObject payloadBefore,
                    QString userId,
                    QString userName);
};

#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/getting_started/guide_list_api_response.h"

#include <QCoro/QCoroTask>

/*
 * The getting-started guides of the main backend. Stateless. A reply with a
 * body decodes into the envelope whatever its status (a failure's own
 * "responseCode" reaches the caller); no reply, or a failure without a body,
 * gives nothing; a success whose body does not decode is an error.
 */
class GettingStartedRepository
{
public:
    QCoro::Task<ApiResult<GuideListApiResponse>> getGuides();
};

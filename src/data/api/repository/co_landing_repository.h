#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/linkage/submission_response.h"
#include "system/services/service_credentials.h"
#include "utils/ordered_json_object.h"

#include <QCoro/QCoroTask>

/*
 * The co-lending backend's two submissions, JSON bodies whose keys go out in
 * the order the caller wrote them. Stateless. An answer counts as for the
 * linkage submissions: 200 or 201 with a readable body; anything else gives
 * nothing.
 */
class CoLandingRepository
{
public:
    // Sent with the signature, the token and the app id.
    QCoro::Task<ApiResult<ColendingResponse>> submitIndividu(OrderedJsonObject body,
                                                             ServiceCredentials credentials);
    // Sent with the signature and the token only: the backend takes no app id here.
    QCoro::Task<ApiResult<ColendingResponse>> submitBisnisUnit(OrderedJsonObject body,
                                                               ServiceCredentials credentials);
};

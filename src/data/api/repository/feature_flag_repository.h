#pragma once

#include "data/api/client/api_types.h"
#include "data/model/response/feature/create_feature_flag_response.h"
#include "data/model/response/feature/get_detail_feature_flag_response.h"
#include "data/model/response/feature/update_feature_flag_response.h"

#include <QJsonObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

/*
 * Reads, creates and updates a business's feature flags on the main backend
 * (the bank-statement package is kept there as two flags). Stateless.
 *
 * Reading and updating give the decoded reply or nothing: a failed request, an
 * empty body, or a reply that does not decode (which is logged). Creating also
 * decodes a failure's JSON envelope, so the caller can read its responseCode;
 * a failure whose body is empty or not a decodable envelope is an error for the
 * caller. Every result that is no success says why (its failure), so a
 * refusal can be told with the server's reason.
 */
class FeatureFlagRepository
{
public:
    // No value also when the business has no flags yet: the backend answers 404
    // (see hasNoFlags), which is not a failed read.
    QCoro::Task<ApiResult<GetDetailFeatureFlagResponse>> getDetailFeatureFlag(QString bizId);
    static bool hasNoFlags(const ApiResult<GetDetailFeatureFlagResponse> &detail)
    {
        return !detail.value && detail.failure.kind == ApiFailure::Kind::status &&
               detail.failure.statusCode == 404;
    }
    QCoro::Task<ApiResult<CreateFeatureFlagResponse>> createFeatureFlag(QString bizId,
                                                                        QJsonObject featureJson);
    QCoro::Task<ApiResult<UpdateFeatureFlagResponse>> updateFeatureFlag(QString featureFlagId,
                                                                        QJsonObject featureJson);
};

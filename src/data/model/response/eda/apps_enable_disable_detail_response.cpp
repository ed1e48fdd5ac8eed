/*
 * Decodes the reply that describes one app; the shared envelope reads the outer texts, and Data
 * hands the "app" object to AppEnableDisableDetail.
 */
#include "apps_enable_disable_detail_response.h"

#include "data/model/json_field_reader.h"
#include "data/model/response/eda/eda_envelope.h"

std::optional<AppsEnableDisableDetailResponse::Data>
AppsEnableDisableDetailResponse::Data::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Data d;
    std::optional<AppEnableDisableDetail> app = r.model<AppEnableDisableDetail>("app", true);
    // app is tested as well because it is dereferenced and moved from below.
    if (!r.ok() || !app)
        return std::nullopt;
    d.app = std::move(*app);
    return d;
}

std::optional<AppsEnableDisableDetailResponse>
AppsEnableDisableDetailResponse::fromJson(const QJsonObject &json, QString *error)
{
    return EdaEnvelope::read<AppsEnableDisableDetailResponse>(json, error);
}

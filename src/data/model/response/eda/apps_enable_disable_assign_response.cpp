/*
 * Decodes the reply to switching an app on or off; the shared envelope reads the outer texts and
 * Data the optional body.
 */
#include "apps_enable_disable_assign_response.h"

#include "data/model/json_field_reader.h"
#include "data/model/response/eda/eda_envelope.h"

std::optional<AppsEnableDisableAssignResponse::Data>
AppsEnableDisableAssignResponse::Data::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Data d;
    // Both ids are required, so a body that lacks either one is refused.
    d.appId = r.text("appId");
    d.bizId = r.text("bizId");
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<AppsEnableDisableAssignResponse>
AppsEnableDisableAssignResponse::fromJson(const QJsonObject &json, QString *error)
{
    return EdaEnvelope::read<AppsEnableDisableAssignResponse>(json, error);
}

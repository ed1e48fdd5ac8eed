/*
 * Decodes the list of an app's benefits. The shared envelope reads the outer texts, Data reads the
 * "appBenefits" list, and AppBenefit reads an entry, whose keys may all be missing.
 */
#include "apps_app_benefits_list_response.h"

#include "data/model/json_field_reader.h"
#include "data/model/response/eda/eda_envelope.h"

std::optional<AppBenefit> AppBenefit::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    AppBenefit d;
    d.appBenefitId = r.optText("appBenefitId");
    d.appId = r.optText("appId");
    d.title = r.optText("title");
    d.description = r.optText("description");
    d.imagePath = r.optText("imagePath");
    // Stored as sent; nothing here sorts by it.
    d.order = r.optInt("order");
    d.createdAt = r.optText("createdAt");
    d.modifiedAt = r.optText("modifiedAt");
    d.deletedAt = r.optText("deletedAt");
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<AppsAppBenefitsListResponse::Data>
AppsAppBenefitsListResponse::Data::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Data d;
    // The empty list only gives the member a value when the read yields none; the ok() check below
    // still refuses a reply without this required list.
    d.appBenefits = r.list<AppBenefit>("appBenefits", true).value_or(QList<AppBenefit>());
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<AppsAppBenefitsListResponse>
AppsAppBenefitsListResponse::fromJson(const QJsonObject &json, QString *error)
{
    return EdaEnvelope::read<AppsAppBenefitsListResponse>(json, error);
}

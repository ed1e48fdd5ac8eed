/*
 * Decodes the list of an app's pricing schemes. The shared envelope reads the outer texts, Data
 * reads the "appPricingSchemes" list, and AppPricingScheme reads an entry, whose keys may all be
 * missing.
 */
#include "apps_app_pricing_schemes_list_response.h"

#include "data/model/json_field_reader.h"
#include "data/model/response/eda/eda_envelope.h"

std::optional<AppPricingScheme> AppPricingScheme::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    AppPricingScheme d;
    d.appPricingSchemeId = r.optText("appPricingSchemeId");
    d.appId = r.optText("appId");
    d.title = r.optText("title");
    // The HTML is stored exactly as read; nothing here strips or converts it, so whoever displays
    // it has to treat it as markup.
    d.description = r.optText("description");
    d.order = r.optInt("order");
    d.createdAt = r.optText("createdAt");
    d.modifiedAt = r.optText("modifiedAt");
    d.deletedAt = r.optText("deletedAt");
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<AppsAppPricingSchemesListResponse::Data>
AppsAppPricingSchemesListResponse::Data::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Data d;
    // The list is required: value_or only fills the member, and ok() below still refuses a reply
    // that lacks it.
    d.appPricingSchemes =
        r.list<AppPricingScheme>("appPricingSchemes", true).value_or(QList<AppPricingScheme>());
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<AppsAppPricingSchemesListResponse>
AppsAppPricingSchemesListResponse::fromJson(const QJsonObject &json, QString *error)
{
    return EdaEnvelope::read<AppsAppPricingSchemesListResponse>(json, error);
}

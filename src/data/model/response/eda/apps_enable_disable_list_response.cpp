/*
 * Decodes the reply that lists the bank's apps; the shared envelope reads the outer texts, and
 * Data reads the paging numbers and the list.
 */
#include "apps_enable_disable_list_response.h"

#include "data/model/json_field_reader.h"
#include "data/model/response/eda/eda_envelope.h"

std::optional<AppsEnableDisableListResponse::Data>
AppsEnableDisableListResponse::Data::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Data d;
    d.page = r.integer("page");
    d.perPage = r.integer("perPage");
    d.total = r.integer("total");
    // The empty list is only a filler; ok() below refuses a body without "app".
    d.app = r.list<AppDetail>("app", true).value_or(QList<AppDetail>());
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<AppsEnableDisableListResponse>
AppsEnableDisableListResponse::fromJson(const QJsonObject &json, QString *error)
{
    return EdaEnvelope::read<AppsEnableDisableListResponse>(json, error);
}

/*
 * Reads the list of an app's approval documents from the outermost object inwards: the envelope
 * passes "data" to Data, which passes the entries of "appApproval" to AppApprovalListData. Each
 * level makes its own JsonFieldReader, fills a local value and returns it only if ok() still holds
 * after the last field.
 */
#include "apps_app_approval_list_response.h"

#include "data/model/json_field_reader.h"

std::optional<AppApprovalListData> AppApprovalListData::fromJson(const QJsonObject &json,
                                                                 QString *error)
{
    JsonFieldReader r(json, error);
    AppApprovalListData d;
    d.appApprovalId = r.optText("appApprovalId");
    d.appId = r.optText("appId");
    d.type = r.optText("type");
    d.contentPath = r.optText("contentPath");
    d.version = r.optText("version");
    d.createdAt = r.optText("createdAt");
    d.modifiedAt = r.optText("modifiedAt");
    d.deletedAt = r.optText("deletedAt");
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<AppsAppApprovalListResponse::Data>
AppsAppApprovalListResponse::Data::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Data d;
    // Kept as the optional it is read as, without value_or, so that callers can tell a missing
    // list from an empty one.
    d.appApproval = r.list<AppApprovalListData>("appApproval", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<AppsAppApprovalListResponse>
AppsAppApprovalListResponse::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    AppsAppApprovalListResponse d;
    d.responseCode = r.optText("responseCode");
    d.responseMessage = r.optText("responseMessage");
    d.data = r.model<Data>("data", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}

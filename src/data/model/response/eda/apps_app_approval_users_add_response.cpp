/*
 * Decodes the reply to recording a user's acceptance, in nested steps: the shared envelope reads
 * the code and message, Data reads the "appApprovalUsers" object, and AppApprovalUsersData reads
 * the keys inside it. All steps are given the same error pointer.
 */
#include "apps_app_approval_users_add_response.h"

#include "data/model/json_field_reader.h"
#include "data/model/response/eda/eda_envelope.h"

std::optional<AppApprovalUsersData> AppApprovalUsersData::fromJson(const QJsonObject &json,
                                                                   QString *error)
{
    JsonFieldReader r(json, error);
    AppApprovalUsersData d;
    d.appApprovalId = r.text("appApprovalId");
    d.userId = r.text("userId");
    d.appApprovalUserId = r.text("appApprovalUserId");
    d.createdAt = r.text("createdAt");
    d.modifiedAt = r.text("modifiedAt");
    // Unlike the other keys of the record, which are required texts, this one may be missing.
    d.deletedAt = r.optText("deletedAt");
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<AppsAppApprovalUsersAddResponse::Data>
AppsAppApprovalUsersAddResponse::Data::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    std::optional<AppApprovalUsersData> users =
        r.model<AppApprovalUsersData>("appApprovalUsers", true);
    // users is tested as well because it is dereferenced just below.
    if (!r.ok() || !users)
        return std::nullopt;
    return Data{std::move(*users)};
}

std::optional<AppsAppApprovalUsersAddResponse>
AppsAppApprovalUsersAddResponse::fromJson(const QJsonObject &json, QString *error)
{
    return EdaEnvelope::read<AppsAppApprovalUsersAddResponse>(json, error);
}

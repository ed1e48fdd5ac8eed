/*
 * Reads the user list of a bank: UsersData takes one user, Data takes the page around the users,
 * and the envelope is left to the shared EdaEnvelope reader.
 */
#include "biz_users_list_response.h"

#include "data/model/json_field_reader.h"
#include "data/model/response/eda/eda_envelope.h"

std::optional<UsersData> UsersData::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    UsersData d;
    d.userId = r.optText("userId");
    d.userName = r.optText("userName");
    d.userEmail = r.optText("userEmail");
    // A missing status stays empty and does not become 0; isActive() is then false, because an
    // empty optional does not equal 1.
    d.userStatus = r.optInt("userStatus");
    d.roleCode = r.optText("roleCode");
    d.phoneNumber = r.optText("phoneNumber");
    d.division = r.optText("division");
    d.jobPosition = r.optText("jobPosition");
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<BizUsersListResponse::Data>
BizUsersListResponse::Data::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Data d;
    // The three page numbers are required, while the keyword below may be missing.
    d.page = r.integer("page");
    d.perPage = r.integer("perPage");
    d.total = r.integer("total");
    d.users = r.list<UsersData>("users", true).value_or(QList<UsersData>());
    d.keyword = r.optText("keyword");
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<BizUsersListResponse> BizUsersListResponse::fromJson(const QJsonObject &json,
                                                                   QString *error)
{
    return EdaEnvelope::read<BizUsersListResponse>(json, error);
}

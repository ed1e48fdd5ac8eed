/*
 * Decodes a user's apps from the envelope down to the single entry. The outer layer is left to
 * EdaEnvelope::read, Data reads the required list, and the list reader calls AppUser::fromJson for
 * each entry, so one bad entry fails the whole list.
 */
#include "app_users_list_response.h"

#include "data/model/json_field_reader.h"
#include "data/model/response/eda/eda_envelope.h"

std::optional<AppUser> AppUser::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    AppUser d;
    d.appUserId = r.text("appUserId");
    d.appId = r.text("appId");
    d.userId = r.text("userId");
    d.createdAt = r.text("createdAt");
    d.modifiedAt = r.text("modifiedAt");
    d.deletedAt = r.optText("deletedAt");
    d.customerRefId = r.text("customerRefId");
    // The dates must parse; their values are not kept.
    if (r.ok()) {
        r.optDateTime("createdAt");
        r.optDateTime("modifiedAt");
        r.optDateTime("deletedAt");
    }
    // Asked again because a date that doesn't parse fails the reader, although the parsed values
    // above are dropped.
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<AppUsersListResponse::Data>
AppUsersListResponse::Data::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    Data d;
    // The empty list stands in only after a failure and is then not returned; an empty array is a
    // valid answer.
    d.appUsers = r.list<AppUser>("appUsers", true).value_or(QList<AppUser>());
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<AppUsersListResponse> AppUsersListResponse::fromJson(const QJsonObject &json,
                                                                   QString *error)
{
    return EdaEnvelope::read<AppUsersListResponse>(json, error);
}

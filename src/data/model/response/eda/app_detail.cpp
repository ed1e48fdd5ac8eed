/*
 * Decodes one marketplace app from JSON, either in the short form or in the longer form that adds
 * its last connection. Both go through readFields for the shared keys, on a reader that the
 * calling fromJson owns.
 */
#include "app_detail.h"

#include "data/model/json_field_reader.h"

// Leaves the ok() check to the caller, which may still have keys of its own to read.
void AppDetail::readFields(JsonFieldReader &r)
{
    appId = r.optText("appId");
    appName = r.optText("appName");
    appDescription = r.optText("appDescription");
    appGeneralSummary = r.optText("appGeneralSummary");
    appImagePath = r.optText("appImagePath");
    appSigninApiUrl = r.optText("appSigninApiUrl");
    appSignupUrl = r.optText("appSignupUrl");
    appStatus = r.optText("appStatus");
}

std::optional<AppDetail> AppDetail::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    AppDetail d;
    d.readFields(r);
    if (!r.ok())
        return std::nullopt;
    return d;
}

std::optional<AppEnableDisableDetail> AppEnableDisableDetail::fromJson(const QJsonObject &json,
                                                                       QString *error)
{
    JsonFieldReader r(json, error);
    AppEnableDisableDetail d;
    d.readFields(r);
    d.lastConnectedBy = r.optText("lastConnectedBy");
    d.lastConnectedByName = r.optText("lastConnectedByName");
    d.lastConnectedAt = r.optDateTime("lastConnectedAt");
    // Checked after the last key, so that a bad "lastConnectedAt" refuses the record too.
    if (!r.ok())
        return std::nullopt;
    return d;
}

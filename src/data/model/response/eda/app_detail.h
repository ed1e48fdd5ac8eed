#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

class JsonFieldReader;

/*
 * One marketplace app as the app list describes it. Every key may be missing;
 * appSigninApiUrl is non-empty when connecting the app needs a sign-in to the
 * partner, and appStatus is "ENABLED" or "DISABLED".
 */
struct AppDetail
{
    std::optional<QString> appId;
    std::optional<QString> appName;
    std::optional<QString> appDescription;
    std::optional<QString> appGeneralSummary;
    std::optional<QString> appImagePath;
    std::optional<QString> appSigninApiUrl;
    std::optional<QString> appSignupUrl;
    std::optional<QString> appStatus;

    static std::optional<AppDetail> fromJson(const QJsonObject &json, QString *error = nullptr);

protected:
    void readFields(JsonFieldReader &r);
};

// One app as its detail reply describes it: the list's keys and its last connection.
struct AppEnableDisableDetail : AppDetail
{
    std::optional<QString> lastConnectedBy;
    std::optional<QString> lastConnectedByName;
    // In the zone the text gives: a UTC text stays UTC.
    std::optional<QDateTime> lastConnectedAt;

    static std::optional<AppEnableDisableDetail> fromJson(const QJsonObject &json,
                                                          QString *error = nullptr);
};

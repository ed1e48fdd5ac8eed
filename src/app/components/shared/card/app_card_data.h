#pragma once

#include <QString>

/*
 * One marketplace app as its card and detail page show it. Texts the app
 * does not have are empty.
 */
struct AppCardData
{
    QString appId;
    QString appName;
    QString appDescription;
    QString appGeneralSummary;
    QString appSignupUrl;
    QString appImagePath;      // address of the app's logo, an SVG picture
    bool hasSigninApi = false; // the app has a non-empty sign-in API address
    bool isEnabled = false;    // the app is enabled for the bank: shown as connected

    bool operator==(const AppCardData &) const = default;
};

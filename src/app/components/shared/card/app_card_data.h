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
    QString description;
    QString generalSummary; // HTML
    QString signupUrl;
    QString imagePath;       // address of the app's logo, an SVG picture
    bool needsLogin = false; // connecting needs a sign-in to the partner
    bool isEnabled = false;  // the app is enabled for the bank: shown as connected

    bool operator==(const AppCardData &) const = default;
};

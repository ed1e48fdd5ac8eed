#pragma once

#include "data/model/response/eda/app_detail.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One marketplace app of the bank offered for ticking; apps are shown, ticked
// and matched by name.
struct LinkedAppList
{
    QString appId;
    QString appName;
    bool isEnabled = false; // the bank has the app ("ENABLED")

    // Nothing for an app without id or name: it cannot be offered.
    static std::optional<LinkedAppList> fromApp(const AppDetail &app);

    // Every name, in order; the names of the apps the bank has.
    static QStringList names(const QList<LinkedAppList> &apps);
    static QStringList enabledNames(const QList<LinkedAppList> &apps);
    // For each ticked name in name order, the ids of every app of that name.
    static QStringList tickedIds(const QList<LinkedAppList> &apps,
                                 const QMap<QString, bool> &ticks);
};

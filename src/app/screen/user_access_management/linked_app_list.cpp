/*
 * Turns the bank's app records into entries that can be offered for ticking, and turns ticks kept
 * by name back into app ids.
 */
#include "linked_app_list.h"

std::optional<LinkedAppList> LinkedAppList::fromApp(const AppDetail &app)
{
    if (!app.appId || !app.appName)
        return std::nullopt;
    return LinkedAppList{*app.appId, *app.appName, app.appStatus == QStringLiteral("ENABLED")};
}

QStringList LinkedAppList::names(const QList<LinkedAppList> &apps)
{
    QStringList names;
    for (const LinkedAppList &app : apps)
        names << app.appName;
    return names;
}

QStringList LinkedAppList::enabledNames(const QList<LinkedAppList> &apps)
{
    QStringList names;
    for (const LinkedAppList &app : apps) {
        if (app.isEnabled)
            names << app.appName;
    }
    return names;
}

QStringList LinkedAppList::tickedIds(const QList<LinkedAppList> &apps,
                                     const QMap<QString, bool> &ticks)
{
    QStringList ids;
    QStringList seen;
    for (const QString &name : names(apps)) {
        // Apps may share a name, so a seen name is skipped: with A(1), B(2), A(3) and only A
        // ticked, the first A adds ids 1 and 3 and the second adds nothing.
        if (seen.contains(name) || !ticks.value(name))
            continue;
        seen << name;
        for (const LinkedAppList &app : apps) {
            if (app.appName == name)
                ids << app.appId;
        }
    }
    return ids;
}

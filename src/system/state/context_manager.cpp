/*
 * Keeps two independent records of unsaved input: a map of flag values and a list of the objects
 * that hold a change. Setting the flag never touches the list, and holding or releasing never
 * touches the map. The list stores guarded pointers, which turn null when their object is deleted.
 */
#include "context_manager.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

namespace {
QMap<ContextKey, CustomContext> &contexts()
{
    static QMap<ContextKey, CustomContext> map;
    return map;
}
QList<QPointer<const QObject>> &holders()
{
    static QList<QPointer<const QObject>> list;
    return list;
}

void dropDeleted()
{
    holders().removeIf([](const QPointer<const QObject> &holder) { return holder.isNull(); });
}

} // namespace

QString toString(ContextKey key)
{
    switch (key) {
    case ContextKey::unfinishedForm:
        return QStringLiteral("ContextKey.unfinishedForm");
    }
    return {};
}

void ContextManager::setCustomContext(bool value)
{
    contexts().insert(ContextKey::unfinishedForm, CustomContext{value});
}

std::optional<CustomContext> ContextManager::getCustomContext()
{
    const auto it = contexts().constFind(ContextKey::unfinishedForm);
    if (it == contexts().cend())
        return std::nullopt;
    return *it;
}

void ContextManager::setHeldBy(const QObject *holder, bool holds)
{
    if (!holder)
        return;
    dropDeleted();
    // A holder is listed at most once, so reporting a hold twice still needs only one release.
    const bool held = holders().contains(holder);
    if (holds && !held)
        holders().append(holder);
    else if (!holds && held)
        holders().removeAll(holder);
}

bool ContextManager::isHeldByDialog()
{
    dropDeleted();
    return !holders().isEmpty();
}

void ContextManager::releaseWithin(const QObject *dialog)
{
    if (!dialog)
        return;
    // Climbs from each holder through its parents. The dialog itself matches at the first step, a
    // field inside it further up; a deleted holder skips the loop and is dropped by the last line.
    holders().removeIf([dialog](const QPointer<const QObject> &holder) {
        for (const QObject *o = holder.data(); o; o = o->parent()) {
            if (o == dialog)
                return true;
        }
        return holder.isNull();
    });
}

void ContextManager::releaseHolders()
{
    holders().clear();
}

void ContextManager::resetForTests()
{
    contexts().clear();
    holders().clear();
}

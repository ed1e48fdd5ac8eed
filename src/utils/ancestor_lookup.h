#pragma once

#include <QObject>

/*
 * Finds the object of type T that an ancestor of `view` (or `view` itself)
 * holds as a direct child: how a view reaches what the root view publishes
 * (the app-wide objects, the breakpoints, the modal layer) without globals.
 */
template<typename T>
T *findInAncestors(const QObject *view)
{
    for (const QObject *node = view; node; node = node->parent()) {
        if (auto *found = node->findChild<T *>(QString(), Qt::FindDirectChildrenOnly))
            return found;
    }
    return nullptr;
}

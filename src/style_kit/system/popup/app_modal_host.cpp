/*
 * Locates modal hosts by climbing widget parents. of() searches the children of each ancestor,
 * nearest first, while closeModalOf() climbs until a widget's direct parent is a host, which makes
 * that widget the dialog to close.
 */
#include "app_modal_host.h"

#include "system/route/app_navigator.h"

#include <QWidget>

AppModalHost *AppModalHost::of(const QWidget *view)
{
    for (const QObject *node = view; node; node = node->parent()) {
        for (QObject *child : node->children()) {
            // AppModalHost is not a QObject, so a dynamic_cast has to find it.
            if (auto *host = dynamic_cast<AppModalHost *>(child))
                return host;
        }
    }
    return nullptr;
}

bool AppModalHost::closeModalOf(QWidget *inside, QVariant result)
{
    for (QWidget *w = inside; w; w = w->parentWidget()) {
        if (auto *host = dynamic_cast<AppModalHost *>(w->parentWidget()))
            return host->closeModal(w, result);
    }
    return false;
}

bool AppModalHost::isBehindModal(const QWidget *view)
{
    const AppModalHost *host = of(view);
    const QWidget *top = host ? host->topModal() : nullptr;
    if (!top)
        return false;
    // Up the parents, past windows: a picker the dialog opened is its own.
    for (const QWidget *widget = view; widget; widget = widget->parentWidget()) {
        if (widget == top)
            return false;
    }
    return true;
}

void AppModalHost::popFrom(QWidget *view)
{
    // The navigator is asked only when no dialog closed, so one back action never does both.
    if (!closeModalOf(view))
        AppNavigator::instance().pop();
}

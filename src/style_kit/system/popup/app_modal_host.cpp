#include "app_modal_host.h"

#include "system/route/app_navigator.h"

#include <QWidget>

AppModalHost *AppModalHost::of(const QWidget *view)
{
    for (const QObject *node = view; node; node = node->parent()) {
        for (QObject *child : node->children()) {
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

void AppModalHost::popFrom(QWidget *view)
{
    if (!closeModalOf(view))
        AppNavigator::instance().pop();
}

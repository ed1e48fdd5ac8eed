#include "unsent_input.h"

#include "system/state/context_manager.h"

#include <QStackedWidget>
#include <QWidget>

namespace UnsentInput {

namespace {

// Not inside a page that a stack keeps below the one it shows (the router's
// stack of pages, or a page of tabs). Not "visible": a step that a layout has
// just taken is shown only from the event loop, and the user types into it.
bool onShownPage(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const auto *stack = qobject_cast<const QStackedWidget *>(w->parentWidget());
        if (stack && stack->currentWidget() != w)
            return false;
    }
    return true;
}

} // namespace

void report(const QWidget *page, bool unsent)
{
    if (!page || !onShownPage(page))
        return;
    const std::optional<CustomContext> holder = ContextManager::getCustomContext();
    if ((holder && holder->value) != unsent)
        ContextManager::setCustomContext(unsent);
}

void reportDialog(const QWidget *inside, bool unsent)
{
    ContextManager::setHeldBy(inside, unsent);
}

void settle()
{
    ContextManager::setCustomContext(false);
}

} // namespace UnsentInput

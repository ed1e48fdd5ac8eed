#pragma once

#include <QString>

#include <functional>

/*
 * How the shared page furniture (footer links, the sign-in header's back
 * arrow) leaves its page: by route name, pushed on top or as the only page.
 * Start-up wires the handler to the app's navigator; tests read what was
 * asked. Without a handler a request is logged and dropped.
 */
namespace PageNavigation {

enum class Mode { push, clearAndPush };
using Handler = std::function<void(const QString &routeName, Mode mode)>;

// nullptr removes the handler.
void setHandler(Handler handler);
void push(const QString &routeName);
void clearAndPush(const QString &routeName);

} // namespace PageNavigation

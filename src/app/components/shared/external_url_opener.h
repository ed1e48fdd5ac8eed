#pragma once

#include <QUrl>

#include <functional>

/*
 * Opens web addresses in the user's browser. Only absolute http and https
 * addresses with a host count as openable; anything else is refused, so a
 * text that merely looks like a link cannot start another program. Tests
 * replace the opener and see what would have been opened.
 */
namespace ExternalUrlOpener {

bool canOpen(const QUrl &url);
// True when the address was handed to the browser.
bool open(const QUrl &url);

// nullptr restores the system browser.
void setOpenerForTests(std::function<bool(const QUrl &)> opener);

} // namespace ExternalUrlOpener

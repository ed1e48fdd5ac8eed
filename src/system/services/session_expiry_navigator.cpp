/*
 * Keeps one process-wide pointer to the installed navigator, null until set() gives one.
 */
#include "session_expiry_navigator.h"

namespace {
SessionExpiryNavigator *g_navigator = nullptr;
}

void SessionExpiryNavigator::set(SessionExpiryNavigator *navigator)
{
    g_navigator = navigator;
}

SessionExpiryNavigator *SessionExpiryNavigator::current()
{
    return g_navigator;
}

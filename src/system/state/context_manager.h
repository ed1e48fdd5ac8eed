#pragma once

#include <QString>

#include <optional>

// App-wide flags. One so far: a form holds input that would be lost on leaving.
enum class ContextKey { unfinishedForm };
QString toString(ContextKey key); // "ContextKey.unfinishedForm"

// A holder of one flag value.
struct CustomContext
{
    bool value = false;
};

/*
 * The app-wide flags, kept for the whole run. Forms set the unfinished-form
 * flag while the user has unsaved input and clear it when the form is
 * submitted, reset or left; AppNavigator asks before leaving while it is set.
 */
class ContextManager
{
public:
    static void setCustomContext(bool value);
    // Nothing until a value was first stored.
    static std::optional<CustomContext> getCustomContext();

    // Back to "never stored" (tests).
    static void resetForTests();

private:
    ContextManager() = delete;
};

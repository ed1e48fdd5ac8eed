#pragma once

#include <QString>

#include <optional>

class QObject;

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

    // A dialog that holds a change not yet sent (a typed address, a removed
    // tick) speaks apart from the page's form flag: the page below may report
    // its own state while the dialog is open, and the dialog's hold ends when
    // it closes, whatever the page said meanwhile. A holder that is deleted
    // holds nothing.
    static void setHeldBy(const QObject *holder, bool holds);
    static bool isHeldByDialog();
    // The dialog closed: it and whatever lies inside it hold nothing more.
    static void releaseWithin(const QObject *dialog);
    // The user gave every unsent change up (confirmed leaving).
    static void releaseHolders();

    // Back to "never stored" (tests).
    static void resetForTests();

private:
    ContextManager() = delete;
};

#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <functional>
#include <memory>

/*
 * Where product delays come from: toasts, button presses, hover menus, the web
 * view's settling waits and every other "do this a little later" ask for their
 * single-shot timers here instead of starting a QTimer, so tests can step time
 * forward without sleeping. Product code never replaces it.
 */
class AppTimerSource
{
public:
    virtual ~AppTimerSource() = default;
    // Runs `action` once after `msec`, unless `context` (never null) is gone by then.
    virtual void singleShot(int msec, QObject *context, std::function<void()> action) = 0;
};

namespace AppTimer {

void singleShot(int msec, QObject *context, std::function<void()> action);

// nullptr restores Qt's own timers. The caller keeps ownership.
void setSource(AppTimerSource *source);

/*
 * `co_await AppTimer::sleep(ms, context)` gives true once the time has passed
 * with `context` alive, and false when `context` is destroyed first (or at
 * once when it is already gone). False comes at the next turn of the event
 * loop after the destruction, so the coroutine ends and frees its frame
 * instead of waiting for a timer that will never fire; it must return without
 * touching `context`.
 *
 *     if (!co_await AppTimer::sleep(1000, this))
 *         co_return;
 */
class [[nodiscard]] Sleep
{
public:
    Sleep(int msec, QObject *context)
        : m_msec(msec)
        , m_context(context)
    {}

    bool await_ready() const noexcept { return m_context.isNull(); }
    void await_suspend(std::coroutine_handle<> waiting);
    bool await_resume() const noexcept { return m_state && m_state->elapsed; }

private:
    struct State
    {
        std::coroutine_handle<> waiting;
        QMetaObject::Connection onDestroyed;
        bool elapsed = false;
    };

    int m_msec;
    QPointer<QObject> m_context;
    std::shared_ptr<State> m_state;
};

inline Sleep sleep(int msec, QObject *context)
{
    return Sleep(msec, context);
}

} // namespace AppTimer

#pragma once

// moc cannot parse the coroutine headers; it needs nothing from here.
#ifndef Q_MOC_RUN

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

/*
 * A one-shot result that one coroutine can co_await: pages and dialogs hand one
 * out when they open and complete it when they close. complete() resumes the
 * waiting coroutine at once, inside the call, so callers complete it as their
 * last step. Later completions are ignored; copies share the same state.
 *
 * Unlike awaiting a signal (queued, and lost when the sender is deleted first),
 * this never drops the wake-up of a waiter.
 */
template<typename T>
class Completer
{
    struct State
    {
        std::optional<T> value;
        std::coroutine_handle<> waiter;
    };

public:
    bool isCompleted() const { return m_state->value.has_value(); }

    void complete(T value)
    {
        if (m_state->value)
            return;
        m_state->value = std::move(value);
        if (auto waiter = std::exchange(m_state->waiter, {}))
            waiter.resume();
    }

    auto operator co_await() const
    {
        struct Awaiter
        {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept { return state->value.has_value(); }
            void await_suspend(std::coroutine_handle<> waiter) noexcept { state->waiter = waiter; }
            T await_resume() { return *state->value; }
        };
        return Awaiter{m_state};
    }

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

#endif // Q_MOC_RUN

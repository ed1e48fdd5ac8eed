#pragma once

// moc cannot parse the coroutine headers; it needs nothing from here.
#ifndef Q_MOC_RUN

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>

/*
 * co_await signalOrDestroyed(sender, &Sender::signal): the signal's arguments,
 * or nothing when the sender is destroyed first (or was already gone). Awaiting
 * a signal alone never resumes when its sender dies, and the waiting coroutine's
 * frame, with all it holds, is never freed. After the sender's destruction the
 * waiter resumes from the event loop, not from inside the destructor.
 */
template<typename Sender, typename Class, typename... Args>
auto signalOrDestroyed(Sender *sender, void (Class::*signal)(Args...))
{
    static_assert(std::is_base_of_v<Class, Sender>, "the signal is not one of the sender");
    using Result = std::optional<std::tuple<std::decay_t<Args>...>>;
    struct State
    {
        Result result;
        std::coroutine_handle<> waiter;
        QMetaObject::Connection fired;
        QMetaObject::Connection gone;
        bool done = false;

        bool finish()
        {
            if (done)
                return false;
            done = true;
            QObject::disconnect(fired);
            QObject::disconnect(gone);
            return true;
        }
    };

    struct Awaiter
    {
        QPointer<Sender> sender;
        void (Class::*signal)(Args...);
        std::shared_ptr<State> state = std::make_shared<State>();

        bool await_ready() const noexcept { return !sender; }
        void await_suspend(std::coroutine_handle<> waiter)
        {
            state->waiter = waiter;
            const std::shared_ptr<State> s = state;
            s->fired = QObject::connect(sender.data(), signal, [s](Args... args) {
                if (!s->finish())
                    return;
                s->result.emplace(args...);
                s->waiter.resume();
            });
            s->gone = QObject::connect(sender.data(), &QObject::destroyed, [s] {
                QCoreApplication *app = QCoreApplication::instance();
                // Without an application nobody waits any more.
                if (!s->finish() || !app)
                    return;
                QMetaObject::invokeMethod(
                    app, [s] { s->waiter.resume(); }, Qt::QueuedConnection);
            });
        }
        Result await_resume() { return std::move(state->result); }
    };
    return Awaiter{sender, signal};
}

#endif // Q_MOC_RUN

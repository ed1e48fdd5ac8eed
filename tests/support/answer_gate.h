#pragma once

#include <QList>

#include <coroutine>
#include <utility>

/*
 * Decides when a fake answers, so that a test sees the moment between a
 * request and its answer without racing a clock. A fake co_awaits wait():
 * while the gate is open it goes on at once; while it is closed it goes on
 * only when the test calls release() or open(). Open the gate before the fake
 * goes away; a gate that goes away first still lets its waiting fakes go
 * rather than leaving them suspended.
 */
class AnswerGate
{
public:
    AnswerGate() = default;
    AnswerGate(const AnswerGate &) = delete;
    AnswerGate &operator=(const AnswerGate &) = delete;
    ~AnswerGate() { open(); }

    void close() { m_closed = true; }
    // Opens the gate and lets every waiting fake go on, in the order they came.
    void open()
    {
        m_closed = false;
        release();
    }
    // Lets the fakes waiting now go on; the gate stays as it is.
    void release()
    {
        const QList<std::coroutine_handle<>> waiting = std::exchange(m_waiting, {});
        for (std::coroutine_handle<> fake : waiting)
            fake.resume();
    }
    int waitingCount() const { return int(m_waiting.size()); }

    auto wait()
    {
        struct Awaiter
        {
            AnswerGate *gate;
            bool await_ready() const noexcept { return !gate->m_closed; }
            void await_suspend(std::coroutine_handle<> fake) { gate->m_waiting.append(fake); }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }

private:
    QList<std::coroutine_handle<>> m_waiting;
    bool m_closed = false;
};

#pragma once

#include "utils/app_timer.h"

#include <QList>
#include <QPointer>

#include <algorithm>
#include <tuple>

/*
 * Timers that run only when the test moves time forward: install one with
 * AppTimer::setSource, then advance(ms) fires every timer that falls due, in
 * order, each at its own moment (a timer started by another one counts from
 * then), and says how many ran. A timer whose context is gone is dropped
 * silently, as Qt's are. AppTimer::sleep runs on these timers too.
 */
class ManualTimers : public AppTimerSource
{
public:
    ManualTimers() { AppTimer::setSource(this); }
    ~ManualTimers() override { AppTimer::setSource(nullptr); }

    void singleShot(int msec, QObject *context, std::function<void()> action) override
    {
        m_pending.append({m_now + std::max(0, msec), m_sequence++, context, std::move(action)});
    }

    int advance(qint64 msec)
    {
        const qint64 until = m_now + msec;
        int ran = 0;
        for (;;) {
            auto next = std::min_element(
                m_pending.begin(), m_pending.end(), [](const Pending &a, const Pending &b) {
                    return std::tie(a.due, a.sequence) < std::tie(b.due, b.sequence);
                });
            if (next == m_pending.end() || next->due > until)
                break;
            const Pending timer = *next;
            m_pending.erase(next);
            m_now = timer.due;
            if (timer.context) {
                timer.action();
                ++ran;
            }
        }
        m_now = until;
        return ran;
    }

    qint64 now() const { return m_now; }
    // How long until the next live timer falls due, or -1 when none waits.
    qint64 untilNext() const
    {
        qint64 due = -1;
        for (const Pending &p : m_pending) {
            if (p.context && (due < 0 || p.due < due))
                due = p.due;
        }
        return due < 0 ? -1 : std::max<qint64>(0, due - m_now);
    }
    int pendingCount() const
    {
        return int(std::count_if(m_pending.begin(), m_pending.end(), [](const Pending &p) {
            return !p.context.isNull();
        }));
    }

private:
    struct Pending
    {
        qint64 due;
        quint64 sequence;
        QPointer<QObject> context;
        std::function<void()> action;
    };

    QList<Pending> m_pending;
    qint64 m_now = 0;
    quint64 m_sequence = 0;
};

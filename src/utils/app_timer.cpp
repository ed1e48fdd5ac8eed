#include "app_timer.h"

#include <QTimer>

namespace {

AppTimerSource *&installed()
{
    static AppTimerSource *source = nullptr;
    return source;
}

} // namespace

void AppTimer::singleShot(int msec, QObject *context, std::function<void()> action)
{
    if (AppTimerSource *source = installed()) {
        source->singleShot(msec, context, std::move(action));
        return;
    }
    QTimer::singleShot(msec, context, std::move(action));
}

void AppTimer::setSource(AppTimerSource *source)
{
    installed() = source;
}

void AppTimer::Sleep::await_suspend(std::coroutine_handle<> waiting)
{
    // Exactly one of the two ends resumes: a timer whose context is gone never
    // fires, and a fired timer cuts the destruction path first.
    m_state = std::make_shared<State>();
    m_state->waiting = waiting;
    std::shared_ptr<State> state = m_state;
    m_state->onDestroyed = QObject::connect(
        m_context.data(), &QObject::destroyed, [state] { state->waiting.resume(); });
    singleShot(m_msec, m_context.data(), [state] {
        QObject::disconnect(state->onDestroyed);
        state->elapsed = true;
        state->waiting.resume();
    });
}

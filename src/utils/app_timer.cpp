#include "app_timer.h"

#include <QCoreApplication>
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
    m_state->onDestroyed = QObject::connect(m_context.data(), &QObject::destroyed, [state] {
        // Not from inside the destruction: there a widget still looks alive to
        // a QPointer, and whoever awaits this coroutine may well check one.
        QCoreApplication *app = QCoreApplication::instance();
        if (!app) {
            state->waiting.resume();
            return;
        }
        QMetaObject::invokeMethod(
            app, [state] { state->waiting.resume(); }, Qt::QueuedConnection);
    });
    singleShot(m_msec, m_context.data(), [state] {
        QObject::disconnect(state->onDestroyed);
        state->elapsed = true;
        state->waiting.resume();
    });
}

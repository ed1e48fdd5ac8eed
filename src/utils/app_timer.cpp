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

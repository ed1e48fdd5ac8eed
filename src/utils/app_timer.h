#pragma once

#include <QObject>

#include <functional>

/*
 * Where screen timers come from: toasts, snackbars and other passing surfaces
 * ask for their single-shot timers here instead of starting a QTimer, so tests
 * can step time forward without sleeping. Product code never replaces it.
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

} // namespace AppTimer

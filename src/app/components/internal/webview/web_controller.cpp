/*
 * Waits until a controller has left `initializing`; the QPointer makes one destroyed meanwhile
 * count as not ready.
 */
#include "web_controller.h"

#include "utils/signal_or_destroyed.h"

#include <QPointer>

QCoro::Task<bool> WebController::whenReady(WebController *controller)
{
    QPointer<WebController> guard(controller);
    if (guard && guard->state() == State::initializing)
        co_await signalOrDestroyed(controller, &WebController::initialized);
    co_return guard && guard->state() == State::ready;
}

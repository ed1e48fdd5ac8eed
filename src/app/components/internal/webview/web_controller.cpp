#include "web_controller.h"

#include <QCoroSignal>
#include <QPointer>

QCoro::Task<bool> WebController::whenReady(WebController *controller)
{
    QPointer<WebController> guard(controller);
    if (guard && guard->state() == State::initializing)
        co_await qCoro(controller, &WebController::initialized);
    co_return guard && guard->state() == State::ready;
}

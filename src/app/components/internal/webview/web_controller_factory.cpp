#include "web_controller_factory.h"

#include "web_engine_controller.h"

namespace {

std::function<WebController *(QObject *)> &factorySlot()
{
    static std::function<WebController *(QObject *)> factory;
    return factory;
}

} // namespace

namespace WebControllerFactory {

WebController *create(QObject *parent)
{
    if (factorySlot())
        return factorySlot()(parent);
    auto *controller = new WebEngineController(parent);
    controller->initialize();
    return controller;
}

void setFactory(std::function<WebController *(QObject *)> factory)
{
    factorySlot() = std::move(factory);
}

} // namespace WebControllerFactory

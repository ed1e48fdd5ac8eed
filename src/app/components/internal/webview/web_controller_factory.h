#pragma once

#include <functional>

class QObject;
class WebController;

/*
 * Makes the embedded browser for a web screen and starts its initialisation.
 * The app makes QtWebEngine controllers, so the engine starts only when a web
 * screen opens; tests install a fake (for instance one that fails to start).
 */
namespace WebControllerFactory {

WebController *create(QObject *parent);
// nullptr restores the QtWebEngine controller.
void setFactory(std::function<WebController *(QObject *parent)> factory);

} // namespace WebControllerFactory

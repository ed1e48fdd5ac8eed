#include "web_engine_plugin.h"

#include "web_engine_controller.h"

WebController *WebEnginePlugin::create(QObject *parent)
{
    auto *controller = new WebEngineController(parent);
    controller->initialize();
    return controller;
}

void WebEnginePlugin::setDownloadDirectory(const QString &directory)
{
    WebEngineController::setDownloadDirectory(directory);
}

#include "web_engine_plugin.h"

#include "web_engine_controller.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

WebController *WebEnginePlugin::create(QObject *parent)
{
    // The view draws its page with Qt Quick's software renderer. A view that
    // draws through the GPU makes the window it enters switch to a GL surface,
    // and Qt does that by destroying the window's native window and making a
    // new one: the app's window would lose its place and size the first time
    // a portal page or a tutorial video opens. Set before the engine's first
    // view, as Qt Quick reads it once.
    static const bool softwareViews = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(softwareViews);
    auto *controller = new WebEngineController(parent);
    controller->initialize();
    return controller;
}

void WebEnginePlugin::setDownloadDirectory(const QString &directory)
{
    WebEngineController::setDownloadDirectory(directory);
}

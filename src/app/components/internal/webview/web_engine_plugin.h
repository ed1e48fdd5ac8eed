/*
 * Declares the module's plugin object, which the factory casts to WebControllerPlugin, gives a
 * download directory and asks for controllers.
 */
#pragma once

#include "web_controller_plugin.h"

#include <QObject>

// The module's entry: makes QtWebEngine controllers.
class WebEnginePlugin : public QObject, public WebControllerPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebControllerPlugin_iid)
    Q_INTERFACES(WebControllerPlugin)

public:
    WebController *create(QObject *parent) override;
    void setDownloadDirectory(const QString &directory) override;
};

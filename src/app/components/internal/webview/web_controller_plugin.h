#pragma once

#include <QtPlugin>

class QObject;
class QString;
class WebController;

/*
 * What the web engine module gives the app. The module holds every tie to
 * the browser engine, so the engine's libraries enter the process only when
 * the first web screen loads the module (WebControllerFactory does that).
 */
class WebControllerPlugin
{
public:
    virtual ~WebControllerPlugin() = default;

    // A controller whose initialisation has started.
    virtual WebController *create(QObject *parent) = 0;
    // Where accepted downloads go; the user's download folder when empty.
    virtual void setDownloadDirectory(const QString &directory) = 0;
};

#define WebControllerPlugin_iid "org.talvyn.connect.WebControllerPlugin/1"
Q_DECLARE_INTERFACE(WebControllerPlugin, WebControllerPlugin_iid)

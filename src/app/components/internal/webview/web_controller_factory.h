#pragma once

#include <functional>

class QObject;
class QString;
class WebController;

/*
 * Makes the embedded browser for a web screen and starts its initialisation.
 * The app's browser lives in the web engine module, loaded on the first
 * call, so the engine's libraries stay out of the process until a web screen
 * opens. The module is looked for beside the executable, then where the
 * build put it (the tests run from another folder). When it cannot be
 * loaded, the controller comes back failed with the reason. Tests install a
 * fake instead (for instance one that fails to start).
 */
namespace WebControllerFactory {

WebController *create(QObject *parent);
// nullptr restores the web engine controller.
void setFactory(std::function<WebController *(QObject *parent)> factory);
// Where the engine's accepted downloads go; the user's download folder unless set.
void setDownloadDirectory(const QString &directory);

} // namespace WebControllerFactory

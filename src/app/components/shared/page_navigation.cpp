/*
 * Holds one process-wide handler and forwards every route request to it through go(); push() and
 * clearAndPush() differ only in the mode they pass.
 */
#include "page_navigation.h"

#include "system/services/app_local_logger.h"

namespace PageNavigation {
namespace {

Handler &handler()
{
    // Built on first use, so it is ready however early setHandler() or a request comes.
    static Handler h;
    return h;
}

void go(const QString &routeName, Mode mode)
{
    // A copy: the handler may replace itself.
    const Handler h = handler();
    if (!h) {
        static const AppLocalLogger log("talvyn.components.navigation");
        log.w(QStringLiteral("no navigation handler for %1").arg(routeName));
        return;
    }
    h(routeName, mode);
}

} // namespace

void setHandler(Handler h)
{
    handler() = std::move(h);
}

void push(const QString &routeName)
{
    go(routeName, Mode::push);
}

void clearAndPush(const QString &routeName)
{
    go(routeName, Mode::clearAndPush);
}

} // namespace PageNavigation

/*
 * Opens a mail address through a replaceable launcher, kept in one function-local static that
 * setLauncherForTests() writes and open() reads.
 */
#include "mail_link.h"

#include "system/services/app_local_logger.h"

#include <QDesktopServices>

namespace MailLink {
namespace {

std::function<bool(const QUrl &)> &launcher()
{
    static std::function<bool(const QUrl &)> l;
    return l;
}

const AppLocalLogger &logger()
{
    static const AppLocalLogger log("talvyn.components.mail");
    return log;
}

} // namespace

QUrl mailtoUrl(const QString &address)
{
    return QUrl(QStringLiteral("mailto:") + address);
}

bool open(const QString &address)
{
    const QUrl url = mailtoUrl(address);
    // A copy, so a launcher that replaces itself while running does not destroy the function being
    // called; an empty one falls through to QDesktopServices.
    const auto launch = launcher();
    const bool opened = launch ? launch(url) : QDesktopServices::openUrl(url);
    if (!opened)
        logger().e(QStringLiteral("could not launch %1").arg(url.toString()));
    return opened;
}

void setLauncherForTests(std::function<bool(const QUrl &)> l)
{
    launcher() = std::move(l);
}

} // namespace MailLink

/*
 * Passes web addresses that canOpen accepts to the system's handler, or to a replacement set for
 * tests.
 */
#include "external_url_opener.h"

#include <QDesktopServices>

namespace {
std::function<bool(const QUrl &)> &testOpener()
{
    static std::function<bool(const QUrl &)> opener;
    return opener;
}
} // namespace

bool ExternalUrlOpener::canOpen(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool ExternalUrlOpener::open(const QUrl &url)
{
    if (!canOpen(url))
        return false;
    // An empty std::function tests as false, so setting an empty opener brings the system's
    // handler back.
    if (testOpener())
        return testOpener()(url);
    return QDesktopServices::openUrl(url);
}

void ExternalUrlOpener::setOpenerForTests(std::function<bool(const QUrl &)> opener)
{
    testOpener() = std::move(opener);
}

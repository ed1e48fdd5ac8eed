/*
 * An empty application version selects the compile-time TALVYN_VERSION; any other is returned
 * unchanged.
 */
#include "package_info.h"

#include <QCoreApplication>

QString PackageInfo::version()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral(TALVYN_VERSION) : version;
}

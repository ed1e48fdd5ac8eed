/*
 * Renames a file to a timestamped name beside it that is still free.
 */
#include "file_aside.h"

#include "app_clock.h"

#include <QFile>

std::optional<QString> FileAside::keepAside(const QString &path)
{
    const QString base = path + QStringLiteral(".corrupt-") +
                         AppClock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    // A second file set aside within the same second gets "-2".
    for (int n = 2; QFile::exists(target); ++n)
        target = base + u'-' + QString::number(n);
    if (!QFile::rename(path, target))
        return std::nullopt;
    return target;
}

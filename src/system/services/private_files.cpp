#include "private_files.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

constexpr QFile::Permissions kPrivateFolder = QFile::ReadOwner | QFile::WriteOwner |
                                              QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                                              QFile::ExeUser;
constexpr QFile::Permissions kPrivateFile =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

// The folder and everything under it; links are left alone (they may lead out).
void makePrivate(const QString &folder)
{
    const QFileInfo root(folder);
    if (!root.isDir() || root.isSymLink())
        return;
    // Private already: made so by an earlier start, and what the app made
    // since was private under the mask. Skips walking the image cache at every start.
    if ((root.permissions() & ~kPrivateFolder) == 0)
        return;
    QFile::setPermissions(folder, kPrivateFolder);
    QDirIterator it(folder,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        if (entry.isSymLink())
            continue;
        QFile::setPermissions(entry.filePath(), entry.isDir() ? kPrivateFolder : kPrivateFile);
    }
}

} // namespace

QStringList PrivateFiles::appFolders()
{
    return {QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation)};
}

QString PrivateFiles::qtDialogHistoryFile()
{
    return QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
}

void PrivateFiles::applyToProcess()
{
    umask(077);
    for (const QString &folder : appFolders())
        makePrivate(folder);
    const QString history = qtDialogHistoryFile();
    if (QFileInfo(history).isFile())
        QFile::setPermissions(history, kPrivateFile);
}

#include "stored_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#endif

StoredFile::Presence StoredFile::presence(const QString &path, QString *problem)
{
#ifdef Q_OS_UNIX
    // QFileInfo::exists() is false both for "no file" and for "not allowed to
    // look"; only the error of stat() tells them apart.
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return Presence::Present;
    const int error = errno;
    // ENOTDIR: a plain file stands where a folder of the path should be.
    if (error == ENOENT || error == ENOTDIR)
        return Presence::Absent;
    *problem = QString::fromLocal8Bit(std::strerror(error));
    return Presence::Unknown;
#else
    if (QFileInfo::exists(path))
        return Presence::Present;
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (folder.exists() && !folder.isReadable()) {
        *problem = QStringLiteral("its folder cannot be read");
        return Presence::Unknown;
    }
    return Presence::Absent;
#endif
}

bool StoredFile::replace(const QString &path, const QByteArray &bytes, QString *problem)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *problem = QStringLiteral("cannot create its folder");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *problem = file.errorString();
        return false;
    }
    // A short content sits in Qt's buffer until commit(), and commit() loses the
    // error of that last flush (a full disk then renames an empty file over the
    // good one): the write and the flush are checked here, before the rename.
    const bool written = file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         file.write(bytes) == bytes.size() && file.flush();
    if (!written) {
        *problem = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *problem = file.errorString();
        return false;
    }
    return true;
}

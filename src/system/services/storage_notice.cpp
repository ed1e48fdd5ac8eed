/*
 * Remembers the first report of each of two storage problems and emits one signal for it; later
 * reports change nothing.
 */
#include "storage_notice.h"

StorageNotice &StorageNotice::instance()
{
    static StorageNotice notice;
    return notice;
}

void StorageNotice::reportNotKept(const QString &path)
{
    if (m_notKept.reported)
        return;
    // Recorded before the signal, so a slot can read the path and a nested report returns above.
    m_notKept.reported = true;
    m_notKept.path = path;
    Q_EMIT notKept();
}

void StorageNotice::reportSetAside(const QString &path, const QString &aside)
{
    if (m_setAside.reported)
        return;
    m_setAside.reported = true;
    m_setAside.path = path;
    m_asidePath = aside;
    Q_EMIT setAside();
}

void StorageNotice::resetForTests()
{
    m_notKept = {};
    m_setAside = {};
    m_asidePath.clear();
}

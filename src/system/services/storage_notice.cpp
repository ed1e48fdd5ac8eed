#include "storage_notice.h"

StorageNotice &StorageNotice::instance()
{
    static StorageNotice notice;
    return notice;
}

void StorageNotice::reportNotKept()
{
    if (m_reported)
        return;
    m_reported = true;
    Q_EMIT notKept();
}

void StorageNotice::resetForTests()
{
    m_reported = false;
    m_told = false;
}

#include "app_memory.h"

#include "utils/heap_release.h"

#include <QCoreApplication>
#include <QPixmapCache>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void AppMemory::applyLimits()
{
    QPixmapCache::setCacheLimit(pixmapCacheKb);
#if defined(__GLIBC__)
    // Setting the threshold, even to glibc's own starting value, turns its
    // growth off.
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
#endif
}

void AppMemory::releaseFreedSoon()
{
    static bool pending = false;
    QCoreApplication *app = QCoreApplication::instance();
    if (pending || !app)
        return;
    pending = true;
    QMetaObject::invokeMethod(
        app,
        [] {
            pending = false;
            // Before the trim, so that what it frees goes back too.
            QPixmapCache::clear();
            HeapRelease::now();
        },
        Qt::QueuedConnection);
}

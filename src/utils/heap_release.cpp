/*
 * Trims glibc's heap, directly or through one queued call that a flag shared by all threads keeps
 * single.
 */
#include "heap_release.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void HeapRelease::now()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void HeapRelease::soon()
{
    static std::atomic<bool> pending = false;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || pending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        app,
        [] {
            // Cleared before the trim, so that a request arriving during it queues another one.
            pending = false;
            now();
        },
        Qt::QueuedConnection);
}

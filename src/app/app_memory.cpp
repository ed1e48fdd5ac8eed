#include "app_memory.h"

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

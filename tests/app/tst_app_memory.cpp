#include "app/app_memory.h"

#include <QPixmap>
#include <QPixmapCache>
#include <QTest>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

class TstAppMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppMemory::applyLimits(); }

    // Icons of new sizes and tints keep coming over a day: the cache stays
    // within its bound, the pictures inserted last are the ones kept.
    void pixmapCacheKeepsItsBound()
    {
        QCOMPARE(QPixmapCache::cacheLimit(), AppMemory::pixmapCacheKb);
        QPixmap icon(64, 64); // 16 KiB
        icon.fill(Qt::red);
        const int count = 4 * AppMemory::pixmapCacheKb / 16;
        for (int i = 0; i < count; ++i)
            QPixmapCache::insert(QStringLiteral("icon:%1").arg(i), icon.copy());
        QPixmap found;
        QVERIFY(!QPixmapCache::find(QStringLiteral("icon:0"), &found));
        QVERIFY(QPixmapCache::find(QStringLiteral("icon:%1").arg(count - 1), &found));
    }

#if defined(__GLIBC__)
    // Once a large block went back, the next large one still gets its own
    // mapping: glibc would otherwise raise its threshold to the freed size
    // and put the next ones into the heap, where their pages stay resident.
    void largeBlocksKeepTheirMappingsAfterAFree()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer's allocator stands in for glibc's");
#endif
        // Through a volatile pointer, so the compiler keeps the calls.
        void *(*volatile allocate)(size_t) = std::malloc;
        void *big = allocate(4 * 1024 * 1024);
        QVERIFY(big);
        std::free(big);

        const size_t mappedBefore = mallinfo2().hblkhd;
        void *next = allocate(size_t(AppMemory::largeBlockBytes) * 4);
        QVERIFY(next);
        const size_t mappedAfter = mallinfo2().hblkhd;
        std::free(next);
        QVERIFY2(mappedAfter >= mappedBefore + size_t(AppMemory::largeBlockBytes) * 4,
                 "a large block went into the heap");
    }
#endif
};

QTEST_MAIN(TstAppMemory)
#include "tst_app_memory.moc"

#pragma once

/*
 * How the app keeps its memory over a long working day, set once at start-up
 * (main, and the tour bench that stands in for it) before the first window.
 *
 * - Pictures drawn for icons (the kit's tinted SVGs, Qt's icon engines) go to
 *   QPixmapCache; its bound is pixmapCacheKb, well above the icons of one
 *   screen and far below Qt's default of 10 MiB, which screen after screen of
 *   new sizes and tints would otherwise fill.
 * - glibc raises its mmap threshold to the size of every large block freed,
 *   so after the first pages close, their big buffers (window back stores,
 *   banner pictures, decoded images) land in the heap and leave holes that
 *   stay resident. A fixed threshold keeps blocks from largeBlockBytes up in
 *   their own mappings, handed back to the system when the page goes.
 * - What a closed page freed below that size stays in the heap, scattered
 *   between what lives on, and glibc gives it back only from the heap's top.
 *   Once a page has gone, releaseFreedSoon hands the free pages inside the
 *   heap back as well (about a millisecond, once per page change), so the
 *   next screen's peak does not raise the process's resident size for good.
 * - The same call empties QPixmapCache. Qt's style caches the parts of every
 *   scroll bar under a name that holds the widget's palette, which is new for
 *   every page, so those pictures are never found again and would keep the
 *   cache at its bound. The next page draws its icons again (they are small).
 *   What is left to grow is Qt's own: its cache keeps about 180 bytes for
 *   every name it was ever given, and emptying it does not give them back.
 */
namespace AppMemory {

constexpr int pixmapCacheKb = 2048;
constexpr int largeBlockBytes = 128 * 1024;

void applyLimits();

// After the events in the queue now: empties the picture cache and gives the
// heap's free pages back to the system. Calls in between coalesce into one.
void releaseFreedSoon();

} // namespace AppMemory

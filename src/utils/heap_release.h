#pragma once

/*
 * Handing the heap's free pages back to the system. glibc keeps what was
 * freed inside its heaps (the main one, and one for each thread that
 * allocated) and by itself returns only what lies at a heap's top. So a
 * large answer, read on the reply worker and made into tens of thousands of
 * models of which a page is kept, would leave some thirty megabytes freed
 * but resident for the rest of the day.
 */
namespace HeapRelease {

// At once, on the calling thread; about a millisecond.
void now();

// Once the events queued now have run on the window's thread (whatever was
// being read has been let go by then). Calls in between coalesce into one.
// Safe from any thread.
void soon();

} // namespace HeapRelease

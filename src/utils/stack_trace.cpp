/*
 * Captures at most 48 frames through glibc and writes them as numbered lines.
 */
#include "stack_trace.h"

#include <QStringList>

#if defined(__GLIBC__)
#include <execinfo.h>

#include <cstdlib>
#endif

QString StackTrace::current(int skip)
{
#if defined(__GLIBC__)
    constexpr int kMaxFrames = 48;
    void *frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    char **symbols = backtrace_symbols(frames, count);
    if (!symbols)
        return {};
    QStringList lines;
    // Frame 0 is this function. With skip 2 the loop starts at frame 3, which is printed as #0.
    for (int i = 1 + skip; i < count; ++i)
        lines << QStringLiteral("#%1 %2").arg(i - 1 - skip).arg(QString::fromLocal8Bit(symbols[i]));
    // The array and its strings are one allocation, so a single free releases both.
    std::free(symbols);
    return lines.join(QLatin1Char('\n'));
#else
    Q_UNUSED(skip)
    return {};
#endif
}

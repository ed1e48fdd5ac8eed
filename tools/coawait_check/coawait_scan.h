#pragma once

#include <QList>
#include <QString>

/*
 * Finds awaited calls whose arguments build a temporary in place: a
 * conditional expression or a braced list (which is how aggregate temporaries
 * are written). g++ 12 destroys such temporaries twice when the call is the
 * operand of co_await, which corrupts the heap at run time; the arguments must
 * be named locals. The scan reads the source text alone: comments and
 * literals are skipped, and a lambda body inside an argument is not an
 * argument's temporary.
 */
struct CoAwaitFinding
{
    int line = 0;       // 1-based line of the co_await
    QString reason;     // "conditional expression" or "braced list"
    QString expression; // the awaited call, on one line

    bool operator==(const CoAwaitFinding &) const = default;
};

QList<CoAwaitFinding> scanCoAwaitArguments(const QString &source);

#pragma once

#include <QDateTime>

#include <functional>

/*
 * The wall clock every time-dependent rule reads (token expiry, countdowns,
 * year lists). Tests replace it with a fixed or stepping source; product code
 * never sets it.
 */
namespace AppClock {

QDateTime now();
// Whole seconds since the epoch, fraction dropped.
qint64 nowSecs();

// nullptr restores the system clock.
void setSource(std::function<QDateTime()> source);

} // namespace AppClock

/*
 * Tells the time from one replaceable source, kept in a function-local static, or from the system
 * while that is empty.
 */
#include "app_clock.h"

namespace {
std::function<QDateTime()> &source()
{
    static std::function<QDateTime()> s;
    return s;
}
} // namespace

QDateTime AppClock::now()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

qint64 AppClock::nowSecs()
{
    return now().toSecsSinceEpoch();
}

void AppClock::setSource(std::function<QDateTime()> s)
{
    source() = std::move(s);
}

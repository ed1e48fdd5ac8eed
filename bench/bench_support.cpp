#include "bench_support.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <iostream>

namespace BenchSupport {

qint64 procStatusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

void resetPeakRss()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QStringList curlUploadArguments(const QString &path,
                                const QString &fileName,
                                const QString &contentType,
                                const QString &url)
{
    // "Expect:" keeps curl from waiting for a 100 Continue the client does not wait for either.
    return {QStringLiteral("-sS"),
            QStringLiteral("-o"),
            QStringLiteral("/dev/null"),
            QStringLiteral("-H"),
            QStringLiteral("Expect:"),
            QStringLiteral("-F"),
            QStringLiteral("file=@%1;filename=%2;type=%3").arg(path, fileName, contentType),
            url};
}

double curlSeconds(const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty()) {
        std::cerr << "curl is needed for the reference figure\n";
        return -1;
    }
    QElapsedTimer timer;
    timer.start();
    const int code = QProcess::execute(QStringLiteral("curl"), arguments);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (code != 0) {
        std::cerr << "curl failed with " << code << "\n";
        return -1;
    }
    return seconds;
}

PeakRss::PeakRss()
{
    resetPeakRss();
    m_baselineKb = procStatusKb("VmRSS:");
}

qint64 PeakRss::growthKb() const
{
    return procStatusKb("VmHWM:") - m_baselineKb;
}

StallWatch::StallWatch(int intervalMs)
    : m_intervalMs(intervalMs)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        const qint64 now = m_clock.elapsed();
        const qint64 stall = now - m_last - m_intervalMs;
        m_last = now;
        if (stall <= 0)
            return;
        m_longestMs = std::max(m_longestMs, stall);
        m_stallsMs.push_back(stall);
    });
}

void StallWatch::start()
{
    m_clock.start();
    m_last = 0;
    m_timer.start();
}

void StallWatch::stop()
{
    // The time since the last tick counts too: a stall that ends the run is still one.
    const qint64 stall = m_clock.elapsed() - m_last - m_intervalMs;
    if (stall > 0) {
        m_longestMs = std::max(m_longestMs, stall);
        m_stallsMs.push_back(stall);
    }
    m_timer.stop();
}

int StallWatch::countOver(qint64 thresholdMs) const
{
    return int(std::count_if(
        m_stallsMs.begin(), m_stallsMs.end(), [=](qint64 ms) { return ms > thresholdMs; }));
}

} // namespace BenchSupport

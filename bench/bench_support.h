#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTimer>

#include <vector>

/*
 * What the upload benchmarks share: the process's memory figures, the median,
 * the curl reference run and a watch on the event loop's stalls.
 */
class QProcess;

namespace BenchSupport {

// Starts this program again with --backend and the arguments, and reads each "NAME value"
// line it prints until READY; the fields hold no READY when it did not start within ten
// seconds.
QMap<QByteArray, QByteArray> startBackend(QProcess &backend, const QStringList &arguments = {});

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"), -1 when unreadable.
qint64 procStatusKb(const char *field);

// A process started by this one, directly or through another: the web
// engine's zygote forks its renderers, so they are not this one's children.
struct ChildProcess
{
    qint64 pid = 0;
    QByteArray kind; // the web engine's --type= (renderer, zygote, utility, ...) or the name
    qint64 rssKb = 0;
    qint64 pssKb = 0; // its share of pages shared with others (the zygote's, the libraries)
};

// Every living descendant of this process.
QList<ChildProcess> descendantProcesses();

// Resets the peak RSS (VmHWM) to the current RSS.
void resetPeakRss();

double median(std::vector<double> values);

// Kilobytes (as /proc reports them) in MiB.
inline double mib(qint64 kb)
{
    return double(kb) / 1024.0;
}

// The arguments that make curl send one file as a multipart form's "file"
// part to url, with the given file name and type, discarding the answer.
// Several of them joined with "--next" send one request per file. An https
// url is checked against the authority in caFile.
QStringList curlUploadArguments(const QString &path,
                                const QString &fileName,
                                const QString &contentType,
                                const QString &url,
                                const QString &caFile = {});

// The line every upload bench ends with, in the same words for all of them.
void printHttpsUploadLine(double ratio, qint64 peakGrowthKb, qint64 longestStallMs);

// Runs curl with the arguments and gives its wall time in seconds, or -1
// when curl is missing or fails.
double curlSeconds(const QStringList &arguments);

// The peak RSS growth over the RSS when it was made (the peak is reset then).
class PeakRss
{
public:
    PeakRss();
    qint64 growthKb() const;

private:
    qint64 m_baselineKb;
};

/*
 * Measures how long the event loop is kept from running: a precise timer
 * ticks every few milliseconds, and the time between two ticks beyond the
 * interval is a stall. Ticks only while running.
 */
class StallWatch
{
public:
    explicit StallWatch(int intervalMs = 5);
    void start();
    void stop();
    // The longest stall seen and how many exceeded the threshold.
    qint64 longestMs() const { return m_longestMs; }
    int countOver(qint64 thresholdMs) const;

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longestMs = 0;
    std::vector<qint64> m_stallsMs;
    const int m_intervalMs;
};

// A real PDF of that many pages, padded to exactly `size` bytes by a stream
// object nothing refers to (a hole: the file is sparse); false when it cannot be written.
bool writePaddedPdf(const QString &path, int pages, qint64 size);

} // namespace BenchSupport

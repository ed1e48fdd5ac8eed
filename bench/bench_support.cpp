/*
 * Starts the substitute backend as a child process, reads memory figures from Linux's /proc, times
 * curl, records event loop stalls and writes padded PDFs for the upload benches. PeakRss resets
 * the process's peak when constructed and takes its baseline, so it belongs right before the
 * measured work, with growthKb() read after it. That peak is shared by the whole process: a second
 * reset in between would cut the first measurement short. StallWatch needs a running event loop on
 * the watched thread, and its figures are complete once stop() has added the last interval.
 */
#include "bench_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace BenchSupport {

// Runs this same executable with "--backend" first, so the bench's main() must branch on that
// argument. The child announces itself in lines of a key and a value: "USER u1" is stored as USER
// with u1, and a bare "READY" as a key with an empty value. The caller has to check for READY,
// since a child that exits or falls silent yields whatever arrived until then.
QMap<QByteArray, QByteArray> startBackend(QProcess &backend, const QStringList &arguments)
{
    backend.start(QCoreApplication::applicationFilePath(),
                  QStringList{QStringLiteral("--backend")} + arguments);
    QMap<QByteArray, QByteArray> fields;
    // The ten seconds apply to each wait for output, not to the whole start.
    while (!fields.contains("READY") && backend.waitForReadyRead(10000)) {
        // Takes complete lines only; a half-received one stays buffered until its rest arrives.
        while (backend.canReadLine()) {
            const QByteArray line = backend.readLine().trimmed();
            const qsizetype space = line.indexOf(' ');
            fields.insert(line.left(space < 0 ? line.size() : space),
                          space < 0 ? QByteArray() : line.mid(space + 1));
        }
    }
    return fields;
}

// The field is given with its colon: for "VmRSS:", a line holding "51200 kB" after it gives 51200.
// An unreadable file or an absent field gives -1.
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

namespace {

// The first number of the line of a /proc file that starts with field, in kB; 0 without one.
qint64 procFieldKb(const QString &path, const char *field)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // The colon in the field name matters: "Pss:" does not match neighbours such as
        // "Pss_Anon:".
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

} // namespace

// Works in two passes: the first maps each parent to its children from /proc, the second walks
// down from this process breadth first. A parent is thus named before its children, which need its
// kind for their own.
QList<ChildProcess> descendantProcesses()
{
    // Parent of every process: the field after the state, which follows the
    // name in parentheses (a name may hold spaces and parentheses itself).
    QMultiHash<qint64, qint64> children;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : pids) {
        // /proc also holds entries that are not processes; those with a name that is no number are
        // skipped.
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // Cutting after the last parenthesis keeps the name out of the split: "42 (my (x) app) S
        // 17 ..." leaves "S", "17" and so on, and index 1 is the parent, 17.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.insert(fields.at(1).toLongLong(), pid);
    }
    QList<ChildProcess> found;
    QHash<qint64, QByteArray> kinds;
    QList<std::pair<qint64, qint64>> queue; // pid, parent
    for (const qint64 pid : children.values(QCoreApplication::applicationPid()))
        queue.append({pid, QCoreApplication::applicationPid()});
    while (!queue.isEmpty()) {
        const auto [pid, parent] = queue.takeFirst();
        // Queued before the checks below, so the children of a process that is skipped are still
        // visited.
        for (const qint64 child : children.values(pid))
            queue.append({child, pid});
        ChildProcess process;
        process.pid = pid;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = cmdline.readAll().split('\0');
        if (arguments.value(0).isEmpty())
            continue; // ended since the scan
        for (const QByteArray &argument : arguments) {
            if (argument.startsWith("--type="))
                process.kind = argument.mid(7);
        }
        if (process.kind.isEmpty())
            process.kind =
                QFileInfo(QString::fromLocal8Bit(arguments.first())).fileName().toLocal8Bit();
        // What a zygote forks keeps the zygote's command line; the sandboxed
        // zygote forks renderers, the other one the engine's helpers.
        const QByteArray parentKind = kinds.value(parent);
        // The parent is tested first because a forked child still carries "--type=zygote" itself.
        // The kind is stored after this correction, so the children of an unsandboxed zygote find
        // the corrected name.
        if (parentKind == "zygote")
            process.kind = "renderer";
        else if (parentKind == "zygote (unsandboxed)")
            process.kind = "helper";
        else if (process.kind == "zygote" && arguments.contains("--no-zygote-sandbox"))
            process.kind = "zygote (unsandboxed)";
        kinds.insert(pid, process.kind);
        // RSS counts shared pages in full for each process, while PSS divides them among the
        // processes sharing them, so PSS can be added up. A process that has ended meanwhile gives
        // 0.
        process.rssKb = procFieldKb(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS:");
        process.pssKb = procFieldKb(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Pss:");
        found << process;
    }
    return found;
}

void resetPeakRss()
{
    // Writing 5 here makes the kernel lower the peak, VmHWM, to the current RSS. If the file
    // cannot be opened, the earlier peak stands.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    // Sorts the by-value copy. With an even count the two middle values are averaged: 1, 2, 4, 10
    // gives 3.
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Returns the complete options for one transfer, so a caller can join several sets with "--next",
// after which curl starts its options afresh.
QStringList curlUploadArguments(const QString &path,
                                const QString &fileName,
                                const QString &contentType,
                                const QString &url,
                                const QString &caFile)
{
    QStringList trust;
    // Without a CA file, curl falls back on its own default certificates.
    if (!caFile.isEmpty())
        trust << QStringLiteral("--cacert") << caFile;
    // "Expect:" keeps curl from waiting for a 100 Continue the client does not wait for either.
    return trust +
           QStringList{
               QStringLiteral("-sS"),
               QStringLiteral("-o"),
               QStringLiteral("/dev/null"),
               QStringLiteral("-H"),
               QStringLiteral("Expect:"),
               QStringLiteral("-F"),
               QStringLiteral("file=@%1;filename=%2;type=%3").arg(path, fileName, contentType),
               url};
}

void printHttpsUploadLine(double ratio, qint64 peakGrowthKb, qint64 longestStallMs)
{
    std::printf("https upload: ratio %.2f, peak RSS growth %.1f MB, longest stall %lld ms\n",
                ratio,
                double(peakGrowthKb) / 1024.0,
                longestStallMs);
}

// Blocks until curl ends and returns the wall time in seconds, process start included. A missing
// curl or a non-zero exit gives -1, which callers must test before dividing by the result.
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
    // The peak since construction less the RSS at construction: 150000 kB against 120000 kB gives
    // 30000.
    return procStatusKb("VmHWM:") - m_baselineKb;
}

StallWatch::StallWatch(int intervalMs)
    : m_intervalMs(intervalMs)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        const qint64 now = m_clock.elapsed();
        // What counts is the delay beyond the interval: with a 5 ms interval, a tick at 163 after
        // one at 100 is a stall of 58 ms.
        const qint64 stall = now - m_last - m_intervalMs;
        // Moved on before the early return, so a punctual tick also becomes the start of the next
        // interval.
        m_last = now;
        if (stall <= 0)
            return;
        m_longestMs = std::max(m_longestMs, stall);
        m_stallsMs.push_back(stall);
    });
}

void StallWatch::start()
{
    // Restarts the clock but keeps stalls already recorded, so a second run adds to the first.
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
    // Strictly over: a stall of exactly 50 ms does not count against a threshold of 50.
    return int(std::count_if(
        m_stallsMs.begin(), m_stallsMs.end(), [=](qint64 ms) { return ms > thresholdMs; }));
}

// A real PDF of that many pages, padded to exactly `size` bytes by a stream
// object nothing refers to (written as a hole: the file is sparse, so making
// it costs no disk traffic, yet every byte is read and sent).
bool writePaddedPdf(const QString &path, int pages, qint64 size)
{
    QByteArray head = "%PDF-1.4\n";
    QList<qint64> offsets;
    // Numbers objects by order of call and notes each offset before appending. The references in
    // the texts rely on this order: 1 is the catalog, 2 the page tree, 3 the font, then page i is
    // 4 + 2i and its content 5 + 2i. Three pages give "4 0 R 6 0 R 8 0 R" as kids.
    const auto object = [&](const QByteArray &body) {
        offsets << head.size();
        head += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    QByteArray kids;
    for (int i = 0; i < pages; ++i)
        kids += QByteArray::number(4 + 2 * i) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int i = 0; i < pages; ++i) {
        const QByteArray text =
            "BT /F1 24 Tf 72 720 Td (Halaman " + QByteArray::number(i + 1) + ") Tj ET";
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 "
               "3 0 R >> >> /Contents " +
               QByteArray::number(5 + 2 * i) + " 0 R >>");
        object("<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text +
               "\nendstream");
    }
    const qint64 paddingOffset = head.size();
    // The padding object takes the next number: three pages make nine objects, so it is number 10
    // and the table has 11 entries, counting the free entry 0.
    const int objects = int(offsets.size()) + 1;
    // The cross-reference table needs entries of exactly 20 bytes, hence the ten padded digits and
    // the space before the newline.
    const auto tail = [&](qint64 xrefOffset) {
        QByteArray xref = "xref\n0 " + QByteArray::number(objects + 1) + "\n0000000000 65535 f \n";
        for (qint64 offset : offsets)
            xref += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        xref += QByteArray::number(paddingOffset).rightJustified(10, '0') + " 00000 n \n";
        return xref + "trailer\n<< /Size " + QByteArray::number(objects + 1) +
               " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    };
    const QByteArray suffix = "\nendstream\nendobj\n";
    // The padding's length and the numbers that follow it depend on each other: settle them.
    qint64 length = size - paddingOffset - 1024;
    QByteArray prefix;
    QByteArray end;
    for (int round = 0; round < 8; ++round) {
        prefix = QByteArray::number(objects) + " 0 obj\n<< /Length " + QByteArray::number(length) +
                 " >>\nstream\n";
        const qint64 xrefOffset = paddingOffset + prefix.size() + length + suffix.size();
        end = suffix + tail(xrefOffset);
        // The suffix is taken off because xrefOffset already includes it and so does end.
        const qint64 total = xrefOffset - suffix.size() + end.size();
        if (total == size)
            break;
        // Corrects by the difference: 200 bytes short lengthens the padding by 200. If that
        // changes the digit count of a number, the next round absorbs the shift; on the break,
        // prefix and end agree with length.
        length += size - total;
    }
    QFile file(path);
    // Seeking past the end and writing there leaves the gap as a hole that reads as zeros.
    if (!file.open(QIODevice::WriteOnly) || file.write(head + prefix) < 0 ||
        !file.seek(file.pos() + length) || file.write(end) < 0)
        return false;
    file.close();
    // Checked on the closed file, once buffered data has been flushed.
    return QFileInfo(path).size() == size;
}

} // namespace BenchSupport

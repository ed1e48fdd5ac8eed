// Uploads a large file as a multipart form through an HTTP client of the app
// to the substitute backend's upload sink over https (in a child process, so
// that its memory is not counted as ours), and compares with curl uploading
// the same file to the same sink in the same run. The certificates are made
// for the run; only this program and curl trust their authority.
//
//   bench_multipart_upload [size in MB, default 256] [rounds, default 9]
//
// Each round times one upload of each, in alternating order, so a busy spell
// of the shared machine slows both sides alike; the throughput ratio of a
// round is curl's time over the client's, and the figure is their median.
// Reports, against their budgets: the client's peak RSS growth during the
// uploads (under 16 MB), the median ratio (at least 0.5) and the longest
// event-loop stall while uploading (none over 50 ms).

#include "bench_support.h"
#include "data/api/client/api_client_talvyn_connect_slik.h"
#include "substitute_backend/substitute_backend.h"
#include "support/tls_test_server.h"
#include "system/config/app_environment.h"
#include "system/config/dot_env.h"
#include "system/services/app_local_storage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr qint64 kRssBudgetKb = 16 * 1024;
constexpr double kThroughputBudget = 0.5;
constexpr qint64 kStallBudgetMs = 50;

// The child: the substitute backend over https, whose upload sink reads and digests every part.
int runSink(const QString &certificate, const QString &key)
{
    SubstituteBackend::Options options;
    options.tlsCertificateFile = certificate;
    options.tlsKeyFile = key;
    SubstituteBackend backend(options);
    if (!backend.start())
        return 2;
    std::printf("URL %s\nREADY\n", qPrintable(backend.baseUrl()));
    std::fflush(stdout);
    // Serves until the bench closes our input or ends us.
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}

double curlSeconds(const QString &file, const QString &url, const QString &caFile)
{
    return BenchSupport::curlSeconds(BenchSupport::curlUploadArguments(
        file, QStringLiteral("report.pdf"), QStringLiteral("application/pdf"), url, caFile));
}

double clientSeconds(const QString &file, qint64 size, BenchSupport::StallWatch &stalls)
{
    MultipartForm form;
    form.addText(QStringLiteral("pdfPassword"), QStringLiteral("bench"));
    form.addFile(QStringLiteral("file"),
                 file,
                 QStringLiteral("report.pdf"),
                 QStringLiteral("application/pdf"));
    QElapsedTimer timer;
    timer.start();
    stalls.start();
    const ApiReply reply = QCoro::waitFor(ApiClientTalvynConnectSlik::instance().post(
        QStringLiteral("/upload-sink"),
        {{QStringLiteral("tc-x-signature"), QStringLiteral("s")}},
        form));
    stalls.stop();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!reply.ok || !reply.text().contains(QStringLiteral("\"size\":%1").arg(size))) {
        std::cerr << "upload failed: " << reply.errorText.toStdString() << " "
                  << reply.text().toStdString() << "\n";
        return -1;
    }
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 3 && std::string(argv[1]) == "--backend")
        return runSink(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 256;
    const int rounds = std::max(1, argc > 2 ? QByteArray(argv[2]).toInt() : 9);
    if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty()) {
        std::cerr << "curl is needed for the reference figure\n";
        return 2;
    }
    const TestCertificates certificates;
    if (!certificates.isReady()) {
        std::cerr << qPrintable(certificates.error()) << "\n";
        return 2;
    }
    certificates.trustInThisProcess();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("upload.bin"));
    QFile file(path);
    const qint64 size = megabytes * 1024 * 1024;
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size)) { // sparse: no disk traffic
        std::cerr << "cannot create " << path.toStdString() << "\n";
        return 2;
    }
    file.close();

    QProcess sink;
    const QMap<QByteArray, QByteArray> fields = BenchSupport::startBackend(
        sink,
        {certificates.certificateFile(TestCertificates::Server::Valid), certificates.keyFile()});
    if (!fields.contains("READY")) {
        std::cerr << "the sink did not start\n";
        return 2;
    }
    const QByteArray url = fields.value("URL");
    const QString sinkUrl = QString::fromUtf8(url + "upload-sink");

    DotEnv settings;
    settings.loadFromData("TALVYN_CONNECT_SLIK_BASE_URL=" + url + "\n");
    AppEnvironment::instance().setReader(&settings);
    AppLocalStorage::configure(dir.filePath(QStringLiteral("store.json")),
                               dir.filePath(QStringLiteral("key")));

    // Warm up: connection, store and client exist before the baseline is taken.
    QFile small(dir.filePath(QStringLiteral("small.bin")));
    small.open(QIODevice::WriteOnly);
    small.resize(1024);
    small.close();
    BenchSupport::StallWatch warmUp;
    if (clientSeconds(small.fileName(), 1024, warmUp) < 0)
        return 2;

    const BenchSupport::PeakRss peak;
    BenchSupport::StallWatch stalls;
    std::vector<double> curlTimes;
    std::vector<double> clientTimes;
    std::vector<double> ratios;
    const QString caFile = certificates.authorityFile();
    for (int round = 0; round < rounds; ++round) {
        double c = 0;
        double q = 0;
        if (round % 2 == 0) {
            c = curlSeconds(path, sinkUrl, caFile);
            q = clientSeconds(path, size, stalls);
        } else {
            q = clientSeconds(path, size, stalls);
            c = curlSeconds(path, sinkUrl, caFile);
        }
        if (c < 0 || q < 0)
            return 2;
        curlTimes.push_back(c);
        clientTimes.push_back(q);
        ratios.push_back(c / q);
    }
    const qint64 growthKb = peak.growthKb();
    sink.kill();
    sink.waitForFinished();

    const double mb = double(size) / (1024 * 1024);
    const double curlMedian = BenchSupport::median(curlTimes);
    const double clientMedian = BenchSupport::median(clientTimes);
    const double ratio = BenchSupport::median(ratios);
    std::printf("file: %.0f MB over https, %d alternating rounds (medians)\n", mb, rounds);
    std::printf("curl:   %.3f s  %.0f MB/s\n", curlMedian, mb / curlMedian);
    std::printf("client: %.3f s  %.0f MB/s\n", clientMedian, mb / clientMedian);
    std::printf("throughput ratio client/curl per round: min %.2f  median %.2f  max %.2f "
                "(budget: median >= %.1f)\n",
                *std::min_element(ratios.begin(), ratios.end()),
                ratio,
                *std::max_element(ratios.begin(), ratios.end()),
                kThroughputBudget);
    std::printf("longest event-loop stall while uploading: %lld ms, %d over %lld ms (budget: "
                "none)\n",
                stalls.longestMs(),
                stalls.countOver(kStallBudgetMs),
                kStallBudgetMs);
    std::printf(
        "peak RSS growth: %.1f MB (budget < %lld MB)\n", growthKb / 1024.0, kRssBudgetKb / 1024);
    BenchSupport::printHttpsUploadLine(ratio, growthKb, stalls.longestMs());
    return (ratio >= kThroughputBudget && growthKb < kRssBudgetKb &&
            stalls.countOver(kStallBudgetMs) == 0)
               ? 0
               : 1;
}

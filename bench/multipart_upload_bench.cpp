// Uploads a large file as a multipart form through an HTTP client of the app
// to a local sink that discards it, and compares with curl uploading the same
// file to the same sink in the same run.
//
//   bench_multipart_upload [size in MB, default 256] [rounds, default 9]
//
// Each round times one upload of each, in alternating order, so a busy spell
// of the shared machine slows both sides alike; the throughput ratio of a
// round is curl's time over the client's, and the figure is their median.
// Reports the client's peak RSS growth during the uploads (budget: under 16 MB)
// and the median ratio (budget: at least 0.9).

#include "bench_support.h"
#include "data/api/client/api_client_talvyn_connect_slik.h"
#include "system/config/app_environment.h"
#include "system/config/dot_env.h"
#include "system/services/app_local_storage.h"

#include <httplib.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr qint64 kRssBudgetKb = 16 * 1024;
constexpr double kThroughputBudget = 0.9;

// The sink runs in its own process so that its memory is not counted as ours.
int runSink()
{
    httplib::Server server;
    server.Post("/upload",
                [](const httplib::Request &req,
                   httplib::Response &res,
                   const httplib::ContentReader &reader) {
                    // Counts the bytes of file parts; text fields are not counted.
                    size_t bytes = 0;
                    bool inFile = true;
                    const auto count = [&](const char *, size_t n) {
                        if (inFile)
                            bytes += n;
                        return true;
                    };
                    if (req.is_multipart_form_data()) {
                        reader(
                            [&inFile](const httplib::MultipartFormData &part) {
                                inFile = !part.filename.empty();
                                return true;
                            },
                            count);
                    } else {
                        reader(count);
                    }
                    res.set_content("{\"bytes\":" + std::to_string(bytes) + "}",
                                    "application/json");
                });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::printf("PORT %d\n", port);
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}

double curlSeconds(const QString &file, int port)
{
    return BenchSupport::curlSeconds(
        BenchSupport::curlUploadArguments(file,
                                          QStringLiteral("report.pdf"),
                                          QStringLiteral("application/pdf"),
                                          QStringLiteral("http://127.0.0.1:%1/upload").arg(port)));
}

double clientSeconds(const QString &file, qint64 size)
{
    MultipartForm form;
    form.addText(QStringLiteral("pdfPassword"), QStringLiteral("bench"));
    form.addFile(QStringLiteral("file"),
                 file,
                 QStringLiteral("report.pdf"),
                 QStringLiteral("application/pdf"));
    QElapsedTimer timer;
    timer.start();
    const ApiReply reply = QCoro::waitFor(ApiClientTalvynConnectSlik::instance().post(
        QStringLiteral("/upload"),
        {{QStringLiteral("tc-x-signature"), QStringLiteral("s")}},
        form));
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!reply.ok || !reply.text().contains(QString::number(size))) {
        std::cerr << "upload failed: " << reply.errorText.toStdString() << " "
                  << reply.text().toStdString() << "\n";
        return -1;
    }
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::string(argv[1]) == "--sink")
        return runSink();

    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 256;
    const int rounds = std::max(1, argc > 2 ? QByteArray(argv[2]).toInt() : 9);
    if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty()) {
        std::cerr << "curl is needed for the reference figure\n";
        return 2;
    }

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
    sink.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--sink")});
    if (!sink.waitForReadyRead(10000)) {
        std::cerr << "the sink did not start\n";
        return 2;
    }
    const int port = QByteArray(sink.readLine()).mid(5).trimmed().toInt();

    DotEnv settings;
    settings.loadFromData(
        "TALVYN_CONNECT_SLIK_BASE_URL=http://127.0.0.1:" + QByteArray::number(port) + "/\n");
    AppEnvironment::instance().setReader(&settings);
    AppLocalStorage::configure(dir.filePath(QStringLiteral("store.json")),
                               dir.filePath(QStringLiteral("key")));

    // Warm up: connection, store and client exist before the baseline is taken.
    QFile small(dir.filePath(QStringLiteral("small.bin")));
    small.open(QIODevice::WriteOnly);
    small.resize(1024);
    small.close();
    if (clientSeconds(small.fileName(), 1024) < 0)
        return 2;

    const BenchSupport::PeakRss peak;
    std::vector<double> curlTimes;
    std::vector<double> clientTimes;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        double c = 0;
        double q = 0;
        if (round % 2 == 0) {
            c = curlSeconds(path, port);
            q = clientSeconds(path, size);
        } else {
            q = clientSeconds(path, size);
            c = curlSeconds(path, port);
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
    std::printf("file: %.0f MB, %d alternating rounds (medians)\n", mb, rounds);
    std::printf("curl:   %.3f s  %.0f MB/s\n", curlMedian, mb / curlMedian);
    std::printf("client: %.3f s  %.0f MB/s\n", clientMedian, mb / clientMedian);
    std::printf("throughput ratio client/curl per round: min %.2f  median %.2f  max %.2f "
                "(budget: median >= %.1f)\n",
                *std::min_element(ratios.begin(), ratios.end()),
                ratio,
                *std::max_element(ratios.begin(), ratios.end()),
                kThroughputBudget);
    std::printf(
        "peak RSS growth: %.1f MB (budget < %lld MB)\n", growthKb / 1024.0, kRssBudgetKb / 1024);
    return (ratio >= kThroughputBudget && growthKb < kRssBudgetKb) ? 0 : 1;
}

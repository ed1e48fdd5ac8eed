// A Pefindo submission of ten 25 MiB credit reports through the upload form's
// own submission, against the substitute backend over https in a child process
// (so that its buffers are not counted as ours), compared with curl sending the
// same files to the same server, one request each, in the same run. The
// certificates are made for the run; only this program and curl trust them.
//
//   bench_credit_report_upload [files, default 10] [MiB each, default 25] [rounds, default 3]
//
// Each round times one submission and one curl run, in alternating order, so a
// busy spell of the shared machine slows both sides alike. Reports, against
// their budgets:
//   - peak RSS growth over the whole run (under 48 MB: the page count for the
//     success event holds one report at a time);
//   - the throughput ratio, curl's time over the time the submission took to
//     send every file (median of the rounds; at least 0.5);
//   - the longest event-loop stall while the files are sent (none over 50 ms).
// The whole submission (credentials, files, processing, page count, events)
// is printed too.

#include "app/screen/credit_report/credit_report_upload_screen.h"
#include "bench_support.h"
#include "substitute_backend/substitute_backend.h"
#include "support/tls_test_server.h"
#include "system/config/app_environment.h"
#include "system/config/dot_env.h"
#include "system/services/app_local_storage.h"
#include "system/upload/credit_report_upload.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

constexpr qint64 kRssBudgetKb = 48 * 1024;
constexpr double kThroughputBudget = 0.5;
constexpr qint64 kStallBudgetMs = 50;
constexpr const char *kAppCode = "ANALISA_SKOR_KREDIT_PEFINDO";

// The child: the substitute backend with a plain sink for curl, which parses and
// digests the multipart body as the upload route does, and answers its size.
int runBackend(const QString &certificate, const QString &key)
{
    SubstituteBackend::Options options;
    options.tlsCertificateFile = certificate;
    options.tlsKeyFile = key;
    SubstituteBackend backend(options);
    backend.route(QStringLiteral("POST"),
                  QStringLiteral("/bench/sink"),
                  SubstituteBackend::Access::Open,
                  [](const RecordedRequest &request, Reply &reply) {
                      const RecordedPart *file = request.part("file");
                      reply.setJson(200, {{"bytes", file ? file->size : -1}});
                  });
    // What the upload route received in its "files" parts so far, to check that every
    // byte of every submission arrived.
    backend.route(QStringLiteral("GET"),
                  QStringLiteral("/bench/received"),
                  SubstituteBackend::Access::Open,
                  [&backend](const RecordedRequest &, Reply &reply) {
                      qint64 bytes = 0;
                      for (const RecordedRequest &upload :
                           backend.log().find("POST", "/pefindo/upload")) {
                          if (const RecordedPart *file = upload.part("files"))
                              bytes += file->size;
                      }
                      reply.setJson(200, {{"bytes", bytes}});
                  });
    if (!backend.start())
        return 2;
    const SampleUser user = backend.users().constFirst();
    const TokenIssuer::Session session = backend.tokens().openSession(user.userId, std::nullopt);
    const QString appId = backend.withData([](SampleData &data) {
        const SampleApp *app = data.appByCode(QString::fromLatin1(kAppCode));
        return app ? app->appId : QString();
    });
    std::printf("URL %s\nACCESS %s\nREFRESH %s\nUSER %s\nAPP %s\nREADY\n",
                qPrintable(backend.baseUrl()),
                qPrintable(session.accessToken),
                qPrintable(session.refreshToken),
                qPrintable(user.userId),
                qPrintable(appId));
    std::fflush(stdout);
    // Serves until the bench closes our input or ends us.
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}

// The bytes of reports the backend's upload route has received, or -1.
qint64 receivedBytes(const QByteArray &url, const QString &caFile)
{
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("--cacert"),
                caFile,
                QStringLiteral("-sS"),
                QString::fromUtf8(url + "bench/received")});
    if (!curl.waitForFinished(10000) || curl.exitCode() != 0)
        return -1;
    const QJsonObject reply = QJsonDocument::fromJson(curl.readAllStandardOutput()).object();
    return reply.contains(QStringLiteral("bytes"))
               ? qint64(reply.value(QStringLiteral("bytes")).toDouble())
               : -1;
}

struct Submission
{
    bool succeeded = false;
    double sendSeconds = 0; // until the last file's reply
    double totalSeconds = 0;
    qint64 longestStallMs = 0;
    int stallsOverBudget = 0;
};

Submission submit(const QStringList &paths)
{
    AnalisaPefindoUploadVm vm;
    vm.setSessionName(QStringLiteral("Bench"));
    vm.addRow(paths);
    Submission result;
    BenchSupport::StallWatch stalls;
    QElapsedTimer timer;
    int replies = 0;
    QObject::connect(&vm, &CreditReportUploadVm::changed, [&] {
        // Each accepted file names the session; the last one ends the sending.
        if (vm.analysisId().isEmpty() || ++replies != paths.size())
            return;
        result.sendSeconds = double(timer.nsecsElapsed()) / 1e9;
        stalls.stop();
    });
    timer.start();
    stalls.start();
    const CreditReportUploadVm::Answer answer = QCoro::waitFor(vm.uploadBerkas());
    result.totalSeconds = double(timer.nsecsElapsed()) / 1e9;
    result.succeeded = answer == CreditReportUploadVm::Answer::succeeded && replies == paths.size();
    result.longestStallMs = stalls.longestMs();
    result.stallsOverBudget = stalls.countOver(kStallBudgetMs);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 3 && std::string(argv[1]) == "--backend")
        return runBackend(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int fileCount = std::max(1, argc > 1 ? QByteArray(argv[1]).toInt() : 10);
    const qint64 mib = std::max<qint64>(1, argc > 2 ? QByteArray(argv[2]).toLongLong() : 25);
    const int rounds = std::max(1, argc > 3 ? QByteArray(argv[3]).toInt() : 3);

    const TestCertificates certificates;
    if (!certificates.isReady()) {
        std::cerr << qPrintable(certificates.error()) << "\n";
        return 2;
    }
    certificates.trustInThisProcess();
    const QString caFile = certificates.authorityFile();

    QTemporaryDir dir;
    QProcess backend;
    const QMap<QByteArray, QByteArray> fields = BenchSupport::startBackend(
        backend,
        {certificates.certificateFile(TestCertificates::Server::Valid), certificates.keyFile()});
    if (!fields.contains("READY") || !dir.isValid()) {
        std::cerr << "the substitute backend did not start\n";
        return 2;
    }
    const QByteArray url = fields.value("URL");

    DotEnv settings;
    settings.loadFromData("ENVIRONMENT=staging\nTALVYN_CONNECT_BASE_URL=" + url +
                          "\nTALVYN_CONNECT_PEFINDO_BASE_URL=" + url +
                          "\nMIXPANEL_API_HOST=" + url + "\n");
    AppEnvironment::instance().setReader(&settings);
    AppLocalStorage::configure(dir.filePath(QStringLiteral("store.json")),
                               dir.filePath(QStringLiteral("key")));
    AppLocalStorage *store = QCoro::waitFor(AppLocalStorage::instance());
    QCoro::waitFor(store->saveToken(QString::fromUtf8(fields.value("ACCESS")),
                                    QString::fromUtf8(fields.value("REFRESH"))));
    QCoro::waitFor(store->saveUserId(QString::fromUtf8(fields.value("USER"))));
    QCoro::waitFor(store->saveBizId(QStringLiteral("biz-bench")));
    QCoro::waitFor(store->saveBankCode(QStringLiteral("600123")));
    store->saveAppIdByCode(QString::fromLatin1(kAppCode), QString::fromUtf8(fields.value("APP")));
    CreditReportUploadScreen::installPdfPageCounter();

    const qint64 size = mib * 1024 * 1024;
    QStringList paths;
    QStringList curlArguments;
    for (int i = 0; i < fileCount; ++i) {
        const QString name = QStringLiteral("laporan-%1.pdf").arg(i + 1, 2, 10, QLatin1Char('0'));
        const QString path = dir.filePath(name);
        if (!BenchSupport::writePaddedPdf(path, 3 + i % 3, size)) {
            std::cerr << "cannot write " << path.toStdString() << "\n";
            return 2;
        }
        if (!curlArguments.isEmpty())
            curlArguments << QStringLiteral("--next");
        curlArguments << BenchSupport::curlUploadArguments(path,
                                                           name,
                                                           QStringLiteral("application/pdf"),
                                                           QString::fromUtf8(url + "bench/sink"),
                                                           caFile);
        paths << path;
    }
    // Warm up: store, credentials, connection, PDF reader and client exist before the baseline.
    const QString small = dir.filePath(QStringLiteral("pemanasan.pdf"));
    if (!BenchSupport::writePaddedPdf(small, 1, 64 * 1024) || !submit({small}).succeeded ||
        BenchSupport::curlSeconds(
            curlArguments.mid(0, curlArguments.indexOf(QStringLiteral("--next")))) < 0) {
        std::cerr << "the warm-up submission failed\n";
        return 2;
    }

    const qint64 receivedBefore = receivedBytes(url, caFile);
    const BenchSupport::PeakRss peak;
    std::vector<double> curlTimes;
    std::vector<double> sendTimes;
    std::vector<double> totalTimes;
    std::vector<double> ratios;
    qint64 longestStallMs = 0;
    int stallsOverBudget = 0;
    for (int round = 0; round < rounds; ++round) {
        Submission s;
        double curl = 0;
        if (round % 2 == 0) {
            curl = BenchSupport::curlSeconds(curlArguments);
            s = submit(paths);
        } else {
            s = submit(paths);
            curl = BenchSupport::curlSeconds(curlArguments);
        }
        if (!s.succeeded || curl < 0) {
            std::cerr << "round " << round + 1 << " failed\n";
            return 2;
        }
        curlTimes.push_back(curl);
        sendTimes.push_back(s.sendSeconds);
        totalTimes.push_back(s.totalSeconds);
        ratios.push_back(curl / s.sendSeconds);
        longestStallMs = std::max(longestStallMs, s.longestStallMs);
        stallsOverBudget += s.stallsOverBudget;
    }
    const qint64 growthKb = peak.growthKb();
    const qint64 received = receivedBytes(url, caFile) - receivedBefore;
    backend.kill();
    backend.waitForFinished();

    const double mb = double(size) * fileCount / (1024 * 1024);
    const double curlMedian = BenchSupport::median(curlTimes);
    const double sendMedian = BenchSupport::median(sendTimes);
    const double totalMedian = BenchSupport::median(totalTimes);
    const double ratio = BenchSupport::median(ratios);
    std::printf("files: %d x %lld MiB (%.0f MiB), %d alternating rounds (medians)\n",
                fileCount,
                mib,
                mb,
                rounds);
    std::printf("curl, one request a file:  %.3f s  %.0f MiB/s\n", curlMedian, mb / curlMedian);
    std::printf("submission, files sent:    %.3f s  %.0f MiB/s\n", sendMedian, mb / sendMedian);
    std::printf("submission, whole:         %.3f s\n", totalMedian);
    std::printf("throughput ratio submission/curl per round: min %.2f  median %.2f  max %.2f "
                "(budget: median >= %.1f)\n",
                *std::min_element(ratios.begin(), ratios.end()),
                ratio,
                *std::max_element(ratios.begin(), ratios.end()),
                kThroughputBudget);
    std::printf("longest event-loop stall while sending: %lld ms, %d over %lld ms (budget: none)\n",
                longestStallMs,
                stallsOverBudget,
                kStallBudgetMs);
    std::printf(
        "peak RSS growth: %.1f MB (budget < %lld MB)\n", growthKb / 1024.0, kRssBudgetKb / 1024);
    BenchSupport::printHttpsUploadLine(ratio, growthKb, longestStallMs);
    if (received != size * fileCount * rounds) {
        std::cerr << "the backend received " << received << " bytes of reports, not "
                  << size * fileCount * rounds << "\n";
        return 2;
    }
    const bool met = ratio >= kThroughputBudget && stallsOverBudget == 0 && growthKb < kRssBudgetKb;
    return met ? 0 : 1;
}

// One Esensial bank-statement submission of thirty 10 MiB statements through
// the form's own session, upload and publish steps, against the substitute
// backend over https in a child process (so that its buffers are not counted
// as ours), then curl sending the same files to the backend's upload sink, one
// request each, as the reference. The certificates are made for the run.
//
//   bench_amr_esensial_upload [files, default 30] [MiB each, default 10]
//
// Reports, against their budgets:
//   - peak RSS growth over the submission (under 48 MB: the files stream from
//     disk, and only the page count for the success event holds one file at
//     a time);
//   - the longest stall of the UI thread while the submission runs, seen by a
//     heartbeat timer (none over 50 ms);
//   - the throughput ratio, curl's time over the whole submission's (which
//     also opens the session and publishes it; at least 0.5).

#include "app/screen/analisa_mutasi_rekening/upload/esensial/analisa_mutasi_rekening_esensial_upload_mutation_vm.h"
#include "app/screen/credit_report/credit_report_upload_screen.h"
#include "bench_support.h"
#include "substitute_backend/substitute_backend.h"
#include "support/tls_test_server.h"
#include "system/config/app_environment.h"
#include "system/config/dot_env.h"
#include "system/services/app_local_storage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

using Vm = AnalisaMutasiRekeningEsensialUploadMutationVm;

constexpr qint64 kRssBudgetKb = 48 * 1024;
constexpr qint64 kStallBudgetMs = 50;
constexpr double kThroughputBudget = 0.5;
constexpr const char *kAppCode = "ANALISA_MUTASI_REKENING";

// The child: the substitute backend, and a count of the statement bytes it received.
int runBackend(const QString &certificate, const QString &key)
{
    SubstituteBackend::Options options;
    options.tlsCertificateFile = certificate;
    options.tlsKeyFile = key;
    SubstituteBackend backend(options);
    backend.route(QStringLiteral("GET"),
                  QStringLiteral("/bench/received"),
                  SubstituteBackend::Access::Open,
                  [&backend](const RecordedRequest &, Reply &reply) {
                      qint64 bytes = 0;
                      for (const RecordedRequest &upload :
                           backend.log().find("POST", "/bank-statement/upload")) {
                          if (const RecordedPart *file = upload.part("files"))
                              bytes += file->size;
                      }
                      const int published = backend.log().count("POST", "/bank-statement/publish");
                      reply.setJson(200, {{"bytes", bytes}, {"published", published}});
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

QJsonObject received(const QByteArray &url, const QString &caFile)
{
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("--cacert"),
                caFile,
                QStringLiteral("-sS"),
                QString::fromUtf8(url + "bench/received")});
    if (!curl.waitForFinished(10000) || curl.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(curl.readAllStandardOutput()).object();
}

struct Submission
{
    bool succeeded = false;
    double seconds = 0;
    qint64 longestStallMs = 0;
    int stallsOverBudget = 0;
};

// One submission as the form runs it: the rows with a bank each, the session, the
// uploads and the publish.
Submission submit(const QStringList &paths)
{
    Vm vm;
    QCoro::waitFor(vm.apiGetMasterBankList());
    vm.setSessionName(QStringLiteral("Bench"));
    QList<DroppedFile> drop;
    for (const QString &path : paths)
        drop << DroppedFile::fromPath(path);
    QStringList accepted;
    Submission result;
    if (!vm.validateFiles(drop, &accepted) || vm.bankList().isEmpty())
        return result;
    vm.addRow(accepted);
    for (int i = 0; i < accepted.size(); ++i)
        vm.setRowBank(i, vm.bankList().at(i % vm.bankList().size()));
    BenchSupport::StallWatch stalls;
    QElapsedTimer timer;
    timer.start();
    stalls.start();
    const bool session = QCoro::waitFor(vm.generateSession());
    result.succeeded = session && QCoro::waitFor(vm.uploadBerkasMutasiRekening());
    stalls.stop();
    result.seconds = double(timer.nsecsElapsed()) / 1e9;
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
    const int fileCount = std::clamp(argc > 1 ? QByteArray(argv[1]).toInt() : 30, 1, 30);
    const qint64 mib = std::clamp<qint64>(argc > 2 ? QByteArray(argv[2]).toLongLong() : 10, 1, 10);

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
                          "\nTALVYN_CONNECT_BANK_SA_BASE_URL=" + url +
                          "\nMIXPANEL_API_HOST=" + url + "\n");
    AppEnvironment::instance().setReader(&settings);
    AppLocalStorage::configure(dir.filePath(QStringLiteral("store.json")),
                               dir.filePath(QStringLiteral("key")));
    AppLocalStorage *store = QCoro::waitFor(AppLocalStorage::instance());
    QCoro::waitFor(store->saveToken(QString::fromUtf8(fields.value("ACCESS")),
                                    QString::fromUtf8(fields.value("REFRESH"))));
    QCoro::waitFor(store->saveUserId(QString::fromUtf8(fields.value("USER"))));
    QCoro::waitFor(store->saveBizId(QStringLiteral("biz-bench")));
    store->saveAppIdByCode(QString::fromLatin1(kAppCode), QString::fromUtf8(fields.value("APP")));
    CreditReportUploadScreen::installPdfPageCounter();

    // The largest file the form takes: 10 MiB exactly.
    const qint64 size = mib * 1024 * 1024;
    QStringList paths;
    QStringList curlArguments;
    for (int i = 0; i < fileCount; ++i) {
        const QString name = QStringLiteral("mutasi-%1.pdf").arg(i + 1, 2, 10, QLatin1Char('0'));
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
                                                           QString::fromUtf8(url + "upload-sink"),
                                                           caFile);
        paths << path;
    }
    // Warm up: store, credentials, connection, PDF reader and client exist before the baseline.
    const QString small = dir.filePath(QStringLiteral("pemanasan.pdf"));
    if (!BenchSupport::writePaddedPdf(small, 1, 64 * 1024) || !submit({small}).succeeded) {
        std::cerr << "the warm-up submission failed\n";
        return 2;
    }
    const qint64 bytesBefore =
        qint64(received(url, caFile).value(QStringLiteral("bytes")).toDouble());

    const BenchSupport::PeakRss peak;
    const Submission s = submit(paths);
    const qint64 growthKb = peak.growthKb();
    const QJsonObject after = received(url, caFile);
    const double curl = BenchSupport::curlSeconds(curlArguments);
    backend.kill();
    backend.waitForFinished();
    if (!s.succeeded || curl < 0) {
        std::cerr << "the submission or the curl reference failed\n";
        return 2;
    }
    const double ratio = curl / s.seconds;
    const qint64 bytes = qint64(after.value(QStringLiteral("bytes")).toDouble()) - bytesBefore;
    const double mb = double(size) * fileCount / (1024 * 1024);
    std::printf("files: %d x %lld MiB (%.0f MiB), one submission\n", fileCount, mib, mb);
    std::printf("submission (session, uploads, publish, page count, events): %.3f s  %.0f MiB/s\n",
                s.seconds,
                mb / s.seconds);
    std::printf("curl, one request a file: %.3f s  %.0f MiB/s\n", curl, mb / curl);
    std::printf(
        "throughput ratio submission/curl: %.2f (budget: >= %.1f)\n", ratio, kThroughputBudget);
    std::printf(
        "longest UI-thread stall (5 ms heartbeat): %lld ms, %d over %lld ms (budget: none)\n",
        s.longestStallMs,
        s.stallsOverBudget,
        kStallBudgetMs);
    std::printf(
        "peak RSS growth: %.1f MB (budget < %lld MB)\n", growthKb / 1024.0, kRssBudgetKb / 1024);
    BenchSupport::printHttpsUploadLine(ratio, growthKb, s.longestStallMs);
    if (bytes != size * fileCount) {
        std::cerr << "the backend received " << bytes << " bytes of statements, not "
                  << size * fileCount << "\n";
        return 2;
    }
    return s.stallsOverBudget == 0 && growthKb < kRssBudgetKb && ratio >= kThroughputBudget ? 0 : 1;
}

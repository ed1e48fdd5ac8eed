// Sends a month's batch of report files (41 files, 256 MB together by default)
// through the LBBPR upload popup's upload to the substitute LBBPR backend over
// https, and reports the peak RSS growth of the process while it runs (budget:
// under 16 MB), the longest event-loop stall (none over 50 ms) and the
// throughput against curl sending the same batch as one form to the backend's
// upload sink just after (at least 0.5). The backend runs in the same process
// and keeps only digests of the parts, so its own buffers count against the
// budget too: the figure is an upper bound. The certificates are made for the run.
//
//   bench_lbbpr_upload [total size in MB, default 256] [files, default 41]

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/lbbpr/lbbpr_upload_popup_vm.h"
#include "bench_support.h"
#include "substitute_backend/substitute_backend.h"
#include "support/tls_test_server.h"
#include "system/config/app_environment.h"
#include "system/config/dot_env.h"
#include "system/services/app_local_storage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <iostream>

namespace {

constexpr qint64 kRssBudgetKb = 16 * 1024;
constexpr qint64 kStallBudgetMs = 50;
constexpr double kThroughputBudget = 0.5;

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 256;
    const int fileCount = argc > 2 ? QByteArray(argv[2]).toInt() : 41;

    const TestCertificates certificates;
    if (!certificates.isReady()) {
        std::cerr << qPrintable(certificates.error()) << "\n";
        return 2;
    }
    certificates.trustInThisProcess();
    SubstituteBackend::Options options;
    options.tlsCertificateFile = certificates.certificateFile(TestCertificates::Server::Valid);
    options.tlsKeyFile = certificates.keyFile();
    SubstituteBackend backend(options);
    QTemporaryDir dir;
    if (!backend.start() || !dir.isValid()) {
        std::cerr << "cannot start the substitute backend\n";
        return 2;
    }
    DotEnv settings;
    settings.loadFromData(
        "ENVIRONMENT=staging\nTALVYN_CONNECT_BASE_URL=" + backend.baseUrl().toUtf8() +
        "\nTALVYN_CONNECT_LBBPR_BASE_URL=" + backend.baseUrl().toUtf8() +
        "\nMIXPANEL_API_HOST=" + backend.baseUrl().toUtf8() + "\n");
    AppEnvironment::instance().setReader(&settings);
    AppLocalStorage::configure(dir.filePath(QStringLiteral("store.json")),
                               dir.filePath(QStringLiteral("key")));
    AppLocalStorage *store = QCoro::waitFor(AppLocalStorage::instance());
    const SampleUser user = backend.users().constFirst();
    const TokenIssuer::Session session = backend.tokens().openSession(user.userId, std::nullopt);
    QCoro::waitFor(store->saveToken(session.accessToken, session.refreshToken));
    store->saveAppIdByCode(QStringLiteral("LBBPR"), QStringLiteral("app-lbbpr"));
    QCoro::waitFor(store->saveBankCode(QStringLiteral("600123")));
    QCoro::waitFor(store->saveBizName(QStringLiteral("BPR Sumber Rejeki")));

    // Sparse files: no disk traffic, the bytes still go through the whole send path.
    QStringList paths;
    QStringList curlArguments{QStringLiteral("--cacert"),
                              certificates.authorityFile(),
                              QStringLiteral("-sS"),
                              QStringLiteral("-o"),
                              QStringLiteral("/dev/null"),
                              QStringLiteral("-H"),
                              QStringLiteral("Expect:"),
                              backend.baseUrl() + QStringLiteral("upload-sink")};
    const qint64 each = megabytes * 1024 * 1024 / fileCount;
    for (int i = 0; i < fileCount; ++i) {
        QFile file(dir.filePath(QStringLiteral("LBBPRK-%1.txt").arg(i, 4, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || !file.resize(each)) {
            std::cerr << "cannot create the batch\n";
            return 2;
        }
        paths << file.fileName();
        curlArguments << QStringLiteral("-F")
                      << QStringLiteral("files=@%1;type=text/plain").arg(file.fileName());
    }

    LbbprUploadPopupVM vm;
    vm.periodController()->setText(QStringLiteral("Maret, 2024"));
    // Warm up: store, credentials, connection and client exist before the baseline.
    const QStringList first{paths.constFirst()};
    QCoro::waitFor(vm.updateLbbprFiles(first));

    const BenchSupport::PeakRss peak;
    BenchSupport::StallWatch stalls;
    QElapsedTimer timer;
    timer.start();
    stalls.start();
    QCoro::waitFor(vm.updateLbbprFiles(paths));
    stalls.stop();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const qint64 growthKb = peak.growthKb();
    const double curl = BenchSupport::curlSeconds(curlArguments);
    const double ratio = curl > 0 ? curl / seconds : 0;

    const std::optional<RecordedRequest> request = backend.log().last("POST", "/lbbpr/upload");
    qint64 sent = 0;
    int parts = 0;
    if (request) {
        for (const RecordedPart &part : request->parts) {
            if (part.name == QLatin1String("files")) {
                sent += part.size;
                ++parts;
            }
        }
    }
    std::cout << "files: " << parts << " of " << fileCount << ", " << sent / (1024 * 1024)
              << " MB in " << seconds << " s\n"
              << "curl, one form: " << curl << " s, ratio " << ratio
              << " (budget >= " << kThroughputBudget << ")\n"
              << "longest event-loop stall: " << stalls.longestMs() << " ms, "
              << stalls.countOver(kStallBudgetMs) << " over " << kStallBudgetMs << " ms\n"
              << "peak RSS growth: " << growthKb << " kB (budget " << kRssBudgetKb << " kB)\n"
              << std::flush;
    BenchSupport::printHttpsUploadLine(ratio, growthKb, stalls.longestMs());
    backend.stop();
    if (parts != fileCount || sent != each * fileCount) {
        std::cerr << "the batch did not arrive whole\n";
        return 1;
    }
    const bool met = growthKb < kRssBudgetKb && stalls.countOver(kStallBudgetMs) == 0 &&
                     ratio >= kThroughputBudget;
    return met ? 0 : 1;
}

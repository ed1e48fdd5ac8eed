// Answers no real server sends, in the app's window: signed in as the bank's
// administrator (offscreen, 1366x768) on the KTP check list, against the
// substitute backend in this process. Six answers in turn:
//  - the list answered 200 with {"data":[1 and ",1" without end (the server
//    cuts the connection after --cut-mb, so that a client that reads it all
//    cannot take the machine down);
//  - the list answered with a body of --huge-mb announced and sent whole;
//  - a list page of ten answered with as many well-formed KTP rows as fit
//    under the client's data limit (tens of thousands, all read): measured
//    until the table shows its first rows, not a failure;
//  - a PDF statement answered with bytes without end (cut as above);
//  - a PDF statement of --download-mb (under the client's download limit)
//    announced and sent whole, fetched through the repository and saved
//    where the save dialog (answered at once) points: the whole way from the
//    wire to the user's file;
//  - files of --save-mb (several, comma-separated) already downloaded, kept
//    where the client keeps a large download, saved where the save dialog
//    (answered at once) points: the save alone, until its outcome;
//  - the user list of a bank with 20,000 users, one answer that the page
//    pages itself: measured until its first page is drawn, from the memory
//    just before it; then "wati" typed into its search one key at a time,
//    a name that thousands of them hold: each key measured until the list
//    shows its first match, no stall over 50 ms.
// For each: how long until the page (or the call) has its outcome, the peak
// resident memory over the signed-in figure (the list shown, before the
// answer), the longest stall of the event loop (a 1 ms timer's gaps) from the
// refresh until half a second after the outcome, and the memory kept then.
// Budgets: peak within 50 MiB of the signed-in figure, no stall over 100 ms;
// a save of a file already downloaded, and a key of the search, no stall
// over 50 ms.
//
// Then, reported without budget, a whole JSON answer just under the client's
// data limit (a list of single digits, the densest JSON), read and parsed: it
// holds no rows, so what it costs is the reading, not a table.
//
//   build/bench/bench_hostile_reply [--cut-mb N (default 256)] [--huge-mb N (default 64)]
//                                   [--at-limit-bytes N (default: the data limit less 16)]
//                                   [--download-mb N (default 60)]
//                                   [--save-mb N[,N...] (default 60,250)]
#include "bench_support.h"

#include "support/crowded_list.h"
#include "support/tour_case.h"

#include "support/answering_save_chooser.h"

#include "app/app_memory.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/datatable_grid.h"
#include "app/components/shared/file_downloader/file_downloader.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/styled_text.h"
#include "data/api/client/api_client_talvyn_connect_id_verifier.h"
#include "data/api/client/bounded_reply_body.h"
#include "data/api/repository/id_verification_repository.h"
#include "substitute_backend/substitute_backend.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/heap_release.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr double kPeakBudgetMiB = 50;
constexpr qint64 kStallBudgetMs = 100;
constexpr qint64 kSaveStallBudgetMs = 50;
// A key typed into a search: the window answers within a frame or three.
constexpr qint64 kKeyStallBudgetMs = 50;
// How long an outcome may take before the bench gives up on it.
constexpr qint64 kGiveUpMs = 180000;
// Watched on after the outcome: a freeze after the cut counts too.
constexpr int kAfterMs = 500;
constexpr int kManyUsers = 20000;

using BenchSupport::mib;

// The statement of a period, fetched and saved as the range download does;
// the size of the saved file, or -1 when it was not saved.
QCoro::Task<qint64> fetchAndSave(QPointer<QWidget> window)
{
    IdVerificationRepository repository;
    const QString bizId = QStringLiteral("bench");
    const QString from = QStringLiteral("2024-05-01");
    const QString to = QStringLiteral("2024-05-31");
    const QString token = QStringLiteral("bench");
    const ByteDownloadReply reply =
        co_await repository.downloadKtpPdfSummary(bizId, from, to, token);
    if (!reply.reply.ok || !reply.download || !window)
        co_return -1;
    const auto bytes = reply.download->data;
    const QString name = QStringLiteral("statement.pdf");
    const FileDownloader::Result saved =
        co_await FileDownloader::downloadFileFromBytes(window, bytes, name);
    co_return saved.saved() ? QFileInfo(saved.path).size() : -1;
}

// A PDF of size bytes as the client keeps a large download: in its own
// temporary file, written and flushed, sent by a server. Empty when it
// cannot be written.
DownloadedBody keptDownload(qint64 size)
{
    auto file = std::make_shared<QTemporaryFile>();
    if (!file->open())
        return {};
    const QByteArray header("%PDF-1.7\n");
    if (file->write(header.left(size)) != qMin<qint64>(header.size(), size))
        return {};
    QByteArray chunk(4 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < chunk.size(); ++i)
        chunk[i] = char(i * 7 + i / 251);
    while (file->size() < size) {
        const qint64 part = qMin<qint64>(chunk.size(), size - file->size());
        if (file->write(chunk.constData(), part) != part)
            return {};
    }
    if (!file->flush())
        return {};
    DownloadedBody body = DownloadedBody::inFile(file, size);
    body.markReceived(QStringLiteral("application/pdf"));
    return body;
}

QCoro::Task<qint64> save(QPointer<QWidget> window, DownloadedBody body)
{
    const QString name = QStringLiteral("statement.pdf");
    const FileDownloader::Result saved =
        co_await FileDownloader::downloadFileFromBytes(window, body, name);
    co_return saved.saved() ? QFileInfo(saved.path).size() : -1;
}

// "60,250": those sizes in bytes.
QList<qint64> megabytesOf(const QByteArray &list)
{
    QList<qint64> sizes;
    for (const QByteArray &mb : list.split(','))
        sizes.append(mb.toLongLong() * 1024 * 1024);
    return sizes;
}

struct Figures
{
    QString name;
    bool told = false;
    qint64 toldMs = 0;
    qint64 peakKb = 0;  // over the signed-in figure
    qint64 afterKb = 0; // resident then, over the signed-in figure
    qint64 longestStallMs = 0;
    int stallsOver = 0;
    qint64 stallBudgetMs = kStallBudgetMs;
};

} // namespace

class HostileReplyBench : public TourTestCase
{
    Q_OBJECT

public:
    HostileReplyBench(qint64 cutBytes,
                      qint64 hugeBytes,
                      qint64 atLimitBytes,
                      qint64 downloadBytes,
                      QList<qint64> saveBytes)
        : m_cutBytes(cutBytes)
        , m_hugeBytes(hugeBytes)
        , m_atLimitBytes(atLimitBytes)
        , m_downloadBytes(downloadBytes)
        , m_saveBytes(std::move(saveBytes))
    {}

    int report() const
    {
        if (m_figures.size() < 6 + size_t(m_saveBytes.size())) {
            std::printf("hostile replies: did not complete\n");
            return 2;
        }
        int missed = 0;
        std::printf("signed in, KTP list shown: RSS %.1f MiB\n", mib(m_signedInKb));
        for (const Figures &f : m_figures) {
            std::printf("%-22s %s after %lld ms; peak RSS +%.1f MiB over signed in, +%.1f MiB "
                        "%d ms later; longest stall %lld ms (%d over %lld ms)\n",
                        qPrintable(f.name + QLatin1Char(':')),
                        f.told ? "told" : "NOT TOLD",
                        qlonglong(f.toldMs),
                        mib(f.peakKb),
                        mib(f.afterKb),
                        kAfterMs,
                        qlonglong(f.longestStallMs),
                        f.stallsOver,
                        qlonglong(f.stallBudgetMs));
            if (!f.told || mib(f.peakKb) > kPeakBudgetMiB || f.longestStallMs > f.stallBudgetMs)
                ++missed;
        }
        std::printf("(crowded list page: %d rows sent, %d in the table)\n",
                    m_crowdedRowsSent,
                    m_crowdedRowsShown);
        std::printf("(not budgeted) %s: %s after %lld ms, peak RSS +%.1f MiB, longest stall %lld "
                    "ms\n",
                    qPrintable(m_atLimit.name),
                    m_atLimit.told ? "told" : "NOT TOLD",
                    qlonglong(m_atLimit.toldMs),
                    mib(m_atLimit.peakKb),
                    qlonglong(m_atLimit.longestStallMs));
        if (missed) {
            std::printf("budget missed in %d of %zu: peak within %.0f MiB of signed in, no stall "
                        "over %lld ms (%lld ms in a save)\n",
                        missed,
                        m_figures.size(),
                        kPeakBudgetMiB,
                        qlonglong(kStallBudgetMs),
                        qlonglong(kSaveStallBudgetMs));
            return 1;
        }
        return 0;
    }

private:
    bool failureShown() const
    {
        const QWidget *page = currentPage();
        if (!page)
            return false;
        for (const LoadFailurePanel *panel : page->findChildren<LoadFailurePanel *>()) {
            if (panel->isVisibleTo(page->window()))
                return true;
        }
        return false;
    }

    // Runs the start, then the event loop until done() or the give-up time,
    // then half a second more, watching memory and stalls.
    Figures measure(const QString &name,
                    const std::function<void()> &start,
                    const std::function<bool()> &done,
                    qint64 stallBudgetMs = kStallBudgetMs)
    {
        Figures f;
        f.name = name;
        f.stallBudgetMs = stallBudgetMs;
        BenchSupport::resetPeakRss();
        BenchSupport::StallWatch watch(1);
        QElapsedTimer clock;
        watch.start();
        clock.start();
        start();
        while (!done() && clock.elapsed() < kGiveUpMs)
            QTest::qWait(1);
        f.told = done();
        f.toldMs = clock.elapsed();
        QTest::qWait(kAfterMs);
        watch.stop();
        f.peakKb = BenchSupport::procStatusKb("VmHWM:") - m_signedInKb;
        f.afterKb = BenchSupport::procStatusKb("VmRSS:") - m_signedInKb;
        f.longestStallMs = watch.longestMs();
        f.stallsOver = watch.countOver(stallBudgetMs);
        return f;
    }

    void refreshList()
    {
        auto *refresh = view()->findChild<QAbstractButton *>(QStringLiteral("refreshButton"));
        QVERIFY(refresh);
        refresh->click();
    }

private Q_SLOTS:
    void hostileReplies()
    {
        signIn(QStringLiteral("BPR_ADMIN"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(tapEntry(QStringLiteral("VERIFIKASI_KTP")));
        QTRY_COMPARE(topRouteName(), IdVerificationActivityListRoute::name());
        QStringList waiting = settle();
        QVERIFY2(waiting.isEmpty(), qPrintable(waiting.join(QLatin1String(", "))));
        QVERIFY(!failureShown());
        m_signedInKb = BenchSupport::procStatusKb("VmRSS:");
        const QString list = QStringLiteral("/identity-verification/list");

        // Each hostile answer is measured until the list tells it; the server is then
        // mended and the list read again, so the next case starts from a shown list.
        const auto refused = [&](const QString &name, FailureSwitch answer) {
            backend().switches().set("GET", list, answer.always());
            m_figures.push_back(measure(
                name, [this] { refreshList(); }, [this] { return failureShown(); }));
            backend().switches().reset();
            refreshList();
            const QStringList pending = settle();
            QVERIFY2(pending.isEmpty(), qPrintable(pending.join(QLatin1String(", "))));
            QTRY_VERIFY(!failureShown());
        };
        FailureSwitch endless = FailureSwitch::endless();
        endless.length = m_cutBytes;
        refused(QStringLiteral("endless list"), endless);
        if (QTest::currentTestFailed())
            return;
        refused(QStringLiteral("huge list"), FailureSwitch::huge(m_hugeBytes));
        if (QTest::currentTestFailed())
            return;

        // Rows, not a failure: done when the table shows the first of them.
        const CrowdedKtpList crowded = CrowdedKtpList::of(
            backend().withData([](const SampleData &data) { return data.idChecks.checks; }),
            ReplyLimits::kDataBytes - 16);
        backend().switches().set(
            "GET",
            list,
            FailureSwitch::cannedBody(200, crowded.body, FailureSwitch::kPlainJson).always());
        const QString firstShown = CrowdedKtpList::reference(0).toUpper();
        m_figures.push_back(measure(
            QStringLiteral("crowded list page"),
            [this] { refreshList(); },
            [this, &firstShown] {
                const auto *first =
                    view()->findChild<ElidedLabel *>(QStringLiteral("ktpListReferenceText0"));
                return first && first->text() == firstShown && first->isVisible();
            }));
        if (const auto *table = view()->findChild<Datatable *>(QStringLiteral("ktpListTable")))
            m_crowdedRowsShown = table->grid()->rowCount();
        m_crowdedRowsSent = crowded.rows;
        backend().switches().reset();
        refreshList();
        waiting = settle();
        QVERIFY2(waiting.isEmpty(), qPrintable(waiting.join(QLatin1String(", "))));

        // Read and parsed whole (it is no list): what the largest answer
        // still taken costs the window. Reported, not budgeted.
        QByteArray atLimit = "{\"data\":[1";
        atLimit.reserve(m_atLimitBytes);
        while (atLimit.size() + 4 <= m_atLimitBytes)
            atLimit += ",1";
        atLimit += "]}";
        backend().switches().set(
            "GET",
            list,
            FailureSwitch::cannedBody(200, atLimit, FailureSwitch::kPlainJson).always());
        m_atLimit = measure(
            QStringLiteral("list at the data limit"),
            [this] { refreshList(); },
            [this] { return failureShown(); });
        backend().switches().reset();

        FailureSwitch endlessPdf =
            FailureSwitch::endless(200, "%PDF-1.7\n", "0", "application/pdf");
        endlessPdf.length = m_cutBytes;
        backend().switches().set(
            "POST", QStringLiteral("/identity-verification/pdf-summary/by-ids"), endlessPdf);
        bool fetched = false;
        m_figures.push_back(measure(
            QStringLiteral("endless PDF download"),
            [&] {
                QJsonObject ids{{QStringLiteral("ids"), QJsonArray{1}}};
                QCoro::connect(ApiClientTalvynConnectIdVerifier::instance().postByte(ids, {}),
                               view(),
                               [&fetched](const ByteDownloadReply &) { fetched = true; });
            },
            [&fetched] { return fetched; }));
        backend().switches().reset();

        // A large file that is no attack: it is to reach the user's file whole.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        AnsweringSaveChooser chooser;
        chooser.answer = folder.filePath(QStringLiteral("statement.pdf"));
        SaveFileChooser::install(&chooser);
        backend().switches().set(
            "GET",
            QStringLiteral("/identity-verification/pdf-summary"),
            FailureSwitch::huge(m_downloadBytes, 200, "%PDF-1.7\n", "0", "application/pdf"));
        qint64 savedBytes = -2; // -2: not done yet
        m_figures.push_back(measure(
            QStringLiteral("huge download saved"),
            [&] {
                QCoro::connect(fetchAndSave(view()), view(), [&savedBytes](qint64 size) {
                    savedBytes = size;
                });
            },
            [&savedBytes] { return savedBytes != -2; }));
        backend().switches().reset();
        if (savedBytes != m_downloadBytes) {
            m_figures.back().told = false;
            std::printf("huge download: saved %lld of %lld bytes\n",
                        qlonglong(savedBytes),
                        qlonglong(m_downloadBytes));
        }

        // The save alone, of files already downloaded: the window is to
        // answer throughout, the final sync to disk included.
        for (const qint64 size : std::as_const(m_saveBytes)) {
            const DownloadedBody kept = keptDownload(size);
            QCOMPARE(kept.size(), size);
            // The file of the case before goes: each save makes its file anew.
            QFile::remove(chooser.answer.value_or(QString()));
            qint64 keptBytes = -2; // -2: not done yet
            m_figures.push_back(measure(
                QStringLiteral("%1 MB saved").arg(size / (1024 * 1024)),
                [&] {
                    QCoro::connect(save(view(), kept), view(), [&keptBytes](qint64 saved) {
                        keptBytes = saved;
                    });
                },
                [&keptBytes] { return keptBytes != -2; },
                kSaveStallBudgetMs));
            if (keptBytes != size) {
                m_figures.back().told = false;
                std::printf("%s: saved %lld of %lld bytes\n",
                            qPrintable(m_figures.back().name),
                            qlonglong(keptBytes),
                            qlonglong(size));
            }
        }
        SaveFileChooser::install(nullptr);

        // Not hostile, only large: every user of a big bank in the one answer,
        // made before the clock starts and sent as it stands, so that what is
        // measured is the app's work and not the backend's.
        // A fifth of them named "Wati", the others as short: the answer stays
        // under the client's data limit, as a real list of this size does.
        const QStringList names{QStringLiteral("Staf"),
                                QStringLiteral("Wati"),
                                QStringLiteral("Dewi"),
                                QStringLiteral("Rina"),
                                QStringLiteral("Budi")};
        const QByteArray usersBody = [&names] {
            QJsonArray users;
            for (int i = 1; i <= kManyUsers; ++i) {
                users.append(QJsonObject{
                    {"userId", QStringLiteral("user-bench-%1").arg(i)},
                    {"userName",
                     QStringLiteral("%1 %2")
                         .arg(names.at(i % names.size()))
                         .arg(i, 5, 10, QLatin1Char('0'))},
                    {"userEmail", QStringLiteral("staf%1@bpr-sumber-rejeki.test").arg(i)},
                    {"roleCode", "USER"},
                    {"division", "Operasional"},
                    {"jobPosition", "Staff"},
                    {"phoneNumber", "081234567890"},
                    {"userStatus", 1}});
            }
            const QJsonObject data{
                {"page", 1}, {"perPage", 999999}, {"total", kManyUsers}, {"users", users}};
            const QJsonObject envelope{
                {"responseCode", "200011001"}, {"responseMessage", "Success"}, {"data", data}};
            return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
        }();
        backend().switches().set(
            "GET",
            QStringLiteral("/biz-users/list"),
            FailureSwitch::cannedBody(200, usersBody, FailureSwitch::kPlainJson).always());
        // Measured from the figure just before it: what making the answer
        // took, and what the cases before kept, is not this page's.
        HeapRelease::now();
        const qint64 signedInKb = m_signedInKb;
        m_signedInKb = BenchSupport::procStatusKb("VmRSS:");
        m_figures.push_back(measure(
            QStringLiteral("20,000 users"),
            [] { AppNavigator::instance().push(UserAccessManagementRoute()); },
            [this] {
                const auto *first = view()->findChild<QWidget *>(QStringLiteral("userName0"));
                return topRouteName() == UserAccessManagementRoute::name() && first &&
                       first->isVisible();
            }));
        // A search that keeps thousands of rows, typed as a user types it.
        auto *search = view()->findChild<QWidget *>(QStringLiteral("userSearchInput"));
        QLineEdit *field = search ? search->findChild<QLineEdit *>() : nullptr;
        QVERIFY(field);
        const QString typed = QStringLiteral("wati");
        for (qsizetype i = 0; i < typed.size(); ++i) {
            const QString now = typed.left(i + 1);
            m_figures.push_back(measure(
                QStringLiteral("search \"%1\"").arg(now),
                [field, key = typed.at(i)] { QTest::keyClicks(field, QString(key)); },
                [this, now] {
                    const auto *first =
                        view()->findChild<StyledText *>(QStringLiteral("userName0"));
                    return first && first->isVisible() &&
                           first->text().contains(now, Qt::CaseInsensitive);
                },
                kKeyStallBudgetMs));
        }
        m_signedInKb = signedInKb;
    }

private:
    const qint64 m_cutBytes;
    const qint64 m_hugeBytes;
    const qint64 m_atLimitBytes;
    const qint64 m_downloadBytes;
    const QList<qint64> m_saveBytes;
    qint64 m_signedInKb = 0;
    int m_crowdedRowsSent = 0;
    int m_crowdedRowsShown = 0;
    Figures m_atLimit;
    std::vector<Figures> m_figures;
};

int main(int argc, char **argv)
{
    qint64 cutMb = 256;
    qint64 hugeMb = 64;
    qint64 atLimitBytes = ReplyLimits::kDataBytes - 16;
    qint64 downloadMb = 60;
    QList<qint64> saveBytes{60 * 1024 * 1024, 250 * 1024 * 1024};
    QStringList testArguments{QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--cut-mb" && i + 1 < argc)
            cutMb = QByteArray(argv[++i]).toLongLong();
        else if (argument == "--huge-mb" && i + 1 < argc)
            hugeMb = QByteArray(argv[++i]).toLongLong();
        else if (argument == "--at-limit-bytes" && i + 1 < argc)
            atLimitBytes = QByteArray(argv[++i]).toLongLong();
        else if (argument == "--download-mb" && i + 1 < argc)
            downloadMb = QByteArray(argv[++i]).toLongLong();
        else if (argument == "--save-mb" && i + 1 < argc)
            saveBytes = megabytesOf(QByteArray(argv[++i]));
        else
            testArguments << QString::fromLocal8Bit(argument);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppMemory::applyLimits();
    HostileReplyBench bench(cutMb * 1024 * 1024,
                            hugeMb * 1024 * 1024,
                            atLimitBytes,
                            downloadMb * 1024 * 1024,
                            saveBytes);
    testArguments << QStringLiteral("-silent");
    if (QTest::qExec(&bench, testArguments) != 0)
        return 2;
    return bench.report();
}

#include "hostile_reply_bench.moc"

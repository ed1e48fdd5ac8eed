// Portal visits in one process: signed in as the bank's administrator, the
// window (offscreen, 1366x768) opens the administrator's two sibling portals
// in turn from the dashboard against the substitute backend's portal pages,
// waits until the page has signed in and its veil is gone, and goes back to
// the dashboard. While the page is shown, and after each visit once the
// closed page's deferred deletes have run and the engine has had a moment to
// close what it closes: the app's resident memory (and of it the anonymous
// part, the heap) and each of the web engine's processes; a closed page's
// web view still alive fails the run. Budget: from the third visit on (each portal
// once loaded), the app's resident memory grows by less than 5 MiB a visit.
// The engine's own processes are reported, not budgeted: they are the
// engine's to keep.
//
//   build/bench/bench_portal_visits [--visits N]
#include "bench_support.h"

#include "support/tour_case.h"

#include "app/app_memory.h"
#include "app/components/internal/webview/webview.h"
#include "app/screen/app_webview_detail/app_webview_detail_screen.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <QTest>

#include <vector>

namespace {

constexpr double kGrowthBudgetMiB = 5;
constexpr int kPageTimeoutMs = 45000;
// The engine ends a closed page's renderer in its own time.
constexpr int kEngineQuietMs = 1500;
const char *const kPortals[] = {"TESSARO", "ORVANE_P2P"};

using BenchSupport::mib;

} // namespace

class PortalVisitsBench : public TourTestCase
{
    Q_OBJECT

public:
    explicit PortalVisitsBench(int visits)
        : m_visits(visits)
    {}

    int report() const
    {
        if (m_rssKb.size() < 4) {
            std::printf("portal visits: did not complete\n");
            return 2;
        }
        // Visits 1 and 2 load the engine and each portal once; growth is counted from then.
        const double growth = mib(m_rssKb.back() - m_rssKb.at(2)) / double(m_rssKb.size() - 3);
        std::printf("portal visits: app RSS %.1f MiB before, %.1f MiB after the first, "
                    "%.1f MiB after %zu; growth per visit from the third %.2f MiB\n",
                    mib(m_rssKb.front()),
                    mib(m_rssKb.at(1)),
                    mib(m_rssKb.back()),
                    m_rssKb.size() - 1,
                    growth);
        if (growth >= kGrowthBudgetMiB) {
            std::printf(
                "budget missed: growth %.2f MiB a visit >= %.0f MiB\n", growth, kGrowthBudgetMiB);
            return 1;
        }
        return 0;
    }

private:
    static void runEvents()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
    }

    AppWebviewDetailScreen *portalScreen() const
    {
        return qobject_cast<AppWebviewDetailScreen *>(currentPage());
    }

    // The app's memory and the engine's processes, on one line each.
    void printMemory(const QString &when, bool record = true)
    {
        const qint64 rss = BenchSupport::procStatusKb("VmRSS:");
        if (record)
            m_rssKb.push_back(rss);
        std::printf("%s: app RSS %.1f MiB (anonymous %.1f MiB)",
                    qPrintable(when),
                    mib(rss),
                    mib(BenchSupport::procStatusKb("RssAnon:")));
        qint64 rssSum = 0;
        qint64 pssSum = 0;
        QMap<QByteArray, QList<qint64>> kinds;
        for (const BenchSupport::ChildProcess &process : BenchSupport::descendantProcesses()) {
            rssSum += process.rssKb;
            pssSum += process.pssKb;
            kinds[process.kind] << process.rssKb;
        }
        std::printf("; engine RSS %.1f MiB (PSS %.1f MiB):", mib(rssSum), mib(pssSum));
        for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
            for (const qint64 kb : it.value())
                std::printf(" %s %.1f", it.key().constData(), mib(kb));
        }
        std::printf("\n");
        std::fflush(stdout);
    }

    // Steps the page's own delays while the engine works in its processes.
    bool stepUntil(const std::function<bool()> &done)
    {
        QDeadlineTimer deadline(kPageTimeoutMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            timers().advance(50);
            QTest::qWait(10);
        }
        return true;
    }

private Q_SLOTS:
    void visits()
    {
        signIn(QStringLiteral("BPR_ADMIN"));
        if (QTest::currentTestFailed())
            return;
        printMemory(QStringLiteral("after sign-in"));
        for (int visit = 1; visit <= m_visits; ++visit) {
            const QString portal = QString::fromLatin1(kPortals[(visit - 1) % 2]);
            QVERIFY2(tapEntry(portal), qPrintable(portal));
            QVERIFY2(stepUntil([this] {
                         const AppWebviewDetailScreen *screen = portalScreen();
                         return screen && screen->webView() && !screen->webView()->isLoading() &&
                                screen->autoLoginDone();
                     }),
                     qPrintable(portal + QStringLiteral(" did not sign in")));
            printMemory(QStringLiteral("  %1 shown").arg(portal), false);
            AppNavigator::instance().replaceAll({DashboardRoute()});
            const QStringList waiting = settle();
            QVERIFY2(waiting.isEmpty(), qPrintable(waiting.join(QLatin1String(", "))));
            QDeadlineTimer quiet(kEngineQuietMs);
            while (!quiet.hasExpired()) {
                runEvents();
                QTest::qWait(20);
            }
            // The closed page's browser went with it (its view is the one
            // piece of it a widget walk can see without the engine's headers).
            const QWidgetList widgets = QApplication::allWidgets();
            QVERIFY2(std::none_of(widgets.cbegin(),
                                  widgets.cend(),
                                  [](const QWidget *w) { return w->inherits("QWebEngineView"); }),
                     "a closed portal's web view is still alive");
            backend().log().clear();
            clearOutput();
            printMemory(QStringLiteral("visit %1 (%2)").arg(visit).arg(portal));
        }
    }

private:
    const int m_visits;
    std::vector<qint64> m_rssKb; // after sign-in, then after each visit
};

int main(int argc, char **argv)
{
    int visits = 10;
    QStringList testArguments{QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--visits" && i + 1 < argc)
            visits = std::max(4, QByteArray(argv[++i]).toInt());
        else
            testArguments << QString::fromLocal8Bit(argument);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppMemory::applyLimits();
    PortalVisitsBench bench(visits);
    testArguments << QStringLiteral("-silent");
    if (QTest::qExec(&bench, testArguments) != 0)
        return 2;
    return bench.report();
}

#include "portal_visits_bench.moc"

// A working day in one app process: signed in as the bank's administrator,
// the window (offscreen, 1366x768) opens every screen of the demo's tour in
// its fixed order against the substitute backend, and the whole tour runs six
// times. Each screen is timed from the tap to settled: the page on top, every
// request answered, nothing telling the user to wait, two quiet turns of the
// event loop with every posted event (paints included) handled, no animation
// running (an endless one, a spinner's, excepted). Time is the
// app's: the wall time of the event loop's turns in which no request was out
// (the loopback answers excluded, and the bench's own checks between turns)
// plus the time of the app's own delays, which the bench steps through the
// timer seam when the event loop has nothing else to do.
// The backend runs in a child process (this program started again with
// --backend), so that its samples are not counted as the app's memory; the
// bench asks it over the child's standard input and output what it would
// otherwise read in place: whether every request has its answer, the sample
// accounts.
// After each tour: resident and peak memory. Budgets: every screen settles
// within 50 ms at the 95th percentile; from the second tour on resident
// memory grows by less than 0.5 MiB a tour and stays under 80 MiB after six
// tours (web portals left out; --portals tours them too, and reports what
// each portal visit leaves in the app: its resident memory from the home page
// before to the home page after, from the second tour on, under 5 MiB).
//
// Under callgrind (--collect-atstart=no), --collect-timed collects only the
// turns of the event loop that the bench counts as the screens' time.
//
// --idle: a window at rest. Every screen of the tour settled, every popup the
// tour opens, and every message popup the popup sweep raises (over the veil
// a failed download leaves under it, on a list page), each left alone for
// two seconds: the processor time the whole process spends meanwhile (every
// thread; the backend is another process), as a share of one core. Budget:
// under 2 % at every stop. Run it offscreen and in an X server
// (QT_QPA_PLATFORM=xcb under xvfb-run).
//
//   build/bench/bench_tour [--tours N] [--portals] [--only PART_OF_A_STOP_NAME]
//                          [--collect-timed] [--idle]
#include "bench_support.h"

#include "support/tour_case.h"

#include "app/app_memory.h"
#include "app/components/shared/api_response_handler.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/failure_popup.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/maybe_received_popup.h"
#include "app/components/shared/popup/t_popup.h"
#include "style_kit/system/localization/app_copy.h"
#include "substitute_backend/demo_samples.h"
#include "substitute_backend/substitute_backend.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <numeric>
#include <string>

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <vector>

#include <sys/resource.h>

// The profiler's markers; without its header the option does nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

constexpr double kSettleBudgetMs = 50;
constexpr double kGrowthBudgetMiB = 0.5;
constexpr double kRssBudgetMiB = 80;
constexpr double kPortalVisitBudgetMiB = 5;
constexpr qint64 kLongestStepMs = 2000;
constexpr qint64 kLongestSettleMs = 10000;
constexpr int kIdleMs = 2000;
constexpr double kIdleBudgetPercent = 2;

using BenchSupport::mib;

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values.at(at);
}

struct Options
{
    int tours = 6;
    bool portals = false;
    QString only;              // when set, only the stops whose name contains it
    bool collectTimed = false; // callgrind collects the timed turns only
    bool idle = false;         // a window at rest at each stop, not the tours
};

// The processor time of the whole process so far, every thread, in microseconds.
qint64 processCpuUs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 +
           usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
}

// The child: the substitute backend, answering one line for each line of
// question on its input until the bench closes it.
int runBackend()
{
    SubstituteBackend backend;
    if (!backend.start())
        return 2;
    QJsonObject forwarders;
    const QMap<QString, QString> ids =
        backend.withData([](const SampleData &data) { return data.forwarderIds; });
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        forwarders.insert(it.key(), it.value());
    std::printf("URL %s\nFORWARDERS %s\nREADY\n",
                qPrintable(backend.baseUrl()),
                QJsonDocument(forwarders).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        const QByteArray question = QByteArray::fromStdString(line);
        QByteArray answer = "UNKNOWN";
        if (question == "UNANSWERED") {
            const QList<RecordedRequest> requests = backend.log().all();
            answer = QByteArray::number(
                std::count_if(requests.cbegin(), requests.cend(), [](const RecordedRequest &r) {
                    return r.responseStatus == 0;
                }));
        } else if (question == "CLEAR") {
            backend.log().clear();
            answer = "OK";
        } else if (question.startsWith("SAMPLES ")) {
            if (DemoSamples::load(backend, QString::fromUtf8(question.mid(8))))
                answer = "OK";
        } else if (question == "USERS") {
            QJsonArray users;
            for (const SampleUser &user : backend.users()) {
                users.append(QJsonObject{{QStringLiteral("userId"), user.userId},
                                         {QStringLiteral("userName"), user.userName},
                                         {QStringLiteral("email"), user.email},
                                         {QStringLiteral("roleCode"), user.roleCode},
                                         {QStringLiteral("password"), user.password}});
            }
            answer = QJsonDocument(users).toJson(QJsonDocument::Compact);
        }
        std::printf("%s\n", answer.constData());
        std::fflush(stdout);
    }
    backend.stop();
    return 0;
}

// The bench's side of the child: each question waits for its line of answer.
class ChildBackend : public OutOfProcessBackend
{
public:
    ~ChildBackend() override { stop(); }

    // False when the child did not start or did not say where it listens.
    bool start()
    {
        // Its warnings go straight to ours, not into a buffer of this process.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QMap<QByteArray, QByteArray> fields = BenchSupport::startBackend(m_process);
        m_baseUrl = QString::fromUtf8(fields.value("URL"));
        const QJsonObject forwarders = QJsonDocument::fromJson(fields.value("FORWARDERS")).object();
        for (auto it = forwarders.constBegin(); it != forwarders.constEnd(); ++it)
            m_forwarderIds.insert(it.key(), it.value().toString());
        return fields.contains("READY") && !m_baseUrl.isEmpty();
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    qint64 pid() const { return m_process.processId(); }
    bool lost() const { return m_lost; }

    QString baseUrl() const override { return m_baseUrl; }
    QMap<QString, QString> forwarderIds() const override { return m_forwarderIds; }
    bool loadSamples(const QString &set) override { return ask("SAMPLES " + set.toUtf8()) == "OK"; }

    QList<SampleUser> users() override
    {
        QList<SampleUser> users;
        for (const QJsonValue &value : QJsonDocument::fromJson(ask("USERS")).array()) {
            const QJsonObject object = value.toObject();
            SampleUser user;
            user.userId = object.value(QStringLiteral("userId")).toString();
            user.userName = object.value(QStringLiteral("userName")).toString();
            user.email = object.value(QStringLiteral("email")).toString();
            user.roleCode = object.value(QStringLiteral("roleCode")).toString();
            user.password = object.value(QStringLiteral("password")).toString();
            users << user;
        }
        return users;
    }

    int unansweredRequests() override
    {
        bool number = false;
        const int count = ask("UNANSWERED").toInt(&number);
        return number ? count : -1;
    }

    void clearLog() override { ask("CLEAR"); }

private:
    // One line of answer; empty once the child has ended or stayed silent for
    // ten seconds, and so from then on.
    QByteArray ask(const QByteArray &question)
    {
        if (m_lost || m_process.state() != QProcess::Running) {
            if (!m_lost)
                std::printf("the substitute backend's process has ended\n");
            m_lost = true;
            return {};
        }
        m_process.write(question + '\n');
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000)) {
                m_lost = true;
                std::printf("the substitute backend's process stopped answering\n");
                std::fflush(stdout);
                return {};
            }
        }
        return m_process.readLine().trimmed();
    }

    QProcess m_process;
    QString m_baseUrl;
    QMap<QString, QString> m_forwarderIds;
    bool m_lost = false;
};

} // namespace

class TourBench : public TourTestCase
{
    Q_OBJECT

public:
    TourBench(Options options, ChildBackend *backend)
        : m_options(options)
        , m_backend(backend)
    {}

    // Prints the figures; non-zero when a budget is missed or the tour failed.
    int report() const
    {
        if (m_options.idle)
            return reportIdle();
        if (m_rssKb.size() < 2 || m_settles.isEmpty()) {
            std::printf("tour: did not complete\n");
            return 2;
        }
        std::vector<double> all;
        std::printf("%-38s %9s %9s\n", "screen", "median ms", "worst ms");
        for (const QString &name : std::as_const(m_order)) {
            const std::vector<double> &times = m_settles[name];
            all.insert(all.end(), times.begin(), times.end());
            std::printf("%-38s %9.1f %9.1f\n",
                        qPrintable(name),
                        BenchSupport::median(times),
                        *std::max_element(times.begin(), times.end()));
        }
        const double p95 = percentile(all, 0.95);
        const double growth =
            mib(m_rssKb.back() - m_rssKb.at(1)) / double(std::max<size_t>(1, m_rssKb.size() - 2));
        const double rss = mib(m_rssKb.back());
        int status = 0;
        if (p95 > kSettleBudgetMs) {
            std::printf("budget missed: p95 settle %.1f ms > %.0f ms\n", p95, kSettleBudgetMs);
            status = 1;
        }
        if (growth >= kGrowthBudgetMiB) {
            std::printf(
                "budget missed: growth %.2f MiB a tour >= %.1f MiB\n", growth, kGrowthBudgetMiB);
            status = 1;
        }
        if (m_options.portals) {
            const double perVisit =
                m_portalVisitKb.empty()
                    ? 0
                    : mib(std::accumulate(m_portalVisitKb.cbegin(), m_portalVisitKb.cend(), 0LL)) /
                          double(m_portalVisitKb.size());
            std::printf("portals: %zu visits from the second tour, each leaves %.2f MiB "
                        "(worst %.2f MiB)\n",
                        m_portalVisitKb.size(),
                        perVisit,
                        m_portalVisitKb.empty() ? 0.0
                                                : mib(*std::max_element(m_portalVisitKb.cbegin(),
                                                                        m_portalVisitKb.cend())));
            if (perVisit >= kPortalVisitBudgetMiB) {
                std::printf("budget missed: a portal visit leaves %.2f MiB >= %.0f MiB\n",
                            perVisit,
                            kPortalVisitBudgetMiB);
                status = 1;
            }
        }
        if (!m_options.portals && rss >= kRssBudgetMiB) {
            std::printf("budget missed: RSS %.1f MiB >= %.0f MiB\n", rss, kRssBudgetMiB);
            status = 1;
        }
        std::printf("tour: p95 settle %.1f ms, growth per tour %.2f MiB, RSS after %zu tours %.1f "
                    "MiB\n",
                    p95,
                    growth,
                    m_rssKb.size() - 1,
                    rss);
        return status;
    }

protected:
    OutOfProcessBackend *outOfProcessBackend() override { return m_backend; }

private:
    int reportIdle() const
    {
        if (m_idle.empty()) {
            std::printf("idle: did not complete\n");
            return 2;
        }
        int missed = 0;
        double worst = 0;
        std::printf("%-52s %8s\n", "at rest", "CPU %");
        for (const auto &[name, percent] : m_idle) {
            const bool over = percent >= kIdleBudgetPercent;
            missed += over ? 1 : 0;
            worst = std::max(worst, percent);
            std::printf("%-52s %8.2f%s\n", qPrintable(name), percent, over ? "  OVER" : "");
        }
        std::printf("idle (%s): %zu stops, worst %.2f %% of a core, budget %.0f %%: %s\n",
                    qPrintable(QGuiApplication::platformName()),
                    m_idle.size(),
                    worst,
                    kIdleBudgetPercent,
                    missed ? "FAIL" : "PASS");
        return missed ? 1 : 0;
    }

    // The window left alone for a while: its own event loop, no step of the
    // bench's, as a user's hands off the keyboard leave it.
    void idleAt(const QString &name)
    {
        settle(true);
        for (int turn = 0; turn < 4; ++turn)
            runEvents();
        QEventLoop loop;
        QTimer::singleShot(kIdleMs, &loop, &QEventLoop::quit);
        QElapsedTimer wall;
        const qint64 before = processCpuUs();
        wall.start();
        loop.exec();
        const qint64 spentUs = processCpuUs() - before;
        m_idle.emplace_back(name, 100.0 * double(spentUs) / double(wall.nsecsElapsed() / 1000));
        std::printf("%-52s %8.2f\n", qPrintable(name), m_idle.back().second);
        std::fflush(stdout);
        clearOutput();
    }

    // The dialogs of the window, top first, closed.
    void closeDialogs()
    {
        ModalLayer *layer = view()->findChild<ModalLayer *>();
        while (layer && layer->topDialog())
            layer->closeDialog(layer->topDialog());
        FullScreenLoading::hide(view());
        for (int turn = 0; turn < 4; ++turn)
            runEvents();
    }

    void idleStops()
    {
        signIn(QStringLiteral("BPR_ADMIN"));
        if (QTest::currentTestFailed())
            return;
        idleAt(QStringLiteral("dashboard"));
        for (const TourStop &stop : TourRoutes::stops()) {
            const QString name = QString::fromLatin1(stop.name);
            if (qstrcmp(stop.role, "BPR_ADMIN") != 0 || stop.outcome != TourStop::Outcome::Opens ||
                (!m_options.portals && name.contains(QLatin1String("portal"))) ||
                !name.contains(m_options.only))
                continue;
            const QString left = goHome();
            QVERIFY2(left.isEmpty(), qPrintable(name + QStringLiteral(": home waits on ") + left));
            QVERIFY2(tapEntry(QString::fromLatin1(stop.entry)), qPrintable(name));
            QVERIFY2(timeSettle(DashboardRoute::name()) >= 0, qPrintable(name));
            for (const QString &tile :
                 QString::fromLatin1(stop.tiles).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                QVERIFY2(tapTile(tile), qPrintable(name + QStringLiteral(": no tile ") + tile));
                QVERIFY2(timeSettle(QString()) >= 0, qPrintable(name));
            }
            if (qstrlen(stop.tap) > 0) {
                const QString list = topRouteName();
                QVERIFY2(tapControl(QString::fromLatin1(stop.tap)), qPrintable(name));
                QVERIFY2(timeSettle(list) >= 0, qPrintable(name));
            }
            idleAt(name);
            closeDialogs();
        }
    }

    void idlePopups()
    {
        QString signedInAs = QStringLiteral("BPR_ADMIN");
        for (const TourPopup &popup : TourRoutes::popups()) {
            const QString name = QStringLiteral("popup: ") + QString::fromLatin1(popup.name);
            if (!name.contains(m_options.only))
                continue;
            const QString role = QString::fromLatin1(popup.role);
            if (role != signedInAs) {
                // Signed out first: the next window opens on the login page.
                closeApp();
                QCoro::waitFor(store().clearAppLocalStorage());
            }
            if (role.isEmpty()) {
                openApp();
                QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QStringLiteral("loginScreen"), 10000);
                signedInAs = QStringLiteral("-");
            } else if (role != signedInAs) {
                signIn(role);
                if (QTest::currentTestFailed())
                    return;
                signedInAs = role;
            } else {
                goHome();
            }
            walkToPopupPage(popup);
            if (QTest::currentTestFailed())
                return;
            // The first field that takes the text (a number field refuses letters).
            bool taken = qstrlen(popup.typed) == 0;
            const QList<QLineEdit *> fields =
                currentPage() ? currentPage()->findChildren<QLineEdit *>() : QList<QLineEdit *>();
            for (QLineEdit *field : fields) {
                if (taken || !field->isVisible() || !field->isEnabled() || field->isReadOnly())
                    continue;
                field->setFocus(Qt::OtherFocusReason);
                QTest::keyClicks(field, QString::fromLatin1(popup.typed));
                taken = !field->text().isEmpty();
            }
            QVERIFY2(taken, qPrintable(name));
            auto *opener = view()->findChild<QWidget *>(QString::fromLatin1(popup.opener));
            QVERIFY2(opener, qPrintable(name));
            if (auto *button = qobject_cast<QAbstractButton *>(opener))
                button->click();
            else
                QTest::mouseClick(opener, Qt::LeftButton);
            QTRY_VERIFY2_WITH_TIMEOUT(
                view()->findChild<ModalLayer *>()->topDialog(), qPrintable(name), 10000);
            idleAt(name);
            closeDialogs();
        }
    }

    // The message popups of the popup sweep, each over the veil that a
    // failed download leaves under it, on the SLIK list with its rows.
    void idleMessages()
    {
        goHome();
        QVERIFY(tapEntry(QStringLiteral("SLIK")));
        QVERIFY(timeSettle(DashboardRoute::name()) >= 0);
        QWidget *window = view();
        const auto tr = [](const char *key) { return AppCopy::instance().tr(QLatin1String(key)); };
        const QString words = QStringLiteral("Berkas terlalu besar untuk diunduh (kode 413).");
        const QList<std::pair<QString, std::function<void()>>> messages{
            {QStringLiteral("veil alone"), [] {}},
            {QStringLiteral("server error"),
             [window] {
                 ApiResponseHandler::instance().showPopup(
                     window, ApiResponseRules::Popup::serverError, QString());
             }},
            {QStringLiteral("server error of the sorry picture"),
             [window] { TPopup::instance().globalError(window); }},
            {QStringLiteral("connection error"),
             [window, tr] {
                 ApiResponseHandler::instance().showPopup(window,
                                                          ApiResponseRules::Popup::connectionError,
                                                          tr("load_failed.connection"));
             }},
            {QStringLiteral("access denied"),
             [window] {
                 ApiResponseHandler::instance().showPopup(
                     window, ApiResponseRules::Popup::forbidden, QString());
             }},
            {QStringLiteral("refusal"),
             [window, tr, words] {
                 FailurePopup::show(
                     window, QStringLiteral("refusalPopup"), tr("refusal.title"), words);
             }},
            {QStringLiteral("file gone"),
             [window] { FailurePopup::tellFileGone(window, QStringLiteral("laporan.pdf")); }},
            {QStringLiteral("maybe received"),
             [window] { MaybeReceivedPopup::show(window, std::nullopt); }},
            {QStringLiteral("settings set aside"),
             [window, tr] {
                 FailurePopup::show(window,
                                    QStringLiteral("settingsSetAsidePopup"),
                                    tr("settings_set_aside.title"),
                                    tr("settings_set_aside.message"));
             }},
            {QStringLiteral("settings not kept"),
             [window, tr] {
                 FailurePopup::show(window,
                                    QStringLiteral("storageNotKeptPopup"),
                                    tr("storage_not_kept_title"),
                                    tr("storage_not_kept"));
             }},
        };
        for (const auto &[what, raise] : messages) {
            const QString name = QStringLiteral("message over the veil: ") + what;
            if (!name.contains(m_options.only))
                continue;
            FullScreenLoading::show(window);
            raise();
            idleAt(name);
            closeDialogs();
        }
    }

    // App time from now until the screen left `from` and settled, in ms; -1
    // when it did not within a minute of wall time.
    double timeSettle(const QString &from, const QString &nextTile = {})
    {
        QElapsedTimer wall;
        wall.start();
        qint64 appNs = 0;
        qint64 steppedMs = 0;
        int quietTurns = 0;
        while (wall.elapsed() < 60000 && !m_backend->lost()) {
            const bool requestOut = !everyRequestAnswered();
            // Only the turn itself is the app's time: the checks around it
            // (the request log read again, the waiting indicators looked
            // for) are the bench's own work.
            QElapsedTimer turn;
            turn.start();
            if (m_collecting)
                CALLGRIND_TOGGLE_COLLECT;
            runEvents();
            if (m_collecting)
                CALLGRIND_TOGGLE_COLLECT;
            const qint64 turnNs = turn.nsecsElapsed();
            const bool answered = everyRequestAnswered();
            if (requestOut && !answered) {
                // Nothing to do but wait for the backend's thread to answer.
                QTest::qSleep(1);
                quietTurns = 0;
                continue;
            }
            appNs += turnNs;
            const bool settled = answered && topRouteName() != from &&
                                 waitingIndicators().isEmpty() && !topDialog() && !animating() &&
                                 (nextTile.isEmpty() || shownTile(nextTile));
            const qint64 next = timers().untilNext();
            if (settled) {
                // A delay still to come soon (a page that finishes its layout
                // after a beat) is part of the settling: its time passes now.
                if (next >= 0 && next <= kLongestStepMs) {
                    timers().advance(next);
                    steppedMs += next;
                    quietTurns = 0;
                    if (steppedMs > kLongestSettleMs)
                        return -1;
                    continue;
                }
                if (++quietTurns >= 2)
                    return double(appNs) / 1e6 + double(steppedMs);
                continue;
            }
            // Not settled, nothing out and a few turns without a change: the app
            // waits on one of its own delays, whose time passes now. A long
            // one (a periodic check) is not what the screen waits for.
            if (++quietTurns >= 3) {
                quietTurns = 0;
                if (next >= 0 && next <= kLongestStepMs) {
                    timers().advance(next);
                    steppedMs += next;
                }
            }
        }
        std::printf("still waiting: %s%s%s%s%s\n",
                    qPrintable(waitingIndicators().join(QLatin1String(", "))),
                    everyRequestAnswered() ? "" : " a request",
                    topDialog() ? " a dialog" : "",
                    animating() ? " an animation" : "",
                    !nextTile.isEmpty() && !shownTile(nextTile) ? " the next tile" : "");
        return -1;
    }

    // One turn of the event loop. Outside an event loop deferred deletes wait
    // for one: handled here, as the app's own loop would.
    static void runEvents()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
    }

    // A screen's own animation (a sidebar opening, a fade) is part of its settling.
    bool animating() const
    {
        const QList<QAbstractAnimation *> animations = view()->findChildren<QAbstractAnimation *>();
        return std::any_of(animations.cbegin(), animations.cend(), [](const QAbstractAnimation *a) {
            return a->state() == QAbstractAnimation::Running && a->loopCount() != -1;
        });
    }

    // The resident memory on the home page once the page left has gone: a
    // deleted page's children are deleted later in their turn.
    static qint64 homeRssKb()
    {
        for (int turn = 0; turn < 4; ++turn)
            runEvents();
        return BenchSupport::procStatusKb("VmRSS:");
    }

    QString goHome()
    {
        AppNavigator::instance().replaceAll({DashboardRoute()});
        const QStringList waiting = settle();
        env().clearLog();
        return waiting.join(QLatin1String(", "));
    }

private Q_SLOTS:
    void tour()
    {
        if (m_options.idle) {
            idleStops();
            if (QTest::currentTestFailed())
                return;
            idleMessages();
            if (QTest::currentTestFailed())
                return;
            idlePopups();
            return;
        }
        signIn(QStringLiteral("BPR_ADMIN"));
        if (QTest::currentTestFailed())
            return;
        env().clearLog();
        m_rssKb.push_back(BenchSupport::procStatusKb("VmRSS:"));
        std::printf("after sign-in: RSS %.1f MiB\n", mib(m_rssKb.back()));
        std::fflush(stdout);
        for (int round = 1; round <= m_options.tours; ++round) {
            for (const TourStop &stop : TourRoutes::stops()) {
                const QString name = QString::fromLatin1(stop.name);
                if (qstrcmp(stop.role, "BPR_ADMIN") != 0 ||
                    stop.outcome != TourStop::Outcome::Opens ||
                    (!m_options.portals && name.contains(QLatin1String("portal"))) ||
                    !name.contains(m_options.only))
                    continue;
                const QString left = goHome();
                QVERIFY2(left.isEmpty(),
                         qPrintable(name + QStringLiteral(": home waits on ") + left));
                const bool portal = stop.page && stop.page() == AppWebviewDetailRoute::name();
                const qint64 homeKb = portal ? homeRssKb() : 0;
                QVERIFY2(tapEntry(QString::fromLatin1(stop.entry)), qPrintable(name));
                const QStringList tiles =
                    QString::fromLatin1(stop.tiles).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                const bool tapped = qstrlen(stop.tap) > 0;
                // The screen's time is the last step's: the way in, or its last tile.
                m_collecting = m_options.collectTimed && tiles.isEmpty() && !tapped;
                double ms = timeSettle(DashboardRoute::name(), tiles.value(0));
                QVERIFY2(ms >= 0, qPrintable(name + QStringLiteral(" did not settle")));
                for (qsizetype i = 0; i < tiles.size(); ++i) {
                    QVERIFY2(tapTile(tiles.at(i)),
                             qPrintable(name + QStringLiteral(": no tile ") + tiles.at(i)));
                    // A tile within the same page keeps its route: timed to settled.
                    m_collecting = m_options.collectTimed && i == tiles.size() - 1 && !tapped;
                    ms = timeSettle(QString(), tiles.value(i + 1));
                    QVERIFY2(ms >= 0, qPrintable(name + QStringLiteral(" did not settle")));
                }
                // A detail opened from the page: timed from the tap.
                if (tapped) {
                    const QString list = topRouteName();
                    QVERIFY2(tapControl(QString::fromLatin1(stop.tap)),
                             qPrintable(name + QStringLiteral(": nothing to tap")));
                    m_collecting = m_options.collectTimed;
                    ms = timeSettle(list);
                    QVERIFY2(ms >= 0, qPrintable(name + QStringLiteral(" did not settle")));
                }
                if (portal) {
                    const QString back = goHome();
                    QVERIFY2(back.isEmpty(),
                             qPrintable(name + QStringLiteral(": home waits on ") + back));
                    if (round > 1)
                        m_portalVisitKb.push_back(homeRssKb() - homeKb);
                }
                m_collecting = false;
                if (!m_settles.contains(name))
                    m_order << name;
                m_settles[name].push_back(ms);
                env().clearLog();
                // The harness keeps every log line; a day of them is the
                // harness's memory, not the app's.
                clearOutput();
            }
            goHome();
            // The pages of the last screen go before the reading.
            m_rssKb.push_back(homeRssKb());
            std::printf("tour %d: RSS %.1f MiB, peak %.1f MiB",
                        round,
                        mib(m_rssKb.back()),
                        mib(BenchSupport::procStatusKb("VmHWM:")));
            if (m_options.portals) {
                qint64 engineKb = 0;
                const QList<BenchSupport::ChildProcess> engine =
                    BenchSupport::descendantProcesses();
                qint64 engineProcesses = 0;
                for (const BenchSupport::ChildProcess &process : engine) {
                    if (process.pid == m_backend->pid())
                        continue;
                    engineKb += process.pssKb;
                    ++engineProcesses;
                }
                std::printf("; web engine %lld processes, PSS %.1f MiB",
                            static_cast<long long>(engineProcesses),
                            mib(engineKb));
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }

private:
    Options m_options;
    bool m_collecting = false; // the step under way is the timed one
    ChildBackend *m_backend;
    QStringList m_order;
    QMap<QString, std::vector<double>> m_settles;
    std::vector<qint64> m_rssKb;         // after sign-in, then after each tour
    std::vector<qint64> m_portalVisitKb; // what each portal visit left, from the second tour
    std::vector<std::pair<QString, double>> m_idle; // each stop at rest, its share of a core
};

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--backend") == 0) {
        // The reports the backend draws as PDFs need fonts, hence a GUI application.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication backendApp(argc, argv);
        return runBackend();
    }
    Options options;
    QStringList testArguments{QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--tours" && i + 1 < argc)
            options.tours = std::max(2, QByteArray(argv[++i]).toInt());
        else if (argument == "--portals")
            options.portals = true;
        else if (argument == "--idle")
            options.idle = true;
        else if (argument == "--collect-timed")
            options.collectTimed = true;
        else if (argument == "--only" && i + 1 < argc)
            options.only = QString::fromLocal8Bit(argv[++i]);
        else
            testArguments << QString::fromLocal8Bit(argument);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the app's start-up does.
    AppMemory::applyLimits();
    ChildBackend backend;
    if (!backend.start()) {
        std::printf("tour: the substitute backend's process did not start\n");
        return 2;
    }
    TourBench bench(options, &backend);
    // Only the bench's own lines and failures: the app's log goes quiet.
    testArguments << QStringLiteral("-silent");
    if (QTest::qExec(&bench, testArguments) != 0)
        return 2;
    return bench.report();
}

#include "tour_bench.moc"

// Start-up benchmark: launches the app and a minimal Qt Widgets program of the
// same build N times each, in turns, and compares the time from launch to the
// first shown window and the resident memory at that moment. It does so
// offscreen and then under a private Xvfb (when Xvfb is installed), and under
// Xvfb it also starts the app signed in and measures it on the settled
// dashboard.
//
//   startup_bench [--runs N] [--dashboard-runs N] [--app PATH] [--minimal PATH]
//
// The minimal program runs twice per turn: showing one line of text (the
// reference of the budget) and blank. A blank window never starts the font
// system before its first frame (fontconfig reads its configuration and
// cache only on the way out), so the blank figures leave out a fixed cost
// that every program showing a letter pays; they are printed for comparison.
//
// The app talks only to a substitute backend that this program runs on
// loopback; the signed-in start finds a session that this program stored.
//
// Budget, on each platform: the app's median time at most 1.2 times the
// reference's, its median resident memory at most the reference's plus
// 30 MB, and the web engine not loaded. On the dashboard: the peak resident
// memory (no web screen open) at most 90 MB. Exit code 0 within budget, 1
// over it, 2 when a program could not be measured.

#include "substitute_backend/substitute_backend.h"
#include "system/config/app_environment.h"
#include "system/config/dot_env.h"
#include "system/services/app_local_storage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr double kTimeBudget = 1.2;
constexpr double kMemoryAllowanceMb = 30.0;
constexpr double kDashboardBudgetMb = 90.0;
constexpr int kLaunchTimeoutMs = 30000;

struct Sample
{
    double ms = 0;
    double rssMb = 0;
    double peakMb = 0;
    bool webEngine = false;
};

struct Program
{
    QString label;
    QString path;
    QStringList arguments;
    std::vector<Sample> samples;
};

// Where the last launch's standard error goes, shown when it gives no report.
QString &errorLog()
{
    static QString path;
    return path;
}

std::optional<Sample> measureOnce(const Program &program, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(errorLog().isEmpty() ? QProcess::nullDevice() : errorLog());
    QElapsedTimer clock;
    clock.start();
    process.start(program.path, program.arguments);
    if (!process.waitForStarted(kLaunchTimeoutMs))
        return std::nullopt;

    static const QRegularExpression report(
        QStringLiteral(R"(first-show rss-kb=(-?\d+) web-engine=(\d)(?: peak-rss-kb=(-?\d+))?)"));
    QByteArray out;
    while (clock.elapsed() < kLaunchTimeoutMs) {
        const qsizetype lineEnd = out.indexOf('\n');
        if (lineEnd >= 0) {
            const auto match = report.match(QString::fromUtf8(out.left(lineEnd)));
            if (!match.hasMatch()) {
                out.remove(0, lineEnd + 1);
                continue;
            }
            Sample sample;
            sample.ms = double(clock.nsecsElapsed()) / 1e6;
            sample.rssMb = match.captured(1).toDouble() / 1024.0;
            sample.webEngine = match.captured(2) == QLatin1String("1");
            sample.peakMb = match.hasCaptured(3) ? match.captured(3).toDouble() / 1024.0 : -1;
            process.waitForFinished(kLaunchTimeoutMs);
            if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
                return std::nullopt;
            return sample;
        }
        if (process.state() == QProcess::NotRunning)
            break;
        if (process.waitForReadyRead(100))
            out += process.readAllStandardOutput();
    }
    process.kill();
    process.waitForFinished();
    return std::nullopt;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> field(const Program &p, double Sample::*member)
{
    std::vector<double> values;
    for (const Sample &s : p.samples)
        values.push_back(s.*member);
    return values;
}

void printRow(const Program &p)
{
    const std::vector<double> ms = field(p, &Sample::ms);
    const std::vector<double> rss = field(p, &Sample::rssMb);
    std::printf("%-10s time ms: median %7.1f  min %7.1f  max %7.1f   RSS MB: median %6.1f  "
                "min %6.1f  max %6.1f\n",
                qPrintable(p.label),
                median(ms),
                *std::min_element(ms.begin(), ms.end()),
                *std::max_element(ms.begin(), ms.end()),
                median(rss),
                *std::min_element(rss.begin(), rss.end()),
                *std::max_element(rss.begin(), rss.end()));
}

// Runs the programs `runs` times each in turns, after one unmeasured launch
// each that warms the file cache; a noisy spell of the shared machine hits
// them all. False when a program gave no report.
bool measureInTurns(const std::vector<Program *> &programs,
                    const QProcessEnvironment &env,
                    int runs)
{
    for (int i = -1; i < runs; ++i) {
        for (Program *p : programs) {
            const std::optional<Sample> sample = measureOnce(*p, env);
            if (!sample) {
                std::fprintf(stderr,
                             "%s (%s) gave no first-show report\n",
                             qPrintable(p->label),
                             qPrintable(p->path));
                QFile log(errorLog());
                if (log.open(QIODevice::ReadOnly))
                    std::fprintf(
                        stderr, "its last messages:\n%s\n", log.readAll().right(3000).constData());
                return false;
            }
            if (i >= 0)
                p->samples.push_back(*sample);
        }
    }
    return true;
}

// Prints the comparison of one platform; true within budget.
bool judgeFirstShow(const char *platform,
                    const Program &minimal,
                    const Program &blank,
                    const Program &app,
                    int runs)
{
    std::printf("\nstart-up to first shown window, %d runs each, %s\n", runs, platform);
    printRow(minimal);
    printRow(blank);
    printRow(app);

    const double minMs = median(field(minimal, &Sample::ms));
    const double appMs = median(field(app, &Sample::ms));
    const double minRss = median(field(minimal, &Sample::rssMb));
    const double appRss = median(field(app, &Sample::rssMb));
    const double rssLimit = minRss + kMemoryAllowanceMb;
    const bool webEngine = std::any_of(
        app.samples.begin(), app.samples.end(), [](const Sample &s) { return s.webEngine; });

    const bool timeOk = appMs <= kTimeBudget * minMs;
    const bool rssOk = appRss <= rssLimit;
    std::printf("time ratio app/minimal: %.2f (budget %.2f)  %s\n",
                appMs / minMs,
                kTimeBudget,
                timeOk ? "ok" : "OVER");
    std::printf("RSS: app %.1f MB against limit %.1f + %.0f = %.1f MB  %s\n",
                appRss,
                minRss,
                kMemoryAllowanceMb,
                rssLimit,
                rssOk ? "ok" : "OVER");
    std::printf("web engine loaded at start: %s\n", webEngine ? "yes (OVER)" : "no");
    std::printf("for comparison, against the blank window: time %.2f, RSS %+.1f MB\n",
                appMs / median(field(blank, &Sample::ms)),
                appRss - median(field(blank, &Sample::rssMb)));
    return timeOk && rssOk && !webEngine;
}

// A private X server; its display (":N") once it is up, empty without Xvfb.
QString startXvfb(QProcess &server)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        return {};
    // The server picks a free display and writes its number to descriptor 3.
    server.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("exec Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp "
                                 "3>&1 1>/dev/null 2>/dev/null")});
    if (!server.waitForReadyRead(kLaunchTimeoutMs))
        return {};
    const QByteArray number = server.readLine().trimmed();
    return number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
}

// Every backend address of the app on the substitute backend.
QByteArray settingsFor(const QString &baseUrl)
{
    QByteArray settings = "ENVIRONMENT=demo\n";
    for (const char *key : {"TALVYN_CONNECT_BASE_URL",
                            "TALVYN_CONNECT_LBBPR_BASE_URL",
                            "TALVYN_CONNECT_LINKAGE_BASE_URL",
                            "TALVYN_CONNECT_SLIK_BASE_URL",
                            "TALVYN_CONNECT_BANK_SA_BASE_URL",
                            "TALVYN_CONNECT_PEFINDO_BASE_URL",
                            "TALVYN_CONNECT_ID_VERIFIER_BASE_URL",
                            "TALVYN_CONNECT_NPWP_VERIFIER_BASE_URL",
                            "TALVYN_CONNECT_CO_LENDING_BASE_URL"})
        settings += QByteArray(key) + '=' + baseUrl.toUtf8() + '\n';
    settings += "TALVYN_CONNECT_DOWNLOAD_URL=" + baseUrl.toUtf8() + "download\n";
    QString host = baseUrl;
    host.chop(1);
    settings += "MIXPANEL_API_HOST=" + host.toUtf8() + '\n';
    return settings;
}

// Stores a session of the backend's first sample user where the app started
// with `home` as its home and `settings` as its settings finds it.
bool storeSession(SubstituteBackend &backend, const QString &home, const QByteArray &settings)
{
    // The stored keys carry the deployment's name.
    static DotEnv reader;
    reader.loadFromData(settings);
    AppEnvironment::instance().setReader(&reader);
    const QString folder = QStringLiteral("/Talvyn/talvyn-connect");
    const QString config = home + QStringLiteral("/config") + folder;
    const QString data = home + QStringLiteral("/data") + folder;
    if (!QDir().mkpath(config) || !QDir().mkpath(data))
        return false;
    AppLocalStorage::configure(config + QStringLiteral("/preferences.json"),
                               data + QStringLiteral("/preferences.key"));
    const TokenIssuer::Session session =
        backend.tokens().openSession(backend.users().constFirst().userId);
    AppLocalStorage *store = QCoro::waitFor(AppLocalStorage::instance());
    return store && QCoro::waitFor(store->saveToken(session.accessToken, session.refreshToken));
}

QProcessEnvironment environmentIn(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QDir(home).mkdir(QStringLiteral("runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    return env;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Measured runs per program and platform."),
                                        QStringLiteral("N"),
                                        QStringLiteral("15"));
    const QCommandLineOption dashboardRunsOption(
        QStringLiteral("dashboard-runs"),
        QStringLiteral("Measured signed-in starts (each waits for the dashboard to settle)."),
        QStringLiteral("N"),
        QStringLiteral("5"));
    const QCommandLineOption appOption(QStringLiteral("app"),
                                       QStringLiteral("The app's executable."),
                                       QStringLiteral("path"),
                                       QStringLiteral(TALVYN_APP_PATH));
    const QCommandLineOption minimalOption(QStringLiteral("minimal"),
                                           QStringLiteral("The minimal Qt Widgets program."),
                                           QStringLiteral("path"),
                                           QStringLiteral(TALVYN_MINIMAL_PATH));
    parser.addOptions({runsOption, dashboardRunsOption, appOption, minimalOption});
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const int dashboardRuns = std::max(1, parser.value(dashboardRunsOption).toInt());

    // The app's only backend, on loopback.
    SubstituteBackend backend;
    if (!backend.start()) {
        std::fprintf(stderr, "the substitute backend did not start\n");
        return 2;
    }
    QTemporaryDir work;
    errorLog() = work.filePath(QStringLiteral("last-launch.stderr"));
    const QString envFile = work.filePath(QStringLiteral("bench.env"));
    {
        QFile file(envFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(settingsFor(backend.baseUrl())) < 0)
            return 2;
    }

    // A home and runtime folder of their own: nothing of the user's settings
    // is read or written.
    QDir(work.path()).mkdir(QStringLiteral("signed-out"));
    QProcessEnvironment env = environmentIn(work.filePath(QStringLiteral("signed-out")));

    const auto programs = [&] {
        return std::make_tuple(
            Program{QStringLiteral("minimal"),
                    parser.value(minimalOption),
                    {QStringLiteral("--text")},
                    {}},
            Program{QStringLiteral("blank"), parser.value(minimalOption), {}, {}},
            Program{
                QStringLiteral("app"),
                parser.value(appOption),
                {QStringLiteral("--env-file"), envFile, QStringLiteral("--exit-after-first-show")},
                {}});
    };

    bool ok = true;
    {
        auto [minimal, blank, talvyn] = programs();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!measureInTurns({&minimal, &blank, &talvyn}, env, runs))
            return 2;
        ok = judgeFirstShow("offscreen", minimal, blank, talvyn, runs) && ok;
    }

    QProcess xvfb;
    const QString display = startXvfb(xvfb);
    if (display.isEmpty()) {
        std::printf("\nXvfb not available: no figures under a real X server\n");
        return ok ? 0 : 1;
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    {
        auto [minimal, blank, talvyn] = programs();
        if (!measureInTurns({&minimal, &blank, &talvyn}, env, runs))
            return 2;
        ok = judgeFirstShow("Xvfb", minimal, blank, talvyn, runs) && ok;
    }

    // Signed in: the splash page leads to the dashboard.
    const QString signedIn = work.filePath(QStringLiteral("signed-in"));
    QDir(work.path()).mkdir(QStringLiteral("signed-in"));
    if (!storeSession(backend, signedIn, settingsFor(backend.baseUrl()))) {
        std::fprintf(stderr, "could not store a session for the signed-in start\n");
        return 2;
    }
    QProcessEnvironment signedInEnv = environmentIn(signedIn);
    signedInEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    signedInEnv.insert(QStringLiteral("DISPLAY"), display);
    Program dashboard{
        QStringLiteral("dashboard"),
        parser.value(appOption),
        {QStringLiteral("--env-file"), envFile, QStringLiteral("--exit-after-dashboard")},
        {}};
    if (!measureInTurns({&dashboard}, signedInEnv, dashboardRuns))
        return 2;
    const std::vector<double> rss = field(dashboard, &Sample::rssMb);
    const std::vector<double> peak = field(dashboard, &Sample::peakMb);
    const double peakMax = *std::max_element(peak.begin(), peak.end());
    const bool webEngine = std::any_of(dashboard.samples.begin(),
                                       dashboard.samples.end(),
                                       [](const Sample &s) { return s.webEngine; });
    const bool dashboardOk = peakMax <= kDashboardBudgetMb && !webEngine;
    std::printf("\nsigned-in dashboard, settled, %d runs, Xvfb\n", dashboardRuns);
    std::printf("RSS MB: median %.1f  max %.1f; peak RSS MB: median %.1f  max %.1f "
                "(budget %.0f)  %s\n",
                median(rss),
                *std::max_element(rss.begin(), rss.end()),
                median(peak),
                peakMax,
                kDashboardBudgetMb,
                dashboardOk ? "ok" : "OVER");
    std::printf("web engine loaded on the dashboard: %s\n", webEngine ? "yes (OVER)" : "no");

    xvfb.terminate();
    xvfb.waitForFinished();
    backend.stop();
    return ok && dashboardOk ? 0 : 1;
}

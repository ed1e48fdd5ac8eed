// Start-up benchmark: launches the app and a minimal Qt Widgets program of the
// same build N times each, in turns, offscreen, and compares the time from
// launch to the first shown window and the resident memory at that moment.
//
//   startup_bench [--runs N] [--app PATH] [--minimal PATH]
//
// The minimal program runs twice per turn: showing one line of text (the
// reference of the budget) and blank. A blank window never starts the font
// system before its first frame (fontconfig reads its configuration and
// cache only on the way out), so the blank figures leave out a fixed cost
// that every program showing a letter pays; they are printed for comparison.
//
// Budget: the app's median time at most 1.5 times the reference's, its median
// resident memory at most 1.5 times the reference's plus 40 MB, and the web
// engine not loaded. Exit code 0 within budget, 1 over it, 2 when a program
// could not be measured.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr double kTimeBudget = 1.5;
constexpr double kMemoryFactor = 1.5;
constexpr double kMemoryAllowanceMb = 40.0;
constexpr int kLaunchTimeoutMs = 30000;

struct Sample
{
    double ms = 0;
    double rssMb = 0;
    bool webEngine = false;
};

struct Program
{
    QString label;
    QString path;
    QStringList arguments;
    std::vector<Sample> samples;
};

std::optional<Sample> measureOnce(const Program &program, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program.path, program.arguments);
    if (!process.waitForStarted(kLaunchTimeoutMs))
        return std::nullopt;

    static const QRegularExpression report(
        QStringLiteral(R"(first-show rss-kb=(-?\d+) web-engine=(\d))"));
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Measured runs per program."),
                                        QStringLiteral("N"),
                                        QStringLiteral("15"));
    const QCommandLineOption appOption(QStringLiteral("app"),
                                       QStringLiteral("The app's executable."),
                                       QStringLiteral("path"),
                                       QStringLiteral(TALVYN_APP_PATH));
    const QCommandLineOption minimalOption(QStringLiteral("minimal"),
                                           QStringLiteral("The minimal Qt Widgets program."),
                                           QStringLiteral("path"),
                                           QStringLiteral(TALVYN_MINIMAL_PATH));
    parser.addOptions({runsOption, appOption, minimalOption});
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());

    // Offscreen, with a home and runtime folder of their own: nothing of the
    // user's settings is read or written.
    QTemporaryDir home;
    QDir(home.path()).mkdir(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));

    Program minimal{
        QStringLiteral("minimal"), parser.value(minimalOption), {QStringLiteral("--text")}, {}};
    Program blank{QStringLiteral("blank"), parser.value(minimalOption), {}, {}};
    Program talvyn{QStringLiteral("app"),
                   parser.value(appOption),
                   {QStringLiteral("--exit-after-first-show")},
                   {}};

    // One unmeasured launch each warms the file cache; then they take turns,
    // so that a noisy spell of the shared machine hits both.
    for (int i = -1; i < runs; ++i) {
        for (Program *p : {&minimal, &blank, &talvyn}) {
            const std::optional<Sample> sample = measureOnce(*p, env);
            if (!sample) {
                std::fprintf(stderr,
                             "%s (%s) gave no first-show report\n",
                             qPrintable(p->label),
                             qPrintable(p->path));
                return 2;
            }
            if (i >= 0)
                p->samples.push_back(*sample);
        }
    }

    std::printf("start-up to first shown window, %d runs each, offscreen\n", runs);
    printRow(minimal);
    printRow(blank);
    printRow(talvyn);

    const double minMs = median(field(minimal, &Sample::ms));
    const double appMs = median(field(talvyn, &Sample::ms));
    const double minRss = median(field(minimal, &Sample::rssMb));
    const double appRss = median(field(talvyn, &Sample::rssMb));
    const double rssLimit = kMemoryFactor * minRss + kMemoryAllowanceMb;
    const bool webEngine = std::any_of(
        talvyn.samples.begin(), talvyn.samples.end(), [](const Sample &s) { return s.webEngine; });

    const bool timeOk = appMs <= kTimeBudget * minMs;
    const bool rssOk = appRss <= rssLimit;
    std::printf("time ratio app/minimal: %.2f (budget %.2f)  %s\n",
                appMs / minMs,
                kTimeBudget,
                timeOk ? "ok" : "OVER");
    std::printf("RSS app/minimal: %.2f; app %.1f MB against limit 1.5 x %.1f + 40 = %.1f MB  %s\n",
                appRss / minRss,
                appRss,
                minRss,
                rssLimit,
                rssOk ? "ok" : "OVER");
    std::printf("web engine loaded at start: %s\n", webEngine ? "yes (OVER)" : "no");
    std::printf("for comparison, against the blank window: time %.2f, RSS %.2f\n",
                appMs / median(field(blank, &Sample::ms)),
                appRss / median(field(blank, &Sample::rssMb)));
    return timeOk && rssOk && !webEngine ? 0 : 1;
}

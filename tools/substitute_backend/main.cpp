// substitute-backend: serves the substitute backends on loopback for demos and manual tests,
// printing its address and the sample accounts, then each password-reset code it issues,
// until SIGINT or SIGTERM.

#include "demo_samples.h"
#include "demo_state.h"
#include "substitute_backend.h"

#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: substitute-backend [--port N] [--host ADDRESS] [--password TEXT]"
                 " [--samples SET] [--state FOLDER]\n"
                 "  --port      port to listen on; 0 (default) picks a free one\n"
                 "  --host      address to listen on (default 127.0.0.1)\n"
                 "  --password  password of every sample account (default %s)\n"
                 "  --samples   demo (default): the sample bank dated by the clock;\n"
                 "              varieties: the samples with the odd values the tests use\n"
                 "  --state     keep the demo's work in FOLDER across restarts, and roll its\n"
                 "              days, periods and invoices on while it runs (demo samples)\n",
                 SubstituteBackend::kDefaultSamplePassword);
}

} // namespace

int main(int argc, char **argv)
{
    SubstituteBackend::Options options;
    // The demo has no mail: a reset code is told here, beside the sample accounts.
    options.tellResetCode = [](const QString &email, const QString &code) {
        std::printf("kode OTP untuk %s: %s\n", qPrintable(email), qPrintable(code));
        std::fflush(stdout);
    };
    QString samples = QStringLiteral("demo");
    QString stateFolder;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
            try {
                options.port = std::stoi(argv[++i]);
            } catch (...) {
                usage();
                return 2;
            }
        } else if (std::strcmp(argv[i], "--host") == 0 && hasValue) {
            options.host = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--password") == 0 && hasValue) {
            options.samplePassword = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--samples") == 0 && hasValue) {
            samples = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--state") == 0 && hasValue) {
            stateFolder = QString::fromLocal8Bit(argv[++i]);
        } else {
            usage();
            return 2;
        }
    }

    // Wait for the stop signals on this thread; the server's threads must not take them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // The PDF reports it draws need fonts, which need a GUI application; it shows no window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    SubstituteBackend server(options);
    if (!DemoSamples::load(server, samples)) {
        usage();
        return 2;
    }
    std::unique_ptr<DemoState> state;
    int kept = 0;
    if (!stateFolder.isEmpty()) {
        if (samples != QLatin1String("demo")) {
            usage();
            return 2;
        }
        state = std::make_unique<DemoState>(stateFolder);
        QString error;
        if (!state->open(server.now(), &error) || !state->keepSessions(server, &error)) {
            std::fprintf(stderr, "substitute-backend: %s\n", qPrintable(error));
            return 1;
        }
        kept = state->restore(server);
        server.keepJournal(state->journal());
    }
    if (!server.start()) {
        std::fprintf(stderr,
                     "substitute-backend: cannot listen on %s port %d\n",
                     qPrintable(options.host),
                     options.port);
        return 1;
    }
    std::printf("port %d\nbase URL %s\nsample accounts (password \"%s\"):\n",
                server.port(),
                qPrintable(server.baseUrl()),
                qPrintable(server.samplePassword()));
    for (const SampleUser &user : server.users())
        std::printf("  %-14s %s\n", qPrintable(user.roleCode), qPrintable(user.email));
    // The partner account that the connect dialog of an unconnected service asks for.
    std::printf("partner sign-in of the unconnected service: %s, password \"%s\"\n",
                MarketplaceSamples::kPartnerEmail,
                MarketplaceSamples::kPartnerPassword);
    if (state) {
        std::printf("demo state in %s: %d earlier requests answered again\n",
                    qPrintable(stateFolder),
                    kept);
    }
    std::fflush(stdout);

    // A kept demo looks at the calendar now and then: a new day (a new month) brings its
    // samples, periods and invoices up to date, with the work done kept.
    const timespec lookAgain{30, 0};
    while (sigtimedwait(&stopSignals, nullptr, state ? &lookAgain : nullptr) < 0) {
        if (state)
            state->rollOver(server);
    }
    server.stop();
    return 0;
}

// substitute-backend: serves the substitute backends on loopback for demos and manual tests,
// printing its address and the sample accounts, until SIGINT or SIGTERM.

#include "substitute_backend.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: substitute-backend [--port N] [--host ADDRESS] [--password TEXT]\n"
                 "  --port      port to listen on; 0 (default) picks a free one\n"
                 "  --host      address to listen on (default 127.0.0.1)\n"
                 "  --password  password of every sample account (default %s)\n",
                 SubstituteBackend::kDefaultSamplePassword);
}

} // namespace

int main(int argc, char **argv)
{
    SubstituteBackend::Options options;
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

    SubstituteBackend server(options);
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
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}

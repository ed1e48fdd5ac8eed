/*
 * Lets a script change how a running backend behaves by posting plain-text orders to it. The
 * handler checks the listening address, splits the body into lines and hands them one by one to
 * applyLine(), which either changes the server at once or returns the reason for refusing. Nothing
 * is rolled back: the lines before a refused one stay in force.
 */
#include "backend_routes.h"
#include "demo_samples.h"
#include "substitute_backend.h"

#include <QUrl>

namespace {

using Access = SubstituteBackend::Access;

// One switch line: "METHOD PATH KIND [NUMBER] [always]", "METHOD PATH clear",
// "reset" or "samples SET". An empty text when the line is understood.
QString applyLine(SubstituteBackend &server, const QString &line)
{
    // Runs of spaces count as one, and a blank line gives no words and is accepted, so a trailing
    // newline does no harm.
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    if (words.size() == 1 && words.first() == QLatin1String("reset")) {
        server.switches().reset();
        return {};
    }
    if (words.size() == 2 && words.first() == QLatin1String("samples")) {
        return DemoSamples::load(server, words.at(1)) ? QString()
                                                      : QStringLiteral("unknown sample set");
    }
    if (words.size() < 3 || !words.at(1).startsWith(QLatin1Char('/')))
        return QStringLiteral("expected METHOD PATH KIND [NUMBER] [always]");
    // Method and kind may be written in either case; the path is kept as typed.
    const QString method = words.at(0).toUpper();
    const QString &path = words.at(1);
    const QString kind = words.at(2).toLower();
    if (kind == QLatin1String("clear")) {
        server.switches().clear(method, path);
        return {};
    }
    // "always" is taken out wherever it stands after the kind, so "delay always 500" equals "delay
    // 500 always".
    QStringList rest = words.mid(3);
    const bool persistent = rest.removeAll(QStringLiteral("always")) > 0;
    bool hasNumber = false;
    const int number = rest.isEmpty() ? 0 : rest.first().toInt(&hasNumber);
    // What remains must be a single number of zero or more: "-1", "abc" and "5 6" are refused.
    if (!rest.isEmpty() && (!hasNumber || number < 0 || rest.size() > 1))
        return QStringLiteral("expected one whole number after the kind");

    // A missing number falls back to a default for the kind: "GET /x status" answers 500, "GET /x
    // status 404" answers 404. "drop" accepts a number but does not use it.
    FailureSwitch failure;
    if (kind == QLatin1String("status"))
        failure = FailureSwitch::withStatus(hasNumber ? number : 500);
    else if (kind == QLatin1String("json"))
        failure = FailureSwitch::jsonError(hasNumber ? number : 500,
                                           QStringLiteral("500000000"),
                                           QStringLiteral("Terjadi kesalahan pada server"));
    else if (kind == QLatin1String("malformed"))
        failure = FailureSwitch::malformedBody(hasNumber ? number : 200);
    else if (kind == QLatin1String("html"))
        failure = FailureSwitch::htmlBody(hasNumber ? number : 502);
    else if (kind == QLatin1String("delay"))
        failure = FailureSwitch::delay(hasNumber ? number : 3000);
    else if (kind == QLatin1String("drop"))
        failure = FailureSwitch::drop();
    else if (kind == QLatin1String("noanswer"))
        failure = FailureSwitch::noAnswer(hasNumber ? number : 30000);
    else
        return QStringLiteral("unknown kind");
    if (persistent)
        failure.always();
    server.switches().set(method, path, failure);
    return {};
}

} // namespace

// The handler keeps a reference to the server, which must therefore outlive the route.
void registerControlRoutes(SubstituteBackend &server)
{
    // A plain-text body of switch lines (tools/backend-switch.sh sends them). Lines apply
    // in order; the first refused one stops the rest and is named in the answer.
    server.route(
        "POST",
        "/substitute/switches",
        Access::Open,
        [&server](const RecordedRequest &request, Reply &reply) {
            // Only a backend that listens on loopback takes orders: anyone who can
            // reach another address must not be able to break it for its users.
            const QString host = QUrl(server.baseUrl()).host();
            const bool loopback = host.startsWith(QLatin1String("127.")) ||
                                  host == QLatin1String("::1") ||
                                  host == QLatin1String("localhost");
            if (!loopback) {
                reply.setText(403, "the switches are taken on loopback only\n", "text/plain");
                return;
            }
            const QStringList lines = QString::fromUtf8(request.body).split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // trimmed() also removes the '\r' of Windows line ends. Blank lines count in the
                // number reported, so it matches the sender's text.
                const QString refused = applyLine(server, lines.at(i).trimmed());
                if (!refused.isEmpty()) {
                    reply.setText(400,
                                  QStringLiteral("line %1: %2\n").arg(i + 1).arg(refused).toUtf8(),
                                  "text/plain");
                    return;
                }
            }
            reply.setText(200, "ok\n", "text/plain");
        });
}

#include "substitute_backend.h"

#include "backend_routes.h"
#include "body_recorder.h"
#include "drawn_ids.h"
#include "recording_server.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <limits>
#include <regex>
#include <thread>

namespace {

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

QString decodeQueryText(QByteArray text)
{
    text.replace('+', ' ');
    return QUrl::fromPercentEncoding(text);
}

RecordedRequest recordHead(const httplib::Request &request)
{
    RecordedRequest record;
    record.method = fromStd(request.method);
    record.path = fromStd(request.path);
    const auto mark = request.target.find('?');
    if (mark != std::string::npos)
        record.query = QByteArray::fromStdString(request.target.substr(mark + 1));
    for (const QByteArray &item : record.query.split('&')) {
        if (item.isEmpty())
            continue;
        const qsizetype equals = item.indexOf('=');
        record.queryItems.append({decodeQueryText(item.left(equals)),
                                  equals < 0 ? QString() : decodeQueryText(item.mid(equals + 1))});
    }
    // As sent: httplib's own header map lacks empty values and decodes "%xx" in values.
    for (const QByteArray &line : RecordingServer::currentHeaderBlock().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            record.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    for (size_t i = 1; i < request.matches.size(); ++i)
        record.matches.append(fromStd(request.matches[i].str()));
    return record;
}

bool readBody(const httplib::Request &request,
              const httplib::ContentReader &reader,
              RecordedRequest &record)
{
    BodyRecorder recorder(record);
    const bool chunked = request.has_header("Transfer-Encoding");
    // A request with neither length nor chunking has no body (RFC 9112, 6.3); httplib would
    // wait for the peer to close instead.
    if (!chunked && !request.has_header("Content-Length"))
        return recorder.finish();

    if (!chunked && !request.has_header("Content-Encoding")) {
        // Straight from the connection: httplib's multipart parser runs at a third of our
        // speed, and the upload benchmark must measure the client.
        bool validLength = false;
        qint64 left = QByteArray::fromStdString(request.get_header_value("Content-Length"))
                          .toLongLong(&validLength);
        if (!validLength || left < 0)
            return false;
        std::vector<char> buffer(64 * 1024);
        while (left > 0) {
            const ssize_t received = RecordingServer::readCurrentBody(
                buffer.data(), size_t(std::min<qint64>(left, qint64(buffer.size()))));
            if (received <= 0 || !recorder.feed(buffer.data(), size_t(received)))
                return false;
            left -= received;
        }
        return recorder.finish();
    }

    // Chunked or compressed: httplib undoes the coding (and splits a multipart body).
    if (request.is_multipart_form_data()) {
        const bool complete = reader(
            [&](const httplib::MultipartFormData &part) {
                recorder.beginPart(
                    fromStd(part.name), fromStd(part.filename), fromStd(part.content_type));
                return true;
            },
            [&](const char *data, size_t length) {
                recorder.addPartData(data, length);
                return true;
            });
        recorder.finish();
        return complete;
    }
    const bool complete =
        reader([&](const char *data, size_t length) { return recorder.feed(data, length); });
    return recorder.finish() && complete;
}

void writeReply(const Reply &reply, httplib::Response &response)
{
    response.status = reply.status;
    for (const auto &[name, value] : reply.headers)
        response.set_header(name.toStdString(), value.toStdString());
    if (reply.chunked) {
        const std::string body = reply.body.toStdString();
        response.set_chunked_content_provider(
            reply.contentType.toStdString(), [body](size_t offset, httplib::DataSink &sink) {
                // Two chunks, so a reader sees progress without knowing the total.
                const size_t half = body.size() / 2;
                if (offset == 0 && half > 0)
                    sink.write(body.data(), half);
                else {
                    sink.write(body.data() + offset, body.size() - offset);
                    sink.done();
                }
                return true;
            });
    } else if (!reply.contentType.isEmpty())
        response.set_content(reply.body.toStdString(), reply.contentType.toStdString());
    else
        response.body = reply.body.toStdString();
}

} // namespace

void Reply::setJson(int code, const QJsonObject &object)
{
    setText(code, QJsonDocument(object).toJson(QJsonDocument::Compact), "application/json");
}

void Reply::setEnvelope(int code,
                        const QString &responseCode,
                        const QString &responseMessage,
                        const QJsonValue &data)
{
    setJson(code,
            {{"responseCode", responseCode}, {"responseMessage", responseMessage}, {"data", data}});
}

void Reply::setText(int code, const QByteArray &text, const QByteArray &type)
{
    status = code;
    contentType = type;
    body = text;
}

struct SubstituteBackend::Impl
{
    struct Route
    {
        Access access;
        Handler handler;
        std::string method;
        std::regex pattern; // as httplib matches it, for answering a kept request again
    };

    explicit Impl(SubstituteBackend &backend)
        : owner(backend)
    {}

    SubstituteBackend &owner;
    RecordingServer http;
    std::deque<Route> routes; // stable addresses: the httplib handlers point into it
    std::thread thread;
    int port = -1;
    bool started = false;
    std::mutex waitMutex;
    std::condition_variable wake;
    bool stopping = false;
    quint64 releases = 0; // releaseHeld() calls so far
    int held = 0;         // requests waiting for the next one

    // Waits until the test's next releaseHeld(); false when the server is stopping.
    bool holdUntilReleased()
    {
        std::unique_lock lock(waitMutex);
        const quint64 arrivedAfter = releases;
        ++held;
        wake.wait(lock, [&] { return stopping || releases != arrivedAfter; });
        --held;
        return !stopping;
    }

    // Waits up to `ms`; false when the server is stopping.
    bool pause(int ms)
    {
        std::unique_lock lock(waitMutex);
        return !wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    // Holds an answer back for ms, watching the connection: a client that closes it
    // meanwhile is logged as gone (a test sees that the app let go of the request),
    // and nothing is answered. False when the answer is not to be sent.
    bool holdBack(int ms, qint64 sequence)
    {
        constexpr int kWatchMs = 20;
        for (int waited = 0; waited < ms; waited += kWatchMs) {
            if (RecordingServer::currentClientClosed()) {
                owner.m_log.setClientLeft(sequence);
                return false;
            }
            if (!pause(std::min(kWatchMs, ms - waited)))
                return false;
        }
        return true;
    }

    void serve(httplib::Response &response,
               RecordedRequest record,
               bool bodyComplete,
               const Route &route)
    {
        std::shared_lock answering(owner.m_answering);
        if (route.access == Access::Bearer) {
            const auto user =
                owner.m_tokens.verifyAccessToken(QString::fromLatin1(record.bearerToken()));
            record.userId = user.value_or(QString());
        }
        const std::optional<FailureSwitch> failure =
            owner.m_switches.take(record.method, record.path);
        // The log keeps file parts' sizes and digests, not their bytes.
        RecordedRequest logged = record;
        for (RecordedPart &part : logged.parts) {
            if (!part.fileName.isEmpty())
                part.content.clear();
        }
        record.sequence = owner.m_log.append(std::move(logged));

        if (failure && failure->delayMs > 0 && !holdBack(failure->delayMs, record.sequence)) {
            RecordingServer::dropCurrentConnection();
            return;
        }
        if (failure && failure->kind == FailureSwitch::Kind::Held && !holdUntilReleased()) {
            RecordingServer::dropCurrentConnection();
            return;
        }
        Reply reply;
        if (failure && failure->kind == FailureSwitch::Kind::StallMidBody) {
            answer(record, bodyComplete, route, reply);
            writeStalledReply(reply, response, failure->limitMs, record.sequence);
            return;
        }
        if (failure && (failure->kind == FailureSwitch::Kind::Endless ||
                        failure->kind == FailureSwitch::Kind::Huge)) {
            writeFlood(*failure, response, record.sequence);
            return;
        }
        if (!failure || failure->kind == FailureSwitch::Kind::Delay ||
            failure->kind == FailureSwitch::Kind::Held) {
            const qint64 at = owner.now();
            DrawnIds::record();
            answer(record, bodyComplete, route, reply);
            const QStringList ids = DrawnIds::taken();
            if (owner.m_journal && reply.status >= 200 && reply.status < 300 &&
                RequestJournal::keeps(record.method, record.path))
                owner.m_journal->append({at, record, ids});
        } else if (!fail(*failure, reply))
            return;
        writeReply(reply, response);
        owner.m_log.setResponseStatus(record.sequence, reply.status);
    }

    // The reply with its full length announced, of which the first half goes out; the
    // response status is logged once those bytes were written, so a test knows the
    // client has something to read. Then nothing for limitMs, and the connection closes.
    void
    writeStalledReply(const Reply &reply, httplib::Response &response, int limitMs, qint64 sequence)
    {
        response.status = reply.status;
        for (const auto &[name, value] : reply.headers)
            response.set_header(name.toStdString(), value.toStdString());
        const auto body = std::make_shared<std::string>(reply.body.toStdString());
        const int status = reply.status;
        response.set_content_provider(body->size(),
                                      reply.contentType.toStdString(),
                                      [this, body, limitMs, sequence, status](
                                          size_t offset, size_t, httplib::DataSink &sink) {
                                          const size_t half = body->size() / 2;
                                          if (offset < half) {
                                              const bool written =
                                                  sink.write(body->data() + offset, half - offset);
                                              owner.m_log.setResponseStatus(sequence, status);
                                              return written;
                                          }
                                          pause(limitMs);
                                          return false;
                                      });
    }

    // The switch's body, then its filler in blocks of 64 KiB, without end or to its length.
    // The response status is logged once the first block is out; the writing ends when
    // the client lets go, or when the server stops.
    void writeFlood(const FailureSwitch &failure, httplib::Response &response, qint64 sequence)
    {
        response.status = failure.status;
        const auto head = std::make_shared<std::string>(failure.body.toStdString());
        auto block = std::make_shared<std::string>();
        const std::string filler =
            failure.filler.isEmpty() ? std::string(" ") : failure.filler.toStdString();
        while (block->size() < 64 * 1024)
            *block += filler;
        const int status = failure.status;
        size_t cutAt = std::numeric_limits<size_t>::max();
        if (failure.kind == FailureSwitch::Kind::Endless && failure.length > 0)
            cutAt = size_t(failure.length);
        else if (failure.kind == FailureSwitch::Kind::Huge && failure.cutAt > 0)
            cutAt = size_t(failure.cutAt);
        const auto write = [this, head, block, sequence, status, cutAt](
                               size_t offset, size_t left, httplib::DataSink &sink) {
            if (offset >= cutAt) {
                RecordingServer::dropCurrentConnection();
                return false;
            }
            bool written = true;
            // Never past the cut: the client gets exactly the bytes before it.
            const size_t room = std::min(left, cutAt - offset);
            if (offset < head->size()) {
                const size_t count = std::min(room, head->size() - offset);
                written = sink.write(head->data() + offset, count);
            } else {
                written = sink.write(block->data(), std::min(room, block->size()));
            }
            owner.m_log.setResponseStatus(sequence, status);
            std::lock_guard lock(waitMutex);
            return written && !stopping;
        };
        const std::string type = failure.contentType.toStdString();
        if (failure.kind == FailureSwitch::Kind::Huge) {
            response.set_content_provider(size_t(failure.length), type, write);
            return;
        }
        response.set_chunked_content_provider(
            type, [write](size_t offset, httplib::DataSink &sink) {
                return write(offset, std::numeric_limits<size_t>::max(), sink);
            });
    }

    // The reply a switch asks for; false when it asks for none (the connection is closed).
    bool fail(const FailureSwitch &failure, Reply &reply)
    {
        switch (failure.kind) {
        case FailureSwitch::Kind::Status:
            reply.setText(failure.status, {}, {});
            return true;
        case FailureSwitch::Kind::JsonError:
            reply.setEnvelope(failure.status, failure.responseCode, failure.responseMessage);
            return true;
        case FailureSwitch::Kind::MalformedBody:
            reply.setText(failure.status, R"({"responseCode": "2000040)", "application/json");
            return true;
        case FailureSwitch::Kind::HtmlBody:
            reply.setText(failure.status,
                          "<html><head><title>" + QByteArray::number(failure.status) +
                              " Error</title></head><body><center><h1>" +
                              QByteArray::number(failure.status) +
                              " Error</h1></center><hr><center>proxy</center></body></html>",
                          "text/html; charset=utf-8");
            return true;
        case FailureSwitch::Kind::CannedBody:
            reply.setText(failure.status, failure.body, failure.contentType);
            return true;
        case FailureSwitch::Kind::Unreachable:
            // Port 1 on loopback: nothing listens there, so the connection is refused.
            reply.setText(failure.status, {}, {});
            reply.headers.append(
                qMakePair(QByteArray("Location"), QByteArray("http://127.0.0.1:1/")));
            return true;
        case FailureSwitch::Kind::Redirect:
            reply.setText(failure.status, {}, {});
            reply.headers.append(qMakePair(QByteArray("Location"), failure.location));
            return true;
        case FailureSwitch::Kind::NoAnswer:
            pause(failure.limitMs);
            break;
        case FailureSwitch::Kind::Drop:
        case FailureSwitch::Kind::Delay:
        case FailureSwitch::Kind::Held:
        case FailureSwitch::Kind::StallMidBody:
        case FailureSwitch::Kind::Endless:
        case FailureSwitch::Kind::Huge:
            break;
        }
        RecordingServer::dropCurrentConnection();
        return false;
    }

    static void
    answer(const RecordedRequest &record, bool bodyComplete, const Route &route, Reply &reply)
    {
        if (!bodyComplete) {
            reply.setEnvelope(400, "400000000", "Malformed request body");
            RecordingServer::closeCurrentAfterReply();
        } else if (route.access == Access::Bearer && record.userId.isEmpty()) {
            reply.setEnvelope(401, "401000000", "Unauthorized");
        } else {
            try {
                route.handler(record, reply);
            } catch (...) {
                reply = Reply();
                reply.setEnvelope(500, "500000000", "Internal error");
            }
        }
    }

    void add(const std::string &method, const std::string &pattern, Route route)
    {
        route.method = method;
        route.pattern = std::regex(pattern);
        const Route *stored = &routes.emplace_back(std::move(route));
        const auto withoutBody = [this, stored](const httplib::Request &request,
                                                httplib::Response &response) {
            serve(response, recordHead(request), true, *stored);
        };
        const auto withBody = [this, stored](const httplib::Request &request,
                                             httplib::Response &response,
                                             const httplib::ContentReader &reader) {
            RecordedRequest record = recordHead(request);
            const bool complete = readBody(request, reader, record);
            serve(response, std::move(record), complete, *stored);
        };
        if (method == "GET")
            http.Get(pattern, withoutBody);
        else if (method == "POST")
            http.Post(pattern, withBody);
        else if (method == "PUT")
            http.Put(pattern, withBody);
        else if (method == "PATCH")
            http.Patch(pattern, withBody);
        else if (method == "DELETE")
            http.Delete(pattern, withBody);
        else
            qFatal("SubstituteBackend: unsupported method %s", method.c_str());
    }
};

SubstituteBackend::SubstituteBackend()
    : SubstituteBackend(Options())
{}

SubstituteBackend::SubstituteBackend(const Options &options)
    : m_options(options)
    , m_data(SampleData::standard(options.samplePassword))
    , d(std::make_unique<Impl>(*this))
{
    // Each keep-alive connection holds a worker, and tests park some on purpose.
    d->http.new_task_queue = [] { return new httplib::ThreadPool(24); };
    // httplib's default adds SO_REUSEPORT, with which a second server on a taken port starts
    // and silently shares it.
    d->http.set_socket_options([](socket_t sock) {
        const int on = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    registerAllRoutes(*this);
}

SubstituteBackend::~SubstituteBackend()
{
    stop();
}

void SubstituteBackend::route(const QString &method,
                              const QString &pattern,
                              Access access,
                              Handler handler)
{
    Q_ASSERT_X(!d->started, "SubstituteBackend::route", "routes are added before start()");
    d->add(method.toUpper().toStdString(),
           pattern.toStdString(),
           {access, std::move(handler), {}, {}});
}

bool SubstituteBackend::start()
{
    if (d->started)
        return false;
    d->started = true;

    // Last, so that every other route matches first: unknown paths get a 404 envelope and
    // still reach the log.
    for (const char *method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        d->add(method, ".*", {Access::Open, [](const RecordedRequest &, Reply &reply) {
                                  reply.setEnvelope(404, "404000000", "Not found");
                              }});
    }

    if (!m_options.tlsCertificateFile.isEmpty() &&
        !d->http.useTls(m_options.tlsCertificateFile.toStdString(),
                        m_options.tlsKeyFile.toStdString()))
        return false;
    const std::string host = m_options.host.toStdString();
    d->port = m_options.port == 0                          ? d->http.bind_to_any_port(host)
              : d->http.bind_to_port(host, m_options.port) ? m_options.port
                                                           : -1;
    if (d->port < 0)
        return false;
    d->thread = std::thread([this] { d->http.listen_after_bind(); });
    // stop() only reaches a server that is already listening.
    for (int waited = 0; !d->http.is_running() && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return d->http.is_running();
}

void SubstituteBackend::stop()
{
    if (!d->thread.joinable())
        return;
    {
        std::lock_guard lock(d->waitMutex);
        d->stopping = true;
    }
    d->wake.notify_all();
    d->http.stop();
    // Idle keep-alive connections would hold their workers for seconds.
    d->http.closeAllConnections();
    d->thread.join();
}

void SubstituteBackend::releaseHeld()
{
    {
        std::lock_guard lock(d->waitMutex);
        ++d->releases;
    }
    d->wake.notify_all();
}

int SubstituteBackend::heldCount() const
{
    std::lock_guard lock(d->waitMutex);
    return d->held;
}

int SubstituteBackend::port() const
{
    return d->port;
}

QString SubstituteBackend::baseUrl() const
{
    const bool tls = !m_options.tlsCertificateFile.isEmpty();
    return QStringLiteral("%1://%2:%3/")
        .arg(tls ? QStringLiteral("https") : QStringLiteral("http"), m_options.host)
        .arg(d->port);
}

QList<SampleUser> SubstituteBackend::users()
{
    return withData([](const SampleData &data) { return data.users; });
}

QString SubstituteBackend::nowText() const
{
    return QDateTime::fromSecsSinceEpoch(now(), Qt::UTC).toString(Qt::ISODateWithMs);
}

void SubstituteBackend::keepJournal(std::shared_ptr<RequestJournal> journal)
{
    std::unique_lock lock(m_answering);
    m_journal = std::move(journal);
}

bool SubstituteBackend::keepIssuedIn(const QString &path, QString *error)
{
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(path);
            return false;
        }
        const QJsonObject kept = QJsonDocument::fromJson(file.readAll()).object();
        const QJsonObject credentials = kept.value("serviceCredentials").toObject();
        const QJsonObject codes = kept.value("resetCodes").toObject();
        withData([&](SampleData &data) {
            for (auto it = credentials.begin(); it != credentials.end(); ++it) {
                const QJsonObject credential = it.value().toObject();
                data.serviceCredentials.insert(it.key(),
                                               {credential.value("appId").toString(),
                                                credential.value("signature").toString(),
                                                credential.value("token").toString()});
            }
            for (auto it = codes.begin(); it != codes.end(); ++it)
                data.pendingResetCodes.insert(it.key(), it.value().toString());
        });
    }
    m_keptIssued = path;
    return true;
}

void SubstituteBackend::keepIssued(const SampleData &data) const
{
    if (m_keptIssued.isEmpty())
        return;
    QJsonObject credentials;
    for (auto it = data.serviceCredentials.cbegin(); it != data.serviceCredentials.cend(); ++it) {
        credentials.insert(
            it.key(),
            QJsonObject{{"appId", it->appId}, {"signature", it->signature}, {"token", it->token}});
    }
    QJsonObject codes;
    for (auto it = data.pendingResetCodes.cbegin(); it != data.pendingResetCodes.cend(); ++it)
        codes.insert(it.key(), it.value());
    const QByteArray text =
        QJsonDocument(QJsonObject{{"serviceCredentials", credentials}, {"resetCodes", codes}})
            .toJson(QJsonDocument::Compact);
    // Kept in the clear, as the signing key beside it is: a service checks the values
    // themselves, and only behind a bearer token, which that key could sign anyway. What
    // cannot be kept lives on in this run; the demo goes on without it.
    QSaveFile file(m_keptIssued);
    if (file.open(QIODevice::WriteOnly) &&
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
        file.write(text) == text.size())
        file.commit();
}

bool SubstituteBackend::replay(const JournalEntry &entry)
{
    const std::string method = entry.request.method.toStdString();
    const std::string path = entry.request.path.toStdString();
    for (const Impl::Route &route : d->routes) {
        std::smatch match;
        if (route.method != method || !std::regex_match(path, match, route.pattern))
            continue;
        RecordedRequest record = entry.request;
        record.matches.clear();
        for (size_t i = 1; i < match.size(); ++i)
            record.matches.append(QString::fromStdString(match[i].str()));
        // The answer is given at the request's own time, with the ids it drew then.
        const qint64 frozen = m_tokens.frozenAt();
        m_tokens.freezeClock(entry.at - m_tokens.clockOffset());
        DrawnIds::replay(entry.ids);
        // The service signature and token it carried were issued by an earlier run: for
        // its answer they stand as the ones issued for every app.
        // A reset code it carried was used up by it: for its answer it stands as sent.
        QHash<QString, ServiceCredential> issued;
        QHash<QString, QString> resetCodes;
        const QString signature = QString::fromLatin1(record.header("tc-x-signature"));
        const QJsonObject body = record.json();
        const bool carriesCode = body.value("email").isString() && body.value("otp").isString();
        withData([&](SampleData &data) {
            issued = data.serviceCredentials;
            resetCodes = data.pendingResetCodes;
            if (carriesCode)
                data.pendingResetCodes.insert(body.value("email").toString().toLower(),
                                              body.value("otp").toString());
            if (signature.isEmpty())
                return;
            const QString token = QString::fromLatin1(record.header("tc-x-token"));
            for (const SampleApp &app : data.apps)
                data.serviceCredentials.insert(app.code, {app.appId, signature, token});
        });
        Reply reply;
        try {
            route.handler(record, reply);
        } catch (...) {
            reply.status = 500;
        }
        DrawnIds::replay({});
        withData([&](SampleData &data) {
            data.serviceCredentials = issued;
            data.pendingResetCodes = resetCodes;
            // The answer kept the codes without the one it stood in; those pending stay kept.
            if (carriesCode)
                keepIssued(data);
        });
        m_tokens.freezeClock(frozen);
        return reply.status >= 200 && reply.status < 300;
    }
    return false;
}

/*
 * Answers HTTP requests on a loopback port with replies set beforehand, and records what each
 * request carried. The server runs on its own thread and hands requests to workers, so one mutex
 * guards the request list and the reply table they share with the test. A test calls setReply
 * before its client sends, then reads the outcome through requests() or lastRequest().
 */
#include "local_http_server.h"

#include <httplib.h>

#include <QHash>

#include <mutex>
#include <thread>

struct LocalHttpServer::Impl
{
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    QList<Request> requests;
    QHash<QString, Reply> replies; // "METHOD path"

    void handle(const httplib::Request &in, httplib::Response &out)
    {
        Request r;
        r.method = QString::fromStdString(in.method);
        r.path = QString::fromStdString(in.path);
        r.target = QString::fromStdString(in.target);
        // Names are stored in lower case, so lookups must use lower case too.
        for (const auto &[name, value] : in.headers)
            r.headers.insert(QString::fromStdString(name).toLower(), QString::fromStdString(value));
        for (const auto &[name, value] : in.params)
            r.params.append({QString::fromStdString(name), QString::fromStdString(value)});
        r.body = QByteArray::fromStdString(in.body);
        for (const auto &[name, file] : in.files) {
            r.parts.append({QString::fromStdString(file.name),
                            QString::fromStdString(file.filename),
                            QString::fromStdString(file.content_type),
                            QByteArray::fromStdString(file.content)});
        }

        Reply reply;
        {
            // The request is recorded before its response goes out, so a client that has its
            // answer will find it in lastRequest(). The key leaves out the query: GET /a?x=1 looks
            // up "GET /a". A key with no entry gets a default Reply.
            std::lock_guard lock(mutex);
            requests.append(r);
            reply = replies.value(r.method + QLatin1Char(' ') + r.path, Reply{});
        }
        out.status = reply.status;
        for (const auto &[name, value] : reply.headers)
            out.set_header(name.toStdString(), value.toStdString());
        if (!reply.body.isEmpty() || !reply.contentType.isEmpty())
            out.set_content(reply.body.toStdString(), reply.contentType.toStdString());
    }
};

LocalHttpServer::LocalHttpServer()
    : d(std::make_unique<Impl>())
{
    const auto handler = [this](const httplib::Request &in, httplib::Response &out) {
        d->handle(in, out);
    };
    // Every client keeps its own connections open: enough workers for all of
    // them, and a short keep-alive so stopping does not wait long.
    d->server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    d->server.set_keep_alive_timeout(1);
    d->server.Get(".*", handler);
    d->server.Post(".*", handler);
    d->server.Patch(".*", handler);
    d->server.Put(".*", handler);
    d->server.Delete(".*", handler);
    // The port is chosen and stored before the thread starts, so reading it needs no lock.
    d->port = d->server.bind_to_any_port("127.0.0.1");
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // stop() acts only on a running server; without this wait, an early destructor could miss it
    // and then hang in join().
    while (!d->server.is_running())
        std::this_thread::yield();
}

LocalHttpServer::~LocalHttpServer()
{
    // Stopping makes the listen call return, which lets the join finish before Impl is freed.
    d->server.stop();
    d->thread.join();
}

int LocalHttpServer::port() const
{
    return d->port;
}

QString LocalHttpServer::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

QString LocalHttpServer::baseUrl() const
{
    return origin() + QLatin1Char('/');
}

void LocalHttpServer::setReply(const QString &method, const QString &path, Reply reply)
{
    std::lock_guard lock(d->mutex);
    d->replies.insert(method + QLatin1Char(' ') + path, std::move(reply));
}

void LocalHttpServer::clear()
{
    std::lock_guard lock(d->mutex);
    d->requests.clear();
    d->replies.clear();
}

QList<LocalHttpServer::Request> LocalHttpServer::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->requests;
}

LocalHttpServer::Request LocalHttpServer::lastRequest() const
{
    std::lock_guard lock(d->mutex);
    return d->requests.isEmpty() ? Request{} : d->requests.last();
}

QString LocalHttpServer::Request::param(const QString &name) const
{
    for (const auto &[n, v] : params) {
        // The first match wins when a name repeats.
        if (n == name)
            return v;
    }
    return {};
}

const LocalHttpServer::Part *LocalHttpServer::Request::part(const QString &name) const
{
    for (const Part &p : parts) {
        // The pointer refers into this Request, so keep the Request alive while using it.
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

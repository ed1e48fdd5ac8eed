#include "api_client.h"
#include "api_transfer_timeout.h"
#include "bounded_reply_body.h"
#include "reply_worker.h"

#include "data/api/client/no_answer_reason.h"
#include "data/api/client/no_cookie_jar.h"
#include "system/services/app_local_storage.h"
#include "system/state/read_scope.h"
#include "utils/app_timer.h"
#include "utils/heap_release.h"

#include <QFile>
#include <QFuture>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>

#include <algorithm>

namespace {

int g_transferTimeoutMs = ApiTransferTimeout::kDefaultMs;
// How long an idle connection is kept for the next request: below the
// shortest keep-alive servers commonly use.
constexpr int kIdleConnectionSeconds = 2;
// Set on a reply that the stall guard ended, so its failure reads as one.
constexpr char kTimedOut[] = "talvynTimedOut";
// Set once the whole request body has been handed to the connection.
constexpr char kBodySent[] = "talvynBodySent";
// Set on a request without a body.
constexpr char kNoBody[] = "talvynNoBody";
// The stall guard looks this many times per limit, so a stall ends the request
// between the limit and a quarter more after the last progress.
constexpr int kStallChecksPerLimit = 4;
// A body past this is read as JSON on a worker thread: reading takes some
// tens of milliseconds for each hundred kilobytes on a slow office PC, and a
// page's answer is a few tens of kilobytes.
constexpr qsizetype kParseAwayBytes = 128 * 1024;

// Reads a body as JSON on the reply worker.
QFuture<std::shared_ptr<const ParsedJson>> parseAway(QByteArray body)
{
    return ReplyWorker::run([body = std::move(body)] {
        // What was read from it is let go with the last copy of the answer;
        // its pages go back to the system then.
        return std::shared_ptr<const ParsedJson>(new ParsedJson(ParsedJson::of(body)),
                                                 [](const ParsedJson *parsed) {
                                                     delete parsed;
                                                     HeapRelease::soon();
                                                 });
    });
}

struct DeleteLater
{
    void operator()(QObject *object) const
    {
        if (object)
            object->deleteLater();
    }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, DeleteLater>;

const QString kContentType = QStringLiteral("Content-Type");
const QString kJson = QStringLiteral("application/json");
const QString kAuthorization = QStringLiteral("Authorization");

QList<ApiClient *> &registry()
{
    static QList<ApiClient *> clients;
    return clients;
}

HeaderList initialHeaders()
{
    return {{kContentType, kJson}};
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A quoted value of a multipart Content-Disposition, escaped as browsers do.
QByteArray dispositionValue(QString value)
{
    value.replace(QLatin1Char('"'), QLatin1String("%22"));
    value.replace(QLatin1Char('\r'), QLatin1String("%0D"));
    value.replace(QLatin1Char('\n'), QLatin1String("%0A"));
    return '"' + value.toUtf8() + '"';
}

/*
 * A request body that Qt reads through once as it sends it and cannot rewind:
 * Qt's HTTP channel then never sends the request a second time by itself (the
 * reply fails with ContentReSendError instead). Random-access, so that Qt
 * takes its size for Content-Length; not a QBuffer, whose bytes Qt would read
 * directly and rewind at will.
 */
class ReadOnceBytes final : public QIODevice
{
public:
    ReadOnceBytes(QByteArray bytes, QObject *parent)
        : QIODevice(parent)
        , m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    qint64 size() const override { return m_bytes.size(); }
    bool reset() override { return false; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 length = qMin(maxSize, m_bytes.size() - pos());
        if (length <= 0)
            return 0;
        memcpy(data, m_bytes.constData() + pos(), size_t(length));
        return length;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
};

// A file part of such a body: the whole form cannot be rewound when one part cannot.
class ReadOnceFile final : public QFile
{
public:
    using QFile::QFile;
    bool reset() override { return false; }
};

// The POSTs of the session and of the shared credential step: they create
// and charge nothing, and one sent on a pooled connection the server had just
// closed must not fail the submission that waits for it.
bool sessionPost(const QString &path)
{
    static const QStringList paths{QStringLiteral("/login"),
                                   QStringLiteral("/refresh-token"),
                                   QStringLiteral("/auth/app-generate-signature")};
    // The base address may carry a path of its own before these.
    return std::any_of(
        paths.cbegin(), paths.cend(), [&path](const QString &end) { return path.endsWith(end); });
}

// Requests that repeat safely, which Qt may send again by itself.
bool mayResend(const QByteArray &method, bool onlyReads, const QString &path)
{
    return onlyReads || method == "GET" || method == "HEAD" || method == "OPTIONS" ||
           sessionPost(path);
}

// Builds the multipart body; file parts stream from disk as Qt sends them. A
// body sent once has every part read once.
std::unique_ptr<QHttpMultiPart>
buildMultipart(const MultipartForm &form, bool sentOnce, QString *error)
{
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const MultipartPart &part : form.parts) {
        QHttpPart httpPart;
        QByteArray disposition = "form-data; name=" + dispositionValue(part.name);
        if (part.isFile()) {
            QFile *file = sentOnce ? new ReadOnceFile(part.filePath, multipart.get())
                                   : new QFile(part.filePath, multipart.get());
            if (!file->open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("cannot open the file to upload: %1").arg(part.fileName);
                return {};
            }
            disposition += "; filename=" + dispositionValue(part.fileName);
            httpPart.setRawHeader("Content-Type",
                                  part.contentType.isEmpty()
                                      ? QByteArray("application/octet-stream")
                                      : part.contentType.toUtf8());
            httpPart.setBodyDevice(file);
        } else if (sentOnce) {
            httpPart.setBodyDevice(new ReadOnceBytes(part.value.toUtf8(), multipart.get()));
        } else {
            httpPart.setBody(part.value.toUtf8());
        }
        httpPart.setRawHeader("Content-Disposition", disposition);
        multipart->append(httpPart);
    }
    return multipart;
}

// Aborts the reply once it has made no progress (a byte sent or received, its
// headers) for limitMs. Qt's own transfer time-out would do the same on a
// timer that tests cannot step; this one runs on AppTimer.
void guardAgainstStall(QNetworkReply *reply, int limitMs)
{
    struct Watch
    {
        quint64 progress = 0;
        quint64 seen = 0;
        int idleChecks = 0;
        int intervalMs = 0;
        std::function<void()> check;
    };
    auto watch = std::make_shared<Watch>();
    watch->intervalMs = std::max(1, limitMs / kStallChecksPerLimit);
    const auto moved = [watch] { ++watch->progress; };
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, moved);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, moved);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, moved);
    // The check holds the watch only weakly: the pending timer keeps no cycle alive.
    watch->check = [weak = std::weak_ptr<Watch>(watch), reply] {
        const std::shared_ptr<Watch> w = weak.lock();
        if (!w || reply->isFinished())
            return;
        if (w->progress != w->seen) {
            w->seen = w->progress;
            w->idleChecks = 0;
        } else if (++w->idleChecks >= kStallChecksPerLimit) {
            reply->setProperty(kTimedOut, true);
            reply->abort();
            return;
        }
        AppTimer::singleShot(w->intervalMs, reply, w->check);
    };
    // The reply's connections own the watch; the first check starts the chain.
    AppTimer::singleShot(watch->intervalMs, reply, watch->check);
}

ReplyPtr issue(QNetworkAccessManager &nam,
               const QByteArray &method,
               const QUrl &url,
               const HeaderList &headers,
               const RequestBody &body,
               bool sentOnce,
               const SendProgress &progress,
               bool bytesReply,
               QString *error)
{
    std::unique_ptr<QHttpMultiPart> multipart;
    if (const auto *form = std::get_if<MultipartForm>(&body)) {
        multipart = buildMultipart(*form, sentOnce, error);
        if (!multipart)
            return {};
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Qt keeps an idle connection for two minutes, servers often for five
    // seconds: one the server closes just as a request goes out fails that
    // request, and a submission is not sent again. Letting go of idle
    // connections first leaves the server nothing to close under it.
    request.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute,
                         kIdleConnectionSeconds);
    for (const auto &[name, value] : headers) {
        // Qt writes the multipart type with the form's own boundary.
        if (multipart && sameName(name, kContentType))
            continue;
        // An empty value is still sent (Qt drops a header whose value is null).
        request.setRawHeader(name.toUtf8(), value.isEmpty() ? QByteArray("") : value.toUtf8());
    }

    QByteArray bytes;
    if (const auto *json = std::get_if<QJsonObject>(&body))
        bytes = QJsonDocument(*json).toJson(QJsonDocument::Compact);
    else if (const auto *ordered = std::get_if<OrderedJsonObject>(&body))
        bytes = ordered->toJson();
    const bool noBody = std::holds_alternative<std::monostate>(body);

    QNetworkReply *reply = nullptr;
    if (multipart) {
        reply = nam.sendCustomRequest(request, method, multipart.get());
        multipart.release()->setParent(reply);
    } else if (noBody && method == "GET") {
        reply = nam.get(request);
    } else if (sentOnce) {
        auto *device = new ReadOnceBytes(bytes, nullptr);
        reply = nam.sendCustomRequest(request, method, device);
        device->setParent(reply);
    } else {
        reply = nam.sendCustomRequest(request, method, bytes);
    }
    if (progress) {
        QObject::connect(
            reply, &QNetworkReply::uploadProgress, reply, [progress](qint64 sent, qint64 total) {
                if (total > 0)
                    progress(sent, total);
            });
    }
    // A connection lost after the request has left may have delivered it: a
    // submission then cannot be called unsent.
    // Without a body nothing reports the request as written; see hopOf.
    if (noBody) {
        reply->setProperty(kNoBody, true);
    } else {
        QObject::connect(
            reply, &QNetworkReply::uploadProgress, reply, [reply](qint64 sent, qint64 total) {
                if (total > 0 && sent >= total)
                    reply->setProperty(kBodySent, true);
            });
    }
    // A file is kept on disk while it arrives; any other answer is data read
    // in memory, to a limit that fits its kind.
    if (bytesReply)
        BoundedReplyBody::attach(
            reply, ReplyLimits::kDownloadBytes, BoundedReplyBody::Keep::onDisk);
    else
        BoundedReplyBody::attach(reply, ReplyLimits::kDataBytes);
    if (g_transferTimeoutMs > 0)
        guardAgainstStall(reply, g_transferTimeoutMs);
    return ReplyPtr(reply);
}

// What one request brought back.
struct Hop
{
    QUrl url;
    QVariant status; // invalid when no answer came
    QByteArray reason;
    QList<std::pair<QByteArray, QByteArray>> headers;
    DownloadedBody body;   // a download's may be on disk; any other answer's is in memory
    bool download = false; // kept as a file to save, not read as data
    QUrl redirectTarget;   // as Qt resolved it, when it did
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;
    bool stalled = false;   // ended by the stall guard
    bool left = false;      // aborted because its page left or its session ended
    bool bodySent = false;  // the whole request body had left
    qint64 limit = 0;       // the most bytes the body may hold
    bool overLimit = false; // ended because the body went past its limit
    QString keepError;      // why a body kept on disk could not be read back
    qint64 received = 0;    // bytes of the body that came

    QByteArray header(const QByteArray &name) const
    {
        for (const auto &[field, value] : headers) {
            if (field.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
};

Hop hopOf(QNetworkReply &reply)
{
    Hop hop;
    hop.url = reply.url();
    hop.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    hop.reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    for (const auto &[name, value] : reply.rawHeaderPairs())
        hop.headers.append({name, value});
    // The body was read as it arrived; what is left comes with it.
    if (BoundedReplyBody *body = BoundedReplyBody::of(&reply)) {
        hop.body = body->takeBody();
        hop.download = body->keepsOnDisk();
        hop.limit = body->limit();
        hop.overLimit = body->overLimit();
        hop.keepError = body->keepError();
        hop.received = body->received();
    }
    hop.redirectTarget = reply.attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    hop.left = ReadScope::wasLeft(&reply);
    hop.error = reply.error();
    hop.errorString = reply.errorString();
    if (const BoundedReplyBody *body = BoundedReplyBody::of(&reply);
        body && body->endedFor() != QNetworkReply::NoError) {
        hop.error = body->endedFor();
        hop.errorString = body->endedForText();
    }
    // Qt asks to send a request again only after it went out and its
    // connection closed unanswered; a request without a body is written as
    // soon as its connection is up, so a connection the server closed had it.
    hop.bodySent =
        reply.property(kBodySent).toBool() || hop.error == QNetworkReply::ContentReSendError ||
        (reply.property(kNoBody).toBool() && hop.error == QNetworkReply::RemoteHostClosedError);
    if (hop.error == QNetworkReply::OperationCanceledError && reply.property(kTimedOut).toBool() &&
        !hop.overLimit) {
        hop.error = QNetworkReply::TimeoutError;
        hop.stalled = true;
    }
    return hop;
}

int statusOf(const Hop &hop)
{
    return hop.status.toInt();
}

std::optional<QUrl> redirectTarget(const Hop &hop)
{
    const int status = statusOf(hop);
    if (status < 300 || status > 399 || status == 304)
        return std::nullopt;
    QUrl target = hop.redirectTarget;
    if (target.isEmpty())
        target = QUrl::fromEncoded(hop.header("Location"));
    if (target.isEmpty())
        return std::nullopt;
    return hop.url.resolved(target);
}

HeaderList withoutCredentials(HeaderList headers)
{
    headers.removeIf([](const auto &header) {
        return sameName(header.first, kAuthorization) || ApiClient::isServiceHeader(header.first);
    });
    return headers;
}

// Errors of the connection itself, as opposed to an HTTP status Qt maps to an error.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return (error >= 1 && error <= 199) || (error >= 301 && error <= 399);
}

// The kinds of failure without an answer, written first in the failure's text.
const QString kTimeout = QStringLiteral("connection timeout");
const QString kProxyTimeout = QStringLiteral("proxy timeout");
const QString &kTlsFailed = ApiReply::kTlsFailed;
const QString kKinds[] = {kTimeout,
                          kProxyTimeout,
                          kTlsFailed,
                          QStringLiteral("request cancelled"),
                          QStringLiteral("connection refused"),
                          QStringLiteral("connection closed"),
                          QStringLiteral("host not found"),
                          QStringLiteral("network error")};

// Why a read was stopped before its answer: the page it was for is gone.
const QString kPageLeft = QStringLiteral("its page was left");

QString transportKind(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::TimeoutError:
        return kTimeout;
    case QNetworkReply::ProxyTimeoutError:
        return kProxyTimeout;
    case QNetworkReply::OperationCanceledError:
        return kKinds[3];
    case QNetworkReply::ConnectionRefusedError:
        return kKinds[4];
    case QNetworkReply::RemoteHostClosedError:
    // The connection closed before any reply, and the request's body cannot be
    // sent again (see ApiClient).
    case QNetworkReply::ContentReSendError:
        return kKinds[5];
    case QNetworkReply::HostNotFoundError:
        return kKinds[6];
    case QNetworkReply::SslHandshakeFailedError:
        return kTlsFailed;
    default:
        return kKinds[7];
    }
}

// Qt's message may quote the URL, query and all: show it masked.
QString safeQtMessage(const Hop &hop)
{
    QString message = hop.errorString;
    // The whole URL can only be written encoded, pretty or for display
    // (a fully decoded whole URL is refused by QUrl).
    const QUrl &address = hop.url;
    for (const QString &url : {address.toString(QUrl::FullyEncoded),
                               address.toString(QUrl::PrettyDecoded),
                               address.toDisplayString()}) {
        message.replace(url, ApiRequestLogger::maskUrl(url));
    }
    return message;
}

ApiReply toApiReply(const Hop &hop)
{
    ApiReply out;
    const QVariant &status = hop.status;
    const bool answered = status.isValid() && !(isTransportError(hop.error) &&
                                                status.toInt() >= 200 && status.toInt() <= 299);
    // Nobody waits for it any more: said so in the log, not as a fault.
    if (hop.left && hop.error == QNetworkReply::OperationCanceledError) {
        out.errorText = kKinds[3] + QStringLiteral(": ") + kPageLeft;
        return out;
    }
    // A stall is a time-out to the user: the connection-error popup, status 408.
    if (hop.stalled) {
        out.errorText =
            QStringLiteral("connection timeout: transfer stalled, no progress for %1 ms")
                .arg(ApiTransferTimeout::get());
        out.bodySent = hop.bodySent;
        return out;
    }
    // Past its limit the answer is unreadable, whatever else went on.
    if (hop.overLimit) {
        out.errorText =
            ApiReply::kTooLarge +
            QStringLiteral(": more than %1 bytes, the request was aborted").arg(hop.limit);
        return out;
    }
    if (!hop.keepError.isEmpty()) {
        out.errorText = QStringLiteral("download not kept: ") + hop.keepError;
        return out;
    }
    if (!answered) {
        const QString kind = transportKind(hop.error);
        // The status came and then the connection ended: an answer cut short,
        // not a server that could not be reached.
        const bool cut = status.isValid() && kind != kTimeout && kind != kProxyTimeout;
        out.errorText = kind + QStringLiteral(": ") +
                        (cut ? ApiReply::kCutShort + QStringLiteral(", ") : QString()) +
                        safeQtMessage(hop);
        out.bodySent = hop.bodySent;
        return out;
    }
    // A body shorter than announced was cut on the way, even when Qt saw the
    // connection end cleanly.
    const qint64 announced = hop.header("Content-Encoding").isEmpty()
                                 ? hop.header("Content-Length").trimmed().toLongLong()
                                 : 0;
    const bool success = status.toInt() >= 200 && status.toInt() <= 299;
    // A success whose body Qt could not take (a compressed body that
    // decompresses past Qt's safety limit, a bad encoding) has no body to read.
    if (success && hop.error != QNetworkReply::NoError) {
        out.errorText = ApiReply::kUnreadable + QStringLiteral(": ") + safeQtMessage(hop);
        return out;
    }
    if (success && announced > hop.received) {
        out.errorText = kKinds[5] + QStringLiteral(": ") + ApiReply::kCutShort +
                        QStringLiteral(", the answer ended after %1 of %2 bytes")
                            .arg(hop.received)
                            .arg(announced);
        out.bodySent = hop.bodySent;
        return out;
    }
    HttpResponse response;
    response.statusCode = status.toInt();
    for (const auto &[name, value] : hop.headers)
        response.headers[QString::fromLatin1(name).toLower()].append(QString::fromUtf8(value));
    out.ok = response.statusCode >= 200 && response.statusCode <= 299;
    // A file to save stays where it was kept; a failure's body is data to
    // read (the server's reason) unless it came as large as a file.
    if (hop.download) {
        response.download = hop.body;
        response.download.markReceived(QString::fromLatin1(hop.header("Content-Type")));
    }
    if (!hop.download || (!out.ok && !hop.body.isInFile()))
        response.body = hop.body.readAll();
    if (!out.ok) {
        out.errorText = QStringLiteral("bad response: HTTP %1 %2")
                            .arg(response.statusCode)
                            .arg(QString::fromUtf8(hop.reason))
                            .trimmed();
    }
    out.response = std::move(response);
    return out;
}

} // namespace

ApiClient::ApiClient(QString baseUrl, QString logName, ServiceHeaders serviceHeaders)
    : m_nam(std::make_unique<QNetworkAccessManager>())
    , m_baseUrl(std::move(baseUrl))
    , m_defaultHeaders(initialHeaders())
    , m_serviceHeaders(serviceHeaders)
    , m_logger(std::move(logName))
{
    m_nam->setCookieJar(new NoCookieJar(m_nam.get()));
    registry().append(this);
}

void ApiClient::closeIdleConnections()
{
    m_nam->clearConnectionCache();
}

ApiClient::~ApiClient()
{
    registry().removeOne(this);
}

void ApiTransferTimeout::set(int ms)
{
    g_transferTimeoutMs = ms;
}

int ApiTransferTimeout::get()
{
    return g_transferTimeoutMs;
}

void ApiClient::resetAllDefaultHeaders()
{
    for (ApiClient *client : registry())
        client->m_defaultHeaders = initialHeaders();
}

NoAnswerReason noAnswerReasonOf(const ApiReply &reply)
{
    if (reply.ok || reply.hasResponse())
        return NoAnswerReason::none;
    for (const QString &kind : kKinds) {
        if (!reply.errorText.startsWith(kind + QLatin1Char(':')))
            continue;
        if (kind == kTimeout || kind == kProxyTimeout)
            return NoAnswerReason::timedOut;
        return kind == kTlsFailed ? NoAnswerReason::certificate : NoAnswerReason::connection;
    }
    return NoAnswerReason::none;
}

QString ApiClient::joinUrl(const QString &baseUrl, const QString &path)
{
    // A relative path joins the base as one with a leading slash would.
    const bool needsSlash = !baseUrl.endsWith(QLatin1Char('/')) && !path.isEmpty() &&
                            !path.startsWith(QLatin1Char('/')) &&
                            !path.startsWith(QLatin1Char('?'));
    const QString joined = baseUrl + (needsSlash ? QStringLiteral("/") : QString()) + path;
    const qsizetype scheme = joined.indexOf(QLatin1String("://"));
    const qsizetype start = scheme < 0 ? 0 : scheme + 3;
    qsizetype end = joined.indexOf(QLatin1Char('?'), start);
    if (end < 0)
        end = joined.indexOf(QLatin1Char('#'), start);
    if (end < 0)
        end = joined.size();
    static const QRegularExpression slashes(QStringLiteral("/{2,}"));
    return joined.left(start) +
           joined.mid(start, end - start).replace(slashes, QStringLiteral("/")) + joined.mid(end);
}

QString ApiClient::appendQuery(const QString &url, const QueryList &query)
{
    if (query.isEmpty())
        return url;
    QStringList pairs;
    for (const auto &[name, value] : query)
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' +
                                     QUrl::toPercentEncoding(value));
    return url + (url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) +
           pairs.join(QLatin1Char('&'));
}

HeaderList ApiClient::mergeHeaders(HeaderList defaults, const HeaderList &own)
{
    for (const auto &header : own) {
        auto it = std::find_if(defaults.begin(), defaults.end(), [&](const auto &h) {
            return sameName(h.first, header.first);
        });
        if (it != defaults.end())
            it->second = header.second;
        else
            defaults.append(header);
    }
    return defaults;
}

bool ApiClient::isServiceHeader(const QString &name)
{
    return sameName(name, QStringLiteral("tc-x-signature")) ||
           sameName(name, QStringLiteral("tc-x-token")) || sameName(name, QStringLiteral("app-id"));
}

bool ApiClient::isSameOrigin(const QUrl &a, const QUrl &b)
{
    const auto defaultPort = [](const QUrl &u) {
        return u.port(u.scheme() == QLatin1String("https") ? 443 : 80);
    };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && defaultPort(a) == defaultPort(b);
}

QCoro::Task<HeaderList> ApiClient::storedBearer()
{
    AppLocalStorage *store = co_await AppLocalStorage::instance();
    if (store) {
        if (const std::optional<QString> token = store->getAccessToken())
            co_return bearer(*token);
    }
    co_return HeaderList{};
}

HeaderList ApiClient::bearer(const QString &token)
{
    return {{kAuthorization, QStringLiteral("Bearer ") + token}};
}

QCoro::Task<ApiReply> ApiClient::sendWithStoredBearer(ApiCall call)
{
    const HeaderList bearerHeader = co_await storedBearer();
    call.headers = bearerHeader + call.headers;
    co_return co_await send(std::move(call));
}

QCoro::Task<ApiReply> ApiClient::getWithStoredBearer(QString path,
                                                     HeaderList headers,
                                                     QueryList queryParameters,
                                                     bool bytesReply)
{
    ApiCall call{"GET", std::move(path), std::move(queryParameters), {}, std::move(headers)};
    call.bytesReply = bytesReply;
    co_return co_await sendWithStoredBearer(std::move(call));
}

QCoro::Task<> ApiClient::onFailure(QString, ApiReply)
{
    co_return;
}

QCoro::Task<ApiReply> ApiClient::send(ApiCall call)
{
    if (m_serviceHeaders == ServiceHeaders::CarriedOver) {
        HeaderList service;
        for (const auto &header : call.headers) {
            if (isServiceHeader(header.first))
                service.append(header);
        }
        m_defaultHeaders = mergeHeaders(m_defaultHeaders, service);
    }
    HeaderList headers = mergeHeaders(m_defaultHeaders, call.headers);
    // The content type follows this request's body; Qt adds the form's boundary.
    if (std::holds_alternative<QJsonObject>(call.body) ||
        std::holds_alternative<OrderedJsonObject>(call.body))
        headers = mergeHeaders(headers, {{kContentType, kJson}});
    else if (std::holds_alternative<MultipartForm>(call.body))
        headers = mergeHeaders(headers, {{kContentType, QStringLiteral("multipart/form-data")}});

    const QString url = appendQuery(joinUrl(m_baseUrl, call.path), call.queryParameters);
    m_logger.logRequest(call.method, url, headers, call.body);

    QUrl target(url);
    QByteArray method = call.method;
    RequestBody body = call.body;
    const int maxRedirects = QNetworkRequest().maximumRedirectsAllowed();
    ApiReply result;
    // A read belongs to the page it was sent for and ends with it; a
    // submission is answered whatever happens to its page.
    const bool pageRead = call.onlyReads || call.method == "GET" || call.method == "HEAD";
    for (int hop = 0;; ++hop) {
        QString error;
        if (pageRead && ReadScope::currentHasLeft()) {
            result.errorText = kKinds[3] + QStringLiteral(": ") + kPageLeft;
            break;
        }
        if (call.stop && call.stop->isStopped()) {
            result.errorText = kKinds[3] + QStringLiteral(": stopped before it was sent");
            break;
        }
        const bool sentOnce = !mayResend(method, call.onlyReads, target.path());
        ReplyPtr reply = issue(*m_nam,
                               method,
                               target,
                               headers,
                               body,
                               sentOnce,
                               call.onSendProgress,
                               call.bytesReply,
                               &error);
        if (!reply) {
            result.errorText = error;
            break;
        }
        if (pageRead)
            ReadScope::adopt(reply.get());
        if (call.stop) {
            call.stop->setAbort([stopped = QPointer<QNetworkReply>(reply.get())] {
                if (stopped)
                    stopped->abort();
            });
        }
        co_await qCoro(reply.get()).waitForFinished();
        if (call.stop)
            call.stop->setAbort({});
        const Hop answer = hopOf(*reply);

        std::optional<QUrl> next;
        if (hop < maxRedirects)
            next = redirectTarget(answer);
        const bool downgrade = next && target.scheme() == QLatin1String("https") &&
                               next->scheme() != QLatin1String("https");
        if (!next || downgrade) {
            result = toApiReply(answer);
            if (downgrade) {
                // Following it would send the request's headers and body in clear.
                result.ok = false;
                result.errorText =
                    QStringLiteral("redirect refused: from https to %1").arg(next->scheme());
            }
            break;
        }
        const bool otherOrigin = !isSameOrigin(target, *next);
        if (otherOrigin)
            headers = withoutCredentials(headers);
        const int status = statusOf(answer);
        if (status != 307 && status != 308 && method != "HEAD") {
            method = "GET";
            body = std::monostate{};
        }
        m_logger.logRedirect(
            target.toString(QUrl::FullyEncoded), next->toString(QUrl::FullyEncoded), otherOrigin);
        target = *next;
    }

    // A file that arrived without a byte has nothing to save.
    const int status = result.statusCode();
    if (call.bytesReply && result.ok && (status == 200 || status == 201) &&
        result.download().isEmpty()) {
        result.ok = false;
        result.response.reset();
        result.errorText = ApiReply::kEmptyDownload + QStringLiteral(": the answer held no bytes");
    }
    // A large answer is read as JSON away from the UI thread, once, for every
    // reader of the reply.
    if (!call.bytesReply && result.response && result.response->body.size() > kParseAwayBytes)
        result.response->parsed = co_await parseAway(result.response->body);
    m_logger.logReply(call.method, url, result, call.bytesReply);
    if (!result.ok)
        co_await onFailure(call.path, result);
    co_return result;
}

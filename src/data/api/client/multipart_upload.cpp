/*
 * Sends one multipart/form-data request over its own socket and reads the HTTP answer, without
 * loading whole files into memory. start() lays the form out as byte and file segments, sums them
 * for the Content-Length, builds the head and connects. The socket's signals then drive the rest:
 * pump() fills the socket's buffer, and each bytesWritten reports progress and pumps again.
 * Arriving bytes gather in m_in, which parseResponse() consumes stage by stage, even while the
 * body is still going out. Once connecting has begun, success and failure both end in finish(),
 * which emits finished() a single time.
 */
#include "multipart_upload.h"

#include <QFile>
#include <QLocale>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QRandomGenerator>
#include <QTcpSocket>
#ifndef QT_NO_SSL
#include <QSslSocket>
#endif

#include <algorithm>

namespace {

// A file is read in blocks of this size, and the socket's own buffer is
// refilled while it holds less than the high-water mark: the memory an upload
// holds stays near that mark whatever the file's size.
constexpr qint64 kReadBlock = 512 * 1024;
constexpr qint64 kHighWater = 2 * 1024 * 1024;
// A reply head longer than this is not HTTP.
constexpr qsizetype kMaxHead = 64 * 1024;

bool isTls(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A quoted value of a multipart Content-Disposition, escaped as browsers do.
QByteArray dispositionValue(QString value)
{
    // A bare quote would end the value early, and a line break would start a new header line in
    // the part: a"b becomes "a%22b".
    value.replace(QLatin1Char('"'), QLatin1String("%22"));
    value.replace(QLatin1Char('\r'), QLatin1String("%0D"));
    value.replace(QLatin1Char('\n'), QLatin1String("%0A"));
    return '"' + value.toUtf8() + '"';
}

QByteArray newBoundary()
{
    // 24 random bytes fill six 32-bit words and give 32 base64 characters without padding.
    QByteArray random(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()),
                                          random.size() / sizeof(quint32));
    return "boundary_.oOo._" + random.toBase64();
}

// The request target: path and query, encoded, never empty.
QByteArray requestTarget(QUrl url)
{
    // Given /a/../b?x=1#f this yields /b?x=1; a URL with only a query x=1 yields /?x=1.
    QUrl::FormattingOptions format(QUrl::RemoveScheme | QUrl::RemoveAuthority |
                                   QUrl::RemoveFragment | QUrl::FullyEncoded);
    if (url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    else
        format |= QUrl::NormalizePathSegments;
    return url.toEncoded(format);
}

QByteArray hostField(const QUrl &url)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // QUrl gives an IPv6 host without its brackets, and its colons would then read as a port: ::1
    // becomes [::1].
    if (host.contains(':'))
        host = '[' + host + ']';
    const int port = url.port();
    // A port is named only when it differs from the scheme's default: https on 443 adds nothing,
    // https on 8443 adds ":8443".
    if (port != -1 && port != (isTls(url) ? 443 : 80))
        host += ':' + QByteArray::number(port);
    return host;
}

// The languages a Qt request asks for when its caller names none.
QByteArray acceptLanguage()
{
    QString locale = QLocale::system().name();
    if (locale == QLatin1String("C"))
        return "en-US,*";
    // The system's id_ID becomes "id-ID,en,*"; en_GB becomes "en-GB,*", since English is already
    // asked for.
    locale.replace(QLatin1Char('_'), QLatin1Char('-'));
    return locale.startsWith(QLatin1String("en-")) ? locale.toLatin1() + ",*"
                                                   : locale.toLatin1() + ",en,*";
}

// Puts socket errors in the terms of QNetworkReply, which m_result uses. The three TLS errors
// become one, and a kind not listed becomes UnknownNetworkError; the socket's own text is passed
// on separately.
QNetworkReply::NetworkError replyError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return QNetworkReply::SslHandshakeFailedError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

} // namespace

bool MultipartUpload::canSend(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
#ifdef QT_NO_SSL
    if (scheme == QLatin1String("https"))
        return false;
#else
    if (scheme == QLatin1String("https") && !QSslSocket::supportsSsl())
        return false;
#endif
    // The first proxy in the list is the preferred one. The socket here connects directly, so a
    // URL that should go through a proxy is turned down.
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
    return proxies.isEmpty() || proxies.first().type() == QNetworkProxy::NoProxy;
}

MultipartUpload::MultipartUpload(QObject *parent)
    : QObject(parent)
{}

MultipartUpload::~MultipartUpload()
{
    // Disconnected first, because abort() can emit disconnected at once and the slots must not run
    // on an object being destroyed. finished() is not emitted here.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

// False means a file could not be opened: error, which must not be null, is set, no connection was
// tried and finished() will not come. True means only that connecting has begun; the outcome comes
// with finished(). One object serves one upload, as the segments and m_bodySize are added to, not
// reset.
bool MultipartUpload::start(const QByteArray &method,
                            const QUrl &url,
                            const HeaderList &headers,
                            const MultipartForm &form,
                            SendProgress onProgress,
                            QString *error)
{
    m_onProgress = std::move(onProgress);
    // An answer to HEAD has no body even when it announces a length, so parseResponse() must know
    // not to wait for one.
    m_headOnly = method == "HEAD";

    // The body as Qt's multipart writer lays it out.
    const QByteArray boundary = newBoundary();
    // Joins bytes to the previous segment unless that one is a file. A text part, a file and
    // another text part thus make three segments: bytes, file, bytes.
    const auto addBytes = [this](const QByteArray &bytes) {
        if (!m_segments.empty() && !m_segments.back().file) {
            m_segments.back().bytes += bytes;
            m_segments.back().size += bytes.size();
            return;
        }
        Segment segment;
        segment.bytes = bytes;
        segment.size = bytes.size();
        m_segments.push_back(std::move(segment));
    };
    for (const MultipartPart &part : form.parts) {
        QByteArray partHead = "--" + boundary + "\r\n";
        QByteArray disposition = "form-data; name=" + dispositionValue(part.name);
        if (part.isFile()) {
            auto file = std::make_unique<QFile>(part.filePath);
            // All files are opened before connecting, so an unreadable one is reported without a
            // request half sent.
            if (!file->open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("cannot open the file to upload: %1").arg(part.fileName);
                return false;
            }
            disposition += "; filename=" + dispositionValue(part.fileName);
            const QByteArray type = part.contentType.isEmpty()
                                        ? QByteArray("application/octet-stream")
                                        : part.contentType.toUtf8();
            partHead += "Content-Type: " + type + "\r\n";
            partHead += "Content-Disposition: " + disposition + "\r\n\r\n";
            addBytes(partHead);
            Segment segment;
            // The size is fixed here because it goes into the Content-Length. pump() reads exactly
            // this much: bytes appended to the file later are not sent, and a file that shrinks
            // fails the upload.
            segment.size = file->size();
            segment.file = std::move(file);
            m_segments.push_back(std::move(segment));
            addBytes("\r\n");
        } else {
            partHead += "Content-Disposition: " + disposition + "\r\n\r\n";
            addBytes(partHead + part.value.toUtf8() + "\r\n");
        }
    }
    addBytes("--" + boundary + "--\r\n");
    // Summed only after the closing delimiter is in, since the total must match what is sent to
    // the byte.
    for (const Segment &segment : m_segments)
        m_bodySize += segment.size;

    // The head: the caller's fields, then those Qt adds when a caller has not.
    m_head = method + ' ' + requestTarget(url) + " HTTP/1.1\r\n";
    m_head += "Host: " + hostField(url) + "\r\n";
    bool userAgent = false;
    bool language = false;
    for (const auto &[name, value] : headers) {
        const QByteArray field = name.toUtf8();
        // The body's own type and length, and this connection's handling, are ours.
        if (sameName(field, "Content-Type") || sameName(field, "Content-Length") ||
            sameName(field, "Host") || sameName(field, "Connection") ||
            sameName(field, "Transfer-Encoding"))
            continue;
        // Remembered so that the defaults below do not add a second field of the same name.
        userAgent = userAgent || sameName(field, "User-Agent");
        language = language || sameName(field, "Accept-Language");
        m_head += field + ": " + value.toUtf8() + "\r\n";
    }
    // The boundary is quoted because base64 may contain a slash, which an unquoted parameter value
    // may not.
    m_head += "Content-Type: multipart/form-data; boundary=\"" + boundary + "\"\r\n";
    m_head += "Content-Length: " + QByteArray::number(m_bodySize) + "\r\n";
    if (!language)
        m_head += "Accept-Language: " + acceptLanguage() + "\r\n";
    if (!userAgent)
        m_head += "User-Agent: Mozilla/5.0\r\n";
    // With the connection closed after the answer, a body that comes without a length can be ended
    // by the close.
    m_head += "Connection: close\r\n\r\n";

    const bool tls = isTls(url);
    const QString host = url.host();
    const quint16 port = quint16(url.port(tls ? 443 : 80));
#ifndef QT_NO_SSL
    if (tls) {
        auto *socket = new QSslSocket;
        m_socket.reset(socket);
        // The head waits for encrypted, not connected, which comes before the TLS handshake is
        // done.
        connect(socket, &QSslSocket::encrypted, this, &MultipartUpload::onConnected);
    } else
#endif
    {
        m_socket = std::make_unique<QTcpSocket>();
        connect(m_socket.get(), &QAbstractSocket::connected, this, &MultipartUpload::onConnected);
    }
    // Without this the socket would take up the application's default proxy.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    connect(m_socket.get(), &QIODevice::bytesWritten, this, &MultipartUpload::onBytesWritten);
    connect(m_socket.get(), &QIODevice::readyRead, this, &MultipartUpload::onReadyRead);
    connect(m_socket.get(), &QAbstractSocket::disconnected, this, &MultipartUpload::onDisconnected);
    connect(m_socket.get(), &QAbstractSocket::errorOccurred, this, &MultipartUpload::onSocketError);
#ifndef QT_NO_SSL
    if (tls) {
        // The cast holds because the tls branch above made a QSslSocket. No slot takes sslErrors,
        // so a certificate problem ends the handshake and reaches onSocketError().
        static_cast<QSslSocket *>(m_socket.get())->connectToHostEncrypted(host, port);
        return true;
    }
#endif
    m_socket->connectToHost(host, port);
    return true;
}

void MultipartUpload::onConnected()
{
    if (m_finished)
        return;
    // The head must go first and whole: onBytesWritten() subtracts its size to tell how much of
    // the body has gone.
    m_socket->write(m_head);
    pump();
}

// Tops the socket's buffer up to the high-water mark from the body.
void MultipartUpload::pump()
{
    // With a large file the loop queues four blocks of 512 KiB, finds the 2 MiB mark reached and
    // stops; onBytesWritten() calls again as the buffer drains. A file block can pass the mark by
    // less than its own size.
    while (!m_finished && !m_bodyDone && m_socket->bytesToWrite() < kHighWater) {
        if (m_segment >= m_segments.size()) {
            m_bodyDone = true;
            break;
        }
        Segment &segment = m_segments[m_segment];
        QByteArray block;
        if (!segment.file) {
            block = segment.bytes;
        } else {
            // A file of 1200000 bytes goes in blocks of 524288, 524288 and 151424. An empty file
            // wants 0 bytes, reads nothing and moves straight on to the next segment.
            const qint64 wanted = qMin(kReadBlock, segment.size - m_segmentOffset);
            block.resize(wanted);
            const qint64 got = wanted > 0 ? segment.file->read(block.data(), wanted) : 0;
            if (got < wanted) {
                // The length was announced: a shorter file cannot be sent.
                fail(QNetworkReply::UnknownContentError,
                     QStringLiteral("the file to upload changed while it was sent"));
                // Must leave at once: fail() has cleared m_segments, so the segment reference is
                // no longer valid.
                return;
            }
        }
        m_segmentOffset += block.size();
        if (m_segmentOffset >= segment.size) {
            // The file is closed as soon as its last block is queued, not when the upload ends.
            segment.file.reset();
            segment.bytes.clear();
            ++m_segment;
            m_segmentOffset = 0;
        }
        m_bodyQueued += block.size();
        if (!block.isEmpty())
            m_socket->write(block);
    }
}

void MultipartUpload::onBytesWritten(qint64 written)
{
    if (m_finished)
        return;
    m_written += written;
    // While the head is going out the difference is negative and counts as 0: with a 300-byte
    // head, 200 bytes written give 0 and 800 give 500.
    const qint64 sent = qBound<qint64>(0, m_written - m_head.size(), m_bodySize);
    if (m_onProgress && m_bodySize > 0 && sent != m_reportedSent) {
        m_reportedSent = sent;
        m_onProgress(sent, m_bodySize);
    }
    // The progress callback may have ended this upload.
    if (!m_finished)
        pump();
}

void MultipartUpload::onReadyRead()
{
    if (m_finished)
        return;
    // m_in keeps what is not yet parsed, so an answer may arrive split at any byte. A complete
    // answer ends the upload even if part of the body is unsent.
    m_in += m_socket->readAll();
    parseResponse();
}

void MultipartUpload::onDisconnected()
{
    if (m_finished)
        return;
    // Takes the bytes that came just before the close, which may complete the answer.
    m_in += m_socket->readAll();
    if (!parseResponse())
        return;
    // A body without a length ends with the connection.
    if (m_stage == Stage::body && m_remaining < 0) {
        succeed();
        return;
    }
    // The connection went before the head was complete, before the announced length was reached or
    // before the last chunk.
    fail(QNetworkReply::RemoteHostClosedError, QStringLiteral("Connection closed"));
}

void MultipartUpload::onSocketError()
{
    if (m_finished)
        return;
    const QAbstractSocket::SocketError error = m_socket->error();
    // An answer may have come before the connection went (a server that
    // refuses the upload answers and closes without reading the rest).
    m_in += m_socket->readAll();
    if (!parseResponse())
        return;
    // A close by the server is not yet a failure: it is also how a body without a length ends, so
    // onDisconnected() decides.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        onDisconnected();
        return;
    }
    fail(replyError(error), m_socket->errorString());
}

// Reads what has arrived; false once the upload has finished.
bool MultipartUpload::parseResponse()
{
    // Inside the switch, break goes round again with the next stage and the bytes left over,
    // return true waits for more bytes, and return false tells the caller that finish() has run.
    while (!m_finished) {
        switch (m_stage) {
        case Stage::head: {
            const qsizetype end = m_in.indexOf("\r\n\r\n");
            if (end < 0) {
                if (m_in.size() > kMaxHead)
                    fail(QNetworkReply::ProtocolFailure, QStringLiteral("reply head too long"));
                // An incomplete head waits for more bytes; after fail() m_finished is set and this
                // gives false.
                return !m_finished;
            }
            const QList<QByteArray> lines = m_in.left(end).split('\n');
            m_in.remove(0, end + 4);
            // Splitting at the line feed leaves the carriage return on each line; trimming takes
            // it off.
            const QByteArray statusLine = lines.first().trimmed();
            const qsizetype firstSpace = statusLine.indexOf(' ');
            bool numeric = false;
            // For "HTTP/1.1 200 OK" the first space is at 8, so the status is the three characters
            // from 9 and the reason starts at 13. A line without a space leaves numeric false and
            // is refused below.
            const int status =
                firstSpace < 0 ? 0 : statusLine.mid(firstSpace + 1, 3).toInt(&numeric);
            if (!statusLine.startsWith("HTTP/") || !numeric || status < 100) {
                fail(QNetworkReply::ProtocolFailure, QStringLiteral("invalid HTTP reply"));
                return false;
            }
            // An interim answer: the final one follows.
            if (status < 200)
                continue;
            m_result.status = status;
            m_result.reason = statusLine.mid(firstSpace + 5).trimmed();
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed();
                const QByteArray value = line.mid(colon + 1).trimmed();
                // A repeated field is joined to the first with a comma, but Set-Cookie with a
                // newline, since a cookie's expiry date contains a comma itself. Two
                // Content-Length fields of 12 become "12, 12", which is refused below as not a
                // number.
                auto it = std::find_if(m_result.headers.begin(),
                                       m_result.headers.end(),
                                       [&name](const auto &h) { return sameName(h.first, name); });
                if (it == m_result.headers.end())
                    m_result.headers.append({name, value});
                else
                    it->second += (sameName(name, "Set-Cookie") ? "\n" : ", ") + value;
            }
            QByteArray transferEncoding;
            QByteArray contentLength;
            for (const auto &[name, value] : std::as_const(m_result.headers)) {
                if (sameName(name, "Transfer-Encoding"))
                    transferEncoding = value.toLower();
                else if (sameName(name, "Content-Length"))
                    contentLength = value;
            }
            // The order matters: these answers have no body whatever their fields say, and chunked
            // wins over a Content-Length sent beside it.
            if (m_headOnly || status == 204 || status == 304) {
                m_stage = Stage::done;
            } else if (transferEncoding.contains("chunked")) {
                m_stage = Stage::chunkSize;
            } else if (!contentLength.isEmpty()) {
                bool valid = false;
                m_remaining = contentLength.toLongLong(&valid);
                if (!valid || m_remaining < 0) {
                    fail(QNetworkReply::ProtocolFailure, QStringLiteral("invalid Content-Length"));
                    return false;
                }
                m_stage = m_remaining == 0 ? Stage::done : Stage::body;
            } else {
                // Minus one marks a body of unknown length, which runs until the connection
                // closes.
                m_remaining = -1;
                m_stage = Stage::body;
            }
            break;
        }
        case Stage::body: {
            // Everything that arrives belongs to the body; returning true leaves it to
            // onDisconnected() to call succeed().
            if (m_remaining < 0) {
                m_result.body += m_in;
                m_in.clear();
                return true;
            }
            // With 10 bytes remaining and 4 arrived, 4 are taken and 6 awaited. Bytes past the
            // announced length stay in m_in and do not enter the body.
            const qsizetype take = qsizetype(qMin<qint64>(m_remaining, m_in.size()));
            m_result.body += m_in.left(take);
            m_in.remove(0, take);
            m_remaining -= take;
            if (m_remaining > 0)
                return true;
            m_stage = Stage::done;
            break;
        }
        case Stage::chunkSize: {
            const qsizetype end = m_in.indexOf("\r\n");
            if (end < 0)
                return true;
            // The size is hexadecimal and may carry an extension after a semicolon: "1a;x=y" means
            // 26 bytes.
            QByteArray sizeText = m_in.left(end);
            m_in.remove(0, end + 2);
            const qsizetype extension = sizeText.indexOf(';');
            if (extension >= 0)
                sizeText.truncate(extension);
            bool valid = false;
            m_remaining = sizeText.trimmed().toLongLong(&valid, 16);
            if (!valid || m_remaining < 0) {
                fail(QNetworkReply::ProtocolFailure, QStringLiteral("invalid chunk size"));
                return false;
            }
            // A chunk of size 0 is the last one and is followed by trailer lines instead of data.
            m_stage = m_remaining == 0 ? Stage::chunkTrailer : Stage::chunkData;
            break;
        }
        case Stage::chunkData: {
            // Waits until the whole chunk and the line end after it are in m_in, so chunk data
            // moves to the body in one piece.
            if (m_in.size() < m_remaining + 2)
                return true;
            m_result.body += m_in.left(qsizetype(m_remaining));
            m_in.remove(0, qsizetype(m_remaining) + 2);
            m_stage = Stage::chunkSize;
            break;
        }
        case Stage::chunkTrailer: {
            const qsizetype end = m_in.indexOf("\r\n");
            if (end < 0)
                return true;
            // Trailer fields are dropped line by line until an empty line ends the answer. After a
            // plain "0" chunk that empty line comes at once.
            m_in.remove(0, end + 2);
            if (end == 0)
                m_stage = Stage::done;
            break;
        }
        case Stage::done:
            succeed();
            return false;
        }
    }
    return false;
}

// Any complete answer counts as success, a 404 or 500 too: NoError only says that the exchange
// worked, and m_result.status tells the rest.
void MultipartUpload::succeed()
{
    m_result.error = QNetworkReply::NoError;
    m_result.errorString.clear();
    finish();
}

// Whatever had been parsed by then, such as the status, fields and part of the body, stays in
// m_result beside the error.
void MultipartUpload::fail(QNetworkReply::NetworkError error, const QString &message)
{
    m_result.error = error;
    m_result.errorString = message;
    finish();
}

void MultipartUpload::finish()
{
    if (m_finished)
        return;
    // Set before the rest, so that slots and loops still running further up the call stack see the
    // end and stop.
    m_finished = true;
    // Closes files not yet sent to their end.
    m_segments.clear();
    if (m_socket) {
        // Disconnected before abort(), whose disconnected signal would otherwise run
        // onDisconnected() from in here. The socket object itself is kept, since this may be
        // running inside one of its signals.
        m_socket->disconnect(this);
        m_socket->abort();
    }
    // Emitted last, when the result is complete and the connection is down.
    Q_EMIT finished();
}

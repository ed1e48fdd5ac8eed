#include "bounded_reply_body.h"

#include <QDir>
#include <QNetworkReply>
#include <QTemporaryFile>

#include <limits>

namespace {

const QString kObjectName = QStringLiteral("talvynBoundedReplyBody");

// What Qt may hold for the reply before we take it: the body's limit, to at
// most this much. Until the size reaches Qt's network thread (see the
// constructor) it can pass far more at once, so the limit is also checked
// against what waits before any of it is read.
//
// Qt stops reading the connection while it holds that much, and Qt 6.4's
// HTTP/1 reader, stopped so, can miss the server closing the connection: the
// reply then neither ends nor fails, and only the no-progress limit ends it,
// a minute later. (Asking Qt to read on at that point makes it take the cut
// body as whole, so nothing here does.) A buffer as large as a data reply's
// limit keeps the stop out of every answer that is read whole; for a file it
// only comes when the window falls megabytes behind the network.
constexpr qint64 kMaxReadBufferBytes = 8 * 1024 * 1024;
// Bytes taken from the reply in one read.
constexpr qint64 kChunkBytes = 64 * 1024;
// Bytes taken in one turn of the event loop: Qt may hold megabytes at once,
// and copying them all in one go would hold up the window.
constexpr qint64 kTurnBytes = 1024 * 1024;
// A download stays in memory up to this much; a larger one goes to a file.
constexpr qint64 kInMemoryDownloadBytes = 1024 * 1024;

// The announced length of a body that is sent as it is stored (with a content
// encoding, Qt hands over the decoded bytes, which the length does not count).
qint64 announcedLength(const QNetworkReply &reply)
{
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return -1;
    bool ok = false;
    const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    return ok ? length : -1;
}

} // namespace

BoundedReplyBody *BoundedReplyBody::attach(QNetworkReply *reply, qint64 limit, Keep keep)
{
    return new BoundedReplyBody(reply, limit, keep);
}

BoundedReplyBody *BoundedReplyBody::of(const QNetworkReply *reply)
{
    // Found by name: the class has no meta-object of its own for a cast to tell it apart.
    QObject *child =
        reply ? reply->findChild<QObject *>(kObjectName, Qt::FindDirectChildrenOnly) : nullptr;
    return static_cast<BoundedReplyBody *>(child);
}

BoundedReplyBody::BoundedReplyBody(QNetworkReply *reply, qint64 limit, Keep keep)
    : QObject(reply)
    , m_reply(reply)
    , m_limit(limit)
    , m_keep(keep)
{
    setObjectName(kObjectName);
    // Qt passes the read buffer's size on to its network thread as a signal
    // that only reaches a transfer already started there; a request with a
    // body starts one turn of the event loop later, and a size set before
    // that is lost, so that the thread reads all the server sends. The size
    // is therefore said again once the request has started, and once more
    // with the headers.
    reply->setReadBufferSize(readBufferBytes());
    QMetaObject::invokeMethod(
        this, [this] { m_reply->setReadBufferSize(readBufferBytes()); }, Qt::QueuedConnection);
    connect(reply, &QNetworkReply::readyRead, this, [this] { readAvailable(kTurnBytes); });
    // Qt reports a success's body it cannot take (a compressed body that
    // inflates past its safety ratio, a broken encoding) as an error, but
    // leaves the reply running, which would then wait for the no-progress
    // limit. Such a reply is ended here and keeps the error it was ended for.
    // (A status Qt maps to an error comes with its body and its end.)
    connect(reply, &QNetworkReply::errorOccurred, this, [this](QNetworkReply::NetworkError error) {
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (error != QNetworkReply::UnknownContentError || status < 200 || status > 299)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, error] {
                if (m_reply->isFinished())
                    return;
                m_endedFor = error;
                m_endedForText = m_reply->errorString();
                m_bytes = QByteArray();
                m_file.reset();
                m_reply->abort();
            },
            Qt::QueuedConnection);
    });
    // A body announced past the limit is refused before a byte of it is read.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        if (!m_overLimit && announcedLength(*m_reply) > m_limit) {
            m_overLimit = true;
            m_reply->abort();
            return;
        }
        m_reply->setReadBufferSize(readBufferBytes());
    });
}

BoundedReplyBody::~BoundedReplyBody() = default;

qint64 BoundedReplyBody::readBufferBytes() const
{
    return qMin(m_limit, kMaxReadBufferBytes);
}

void BoundedReplyBody::readAvailable(qint64 most)
{
    // Qt's HTTP thread does not always hold back at the read buffer's size: a
    // fast sender can leave far more waiting at once. Past the limit that is
    // let go unread.
    if (!m_overLimit && m_reply->isOpen() && m_received + m_reply->bytesAvailable() > m_limit) {
        m_overLimit = true;
        fail();
        return;
    }
    qint64 taken = 0;
    while (!m_overLimit && m_keepError.isEmpty() && m_reply->isOpen() &&
           m_reply->bytesAvailable() > 0) {
        if (taken >= most) {
            // The rest on the next turn, unless a turn is already asked for.
            if (!m_readPending) {
                m_readPending = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        m_readPending = false;
                        readAvailable(kTurnBytes);
                    },
                    Qt::QueuedConnection);
            }
            return;
        }
        const QByteArray chunk = m_reply->read(qMin(m_reply->bytesAvailable(), kChunkBytes));
        if (chunk.isEmpty())
            return;
        taken += chunk.size();
        m_received += chunk.size();
        if (m_received > m_limit) {
            m_overLimit = true;
            fail();
            return;
        }
        if (!keep(chunk)) {
            fail();
            return;
        }
    }
}

bool BoundedReplyBody::keep(const QByteArray &chunk)
{
    if (!m_file &&
        (m_keep == Keep::inMemory || m_bytes.size() + chunk.size() <= kInMemoryDownloadBytes)) {
        m_bytes.append(chunk);
        return true;
    }
    if (!m_file) {
        m_file = std::make_shared<QTemporaryFile>(QDir::tempPath() +
                                                  QStringLiteral("/talvyn-download-XXXXXX"));
        if (!m_file->open() || m_file->write(m_bytes) != m_bytes.size()) {
            m_keepError = m_file->errorString();
            return false;
        }
        m_bytes = QByteArray();
    }
    if (m_file->write(chunk) != chunk.size()) {
        m_keepError = m_file->errorString();
        return false;
    }
    return true;
}

// Lets go of what came at once (the reply may live on until the event loop
// deletes it) and ends the transfer.
void BoundedReplyBody::fail()
{
    m_bytes = QByteArray();
    m_file.reset();
    m_reply->abort();
}

DownloadedBody BoundedReplyBody::takeBody()
{
    readAvailable(std::numeric_limits<qint64>::max());
    if (m_overLimit || !m_keepError.isEmpty())
        return {};
    if (!m_file)
        return std::exchange(m_bytes, QByteArray());
    // Read back in slices by whoever saves it; it must all be on disk first.
    if (!m_file->flush())
        m_keepError = m_file->errorString();
    else if (m_file->size() != m_received)
        m_keepError = QStringLiteral("the kept file holds %1 of %2 bytes")
                          .arg(m_file->size())
                          .arg(m_received);
    std::shared_ptr<QTemporaryFile> file = std::exchange(m_file, nullptr);
    if (!m_keepError.isEmpty())
        return {};
    return DownloadedBody::inFile(std::move(file), m_received);
}

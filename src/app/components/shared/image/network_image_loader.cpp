#include "network_image_loader.h"

#include "data/api/client/bounded_reply_body.h"
#include "system/services/app_local_logger.h"
#include "utils/app_clock.h"
#include "utils/signal_or_destroyed.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QFuture>
#include <QImageReader>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>
#include <QPromise>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QThreadPool>

#include <memory>

namespace {

const AppLocalLogger &logger()
{
    static const AppLocalLogger log("talvyn.components.image");
    return log;
}

// The address without its query, which may carry a signature.
QString printable(const QUrl &url)
{
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

// Decoding draws an SVG's text, and Qt keeps font engines and an open font
// file per thread that drew text. The global pool's threads end after 30 s
// idle and new ones start for the next screen, each loading the fonts again,
// and what an ended thread loaded stays mapped: a day of screens kept a copy
// per thread. One thread that never ends loads them once.
QThreadPool &decodeThread()
{
    // Owned by the application, which waits for it when it goes.
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
        pool->setObjectName(QStringLiteral("image decode"));
    }
    return *pool;
}

QFuture<QImage> decodeOnWorker(QByteArray bytes)
{
    auto promise = std::make_shared<QPromise<QImage>>();
    QFuture<QImage> future = promise->future();
    promise->start();
    decodeThread().start([promise, bytes = std::move(bytes)] {
        promise->addResult(NetworkImageLoader::decode(bytes));
        promise->finish();
    });
    return future;
}

bool looksLikeSvg(const QByteArray &bytes)
{
    const QByteArray head = bytes.left(1024).trimmed().toLower();
    return head.startsWith('<') && head.contains("<svg");
}

} // namespace

NetworkImageLoader::NetworkImageLoader(const QString &cacheDirectory, QObject *parent)
    : QObject(parent)
    , m_cache(new QNetworkDiskCache(this))
{
    QString folder = cacheDirectory;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                 QStringLiteral("/images");
    m_cache->setCacheDirectory(folder);
}

QString NetworkImageLoader::cacheDirectory() const
{
    return m_cache->cacheDirectory();
}

bool NetworkImageLoader::isFetchable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

std::optional<QByteArray> NetworkImageLoader::cachedBytes(const QUrl &url)
{
    const QNetworkCacheMetaData meta = m_cache->metaData(url);
    if (!meta.isValid())
        return std::nullopt;
    if (meta.expirationDate().isValid() && meta.expirationDate() < AppClock::now().toUTC()) {
        m_cache->remove(url);
        return std::nullopt;
    }
    const std::unique_ptr<QIODevice> device(m_cache->data(url));
    if (!device)
        return std::nullopt;
    return device->readAll();
}

void NetworkImageLoader::keep(const QUrl &url,
                              const QByteArray &bytes,
                              const QByteArray &contentType)
{
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    const QDateTime now = AppClock::now().toUTC();
    meta.setLastModified(now);
    meta.setExpirationDate(now.addDays(staleAfterDays));
    if (!contentType.isEmpty())
        meta.setRawHeaders({{QByteArrayLiteral("Content-Type"), contentType}});
    QIODevice *device = m_cache->prepare(meta);
    if (!device)
        return;
    if (device->write(bytes) == bytes.size())
        m_cache->insert(device);
    else
        m_cache->remove(url);
}

QCoro::Task<QImage> NetworkImageLoader::load(QUrl url)
{
    Progress none;
    return loadWithProgress(std::move(url), std::move(none));
}

QCoro::Task<QImage> NetworkImageLoader::loadWithProgress(QUrl url, Progress onProgress)
{
    if (!isFetchable(url)) {
        // A file, resource or data address could read from this machine.
        logger().d(QStringLiteral("image address refused: %1").arg(printable(url)));
        co_return QImage();
    }
    QPointer<NetworkImageLoader> self(this);
    if (std::optional<QByteArray> kept = cachedBytes(url)) {
        QImage image = co_await decodeOnWorker(std::move(*kept));
        if (!image.isNull())
            co_return image;
        if (!self)
            co_return QImage();
        m_cache->remove(url);
    }

    // Servers seldom say how long a picture stays valid; the cache is kept here
    // by our own rule instead of by the answer's headers.
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(transferTimeoutMs);
    QPointer<QNetworkReply> reply = m_network.get(request);
    BoundedReplyBody *body = BoundedReplyBody::attach(reply.data(), ReplyLimits::kImageBytes);
    if (onProgress)
        connect(reply.data(), &QNetworkReply::downloadProgress, reply.data(), onProgress);
    const auto release = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    // The reply goes with the loader's network access: the wait ends then too.
    if (!reply->isFinished())
        co_await signalOrDestroyed(reply.data(), &QNetworkReply::finished);
    if (!reply)
        co_return QImage();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = body->take();
    if (body->overLimit()) {
        logger().d(QStringLiteral("image refused: more than %1 bytes: %2")
                       .arg(body->limit())
                       .arg(printable(url)));
        co_return QImage();
    }
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        logger().d(QStringLiteral("image request failed (%1, HTTP %2): %3")
                       .arg(int(reply->error()))
                       .arg(status)
                       .arg(printable(url)));
        co_return QImage();
    }
    const QByteArray contentType = reply->rawHeader(QByteArrayLiteral("Content-Type"));
    QImage image = co_await decodeOnWorker(bytes);
    if (image.isNull()) {
        logger().d(QStringLiteral("image bytes not readable: %1").arg(printable(url)));
        co_return image;
    }
    // Only pictures are kept; a failure is asked for again next time.
    if (self)
        keep(url, bytes, contentType);
    co_return image;
}

QImage NetworkImageLoader::decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    if (!looksLikeSvg(bytes)) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        return reader.read();
    }

    QSvgRenderer svg(bytes);
    if (!svg.isValid())
        return {};
    QSizeF size = svg.defaultSize();
    if (size.isEmpty())
        size = svg.viewBoxF().size();
    if (size.isEmpty())
        return {};
    size.scale(svgRasterSide, svgRasterSide, Qt::KeepAspectRatio);
    QImage drawn(size.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    return drawn;
}

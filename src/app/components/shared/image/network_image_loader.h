#pragma once

#include "style_kit/app/components/image/app_image_loader.h"

#include <QNetworkAccessManager>
#include <QObject>

#include <optional>

class QNetworkDiskCache;

/*
 * The app's one loader of network images (service logos, video thumbnails):
 * plain GETs through one network manager, the pictures kept in a disk cache
 * in the user's cache folder, so a picture seen once comes from disk for
 * staleAfterDays, across runs, whatever cache headers the server sends (most
 * send none). Bytes are decoded (raster formats or SVG) on a worker thread;
 * the network is asynchronous. Only http and https addresses are fetched.
 * Start-up installs one instance into the kit's AppImageLoader seam and keeps
 * it for the run.
 */
class NetworkImageLoader : public QObject, public AppImageLoader
{
    Q_OBJECT

public:
    // An empty folder means the "images" folder of the per-user cache location.
    explicit NetworkImageLoader(const QString &cacheDirectory = {}, QObject *parent = nullptr);

    // A null image when the address is refused, the request fails or the bytes
    // are no picture.
    QCoro::Task<QImage> load(QUrl url) override;
    QCoro::Task<QImage> loadWithProgress(QUrl url, Progress onProgress) override;

    QString cacheDirectory() const;
    QNetworkAccessManager *network() { return &m_network; }

    static bool isFetchable(const QUrl &url);
    // Raster bytes in any format Qt reads, else SVG drawn so that its longer
    // side has svgRasterSide pixels (logos stay sharp when scaled down).
    static QImage decode(const QByteArray &bytes);
    static constexpr int svgRasterSide = 512;
    static constexpr int transferTimeoutMs = 30000;
    static constexpr int staleAfterDays = 30;

private:
    std::optional<QByteArray> cachedBytes(const QUrl &url);
    void keep(const QUrl &url, const QByteArray &bytes, const QByteArray &contentType);

    QNetworkAccessManager m_network;
    QNetworkDiskCache *m_cache;
};

#pragma once

#include <QCoroTask>
#include <QImage>
#include <QUrl>

#include <functional>

/*
 * Where the kit's network images come from: the app installs one loader (with
 * its disk cache) at start-up; tests install a fake. A null image means the
 * image could not be had.
 */
class AppImageLoader
{
public:
    // Bytes received so far and the total, -1 while the total is unknown.
    using Progress = std::function<void(qint64 received, qint64 total)>;

    virtual ~AppImageLoader() = default;
    virtual QCoro::Task<QImage> load(QUrl url) = 0;
    // The same, telling the progress of a download as it goes; a loader that
    // cannot tell (or needs no download) tells nothing.
    virtual QCoro::Task<QImage> loadWithProgress(QUrl url, Progress onProgress)
    {
        Q_UNUSED(onProgress);
        return load(std::move(url));
    }

    // The installed loader, or nullptr. The caller keeps ownership.
    static AppImageLoader *installed();
    static void install(AppImageLoader *loader);
};

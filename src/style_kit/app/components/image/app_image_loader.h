#pragma once

#include <QCoroTask>
#include <QImage>
#include <QUrl>

/*
 * Where the kit's network images come from: the app installs one loader (with
 * its disk cache) at start-up; tests install a fake. A null image means the
 * image could not be had.
 */
class AppImageLoader
{
public:
    virtual ~AppImageLoader() = default;
    virtual QCoro::Task<QImage> load(QUrl url) = 0;

    // The installed loader, or nullptr. The caller keeps ownership.
    static AppImageLoader *installed();
    static void install(AppImageLoader *loader);
};

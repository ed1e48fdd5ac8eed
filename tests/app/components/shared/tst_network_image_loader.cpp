/*
 * Tests a picture loader end to end: real HTTP requests go to a small server inside the test
 * process, and the answers come back as images, cache files or view states. Each test run gets its
 * own server and empty cache directory, so the server's request counter tells whether a load used
 * the network or the disk. The server answers on its own threads while the loader and the views
 * run on the test's event loop. Tests that need a late answer use a path that waits for a release
 * or a fixed delay.
 */
#include "support/kit_metrics.h"
#include "support/settle.h"

#include "app/components/shared/image/network_image_loader.h"
#include "app/components/shared/image/network_image_view.h"
#include "utils/app_clock.h"

#include <httplib.h>

#include <QBuffer>
#include <QCoroTimer>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Encodes a one-colour picture as PNG in memory. The buffer writes straight into `bytes`, so no
// file is involved.
QByteArray pngBytes(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(0xFF1B658C));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture server on a free loopback port; counts the requests per path.
class PictureServer
{
public:
    // Returns only once the server is listening, so a test can send its first request at once. The
    // handlers capture `png` by value because they run on server threads after this constructor's
    // locals are gone.
    PictureServer()
    {
        const std::string png = pngBytes(40, 20).toStdString();
        m_server.Get("/logo.png", [this, png](const httplib::Request &, httplib::Response &res) {
            ++hits;
            res.set_content(png, "image/png");
        });
        m_server.Get("/logo.svg", [this](const httplib::Request &, httplib::Response &res) {
            ++hits;
            res.set_content(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="50">)"
                            R"(<rect width="200" height="50" fill="#1B658C"/></svg>)",
                            "image/svg+xml");
        });
        m_server.Get("/missing.png", [this](const httplib::Request &, httplib::Response &res) {
            ++hits;
            res.status = 404;
        });
        m_server.Get("/garbage.png", [this](const httplib::Request &, httplib::Response &res) {
            ++hits;
            res.set_content("not a picture at all", "image/png");
        });
        // Answers when the test releases it (or after half a minute, so that
        // a client that blocks fails instead of hanging).
        m_server.Get("/held.png", [this, png](const httplib::Request &, httplib::Response &res) {
            ++hits;
            std::unique_lock lock(m_heldMutex);
            // The predicate lets a request that comes after the release pass at once, and sends a
            // spurious wake-up back to waiting.
            m_heldRelease.wait_for(lock, std::chrono::seconds(30), [this] { return m_released; });
            res.set_content(png, "image/png");
        });
        m_server.Get("/slow.png", [this, png](const httplib::Request &, httplib::Response &res) {
            ++hits;
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            res.set_content(png, "image/png");
        });
        // Binding comes before the thread starts, so the port is already fixed when url() reads
        // it.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~PictureServer()
    {
        // The release must come before the stop: a handler still waiting for it would hold up the
        // join, for up to its 30 seconds.
        releaseHeld();
        m_server.stop();
        m_thread.join();
    }

    QUrl url(const char *path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path)));
    }

    void releaseHeld()
    {
        {
            // The flag changes under the mutex, so a handler cannot miss it between testing the
            // predicate and going to sleep. It is never set back: later requests for the held
            // picture are answered without waiting.
            std::lock_guard lock(m_heldMutex);
            m_released = true;
        }
        m_heldRelease.notify_all();
    }

    // Atomic because server threads raise it while the test reads it. Handlers count before they
    // answer, so a client that has its answer is already counted.
    std::atomic<int> hits{0};

private:
    std::mutex m_heldMutex;
    std::condition_variable m_heldRelease;
    bool m_released = false;
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
};

} // namespace

// Qt Test calls init() and cleanup() around every data row too, so each row starts with a count of
// 0 and nothing cached.
class TestNetworkImageLoader : public QObject
{
    Q_OBJECT

    std::unique_ptr<PictureServer> m_server;
    std::unique_ptr<QTemporaryDir> m_cacheDir;

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<PictureServer>();
        m_cacheDir = std::make_unique<QTemporaryDir>();
    }

    void cleanup()
    {
        // The replaced clock outlives a test function, and a failed check returns from it early,
        // so both the clock and the installed loader are put back here.
        AppClock::setSource(nullptr);
        AppImageLoader::install(nullptr);
        m_server.reset();
        m_cacheDir.reset();
    }

    void picturesAndFailures_data()
    {
        QTest::addColumn<QString>("path");
        // A size of 0 x 0 marks a load that must fail, since a null image has that size. The 200 x
        // 50 drawing is expected at 512 x 128: both sides times 2.56.
        QTest::addColumn<QSize>("size");
        QTest::newRow("raster") << "/logo.png" << QSize(40, 20);
        // SVG is drawn large enough to stay sharp when scaled down.
        QTest::newRow("svg") << "/logo.svg" << QSize(512, 128);
        QTest::newRow("not found") << "/missing.png" << QSize(0, 0);
        QTest::newRow("not a picture") << "/garbage.png" << QSize(0, 0);
    }

    void picturesAndFailures()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        NetworkImageLoader loader(m_cacheDir->path());
        const QImage image = QCoro::waitFor(loader.load(m_server->url(qPrintable(path))));
        QCOMPARE(image.size(), size);
        QCOMPARE(image.isNull(), size.isEmpty());
        QCOMPARE(m_server->hits.load(), 1);
    }

    // Only web addresses are fetched; nothing is asked of the network or the disk otherwise.
    void refusesOtherSchemes_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("file") << QUrl::fromLocalFile(QStringLiteral("/etc/hostname"));
        QTest::newRow("resource") << QUrl(
            QStringLiteral("qrc:/assets/images/default/no_image.png"));
        QTest::newRow("data") << QUrl(QStringLiteral("data:image/png;base64,AAAA"));
        // The scheme is accepted here, but the address names no server.
        QTest::newRow("no host") << QUrl(QStringLiteral("http:///logo.png"));
    }

    void refusesOtherSchemes()
    {
        QFETCH(QUrl, url);
        NetworkImageLoader loader(m_cacheDir->path());
        QVERIFY(QCoro::waitFor(loader.load(url)).isNull());
        QCOMPARE(m_server->hits.load(), 0);
    }

    // A picture seen once comes from the disk cache afterwards, also in a later run.
    void diskCache()
    {
        {
            // The inner block destroys this loader, so the next one shares nothing with it but the
            // directory.
            NetworkImageLoader loader(m_cacheDir->path());
            QCOMPARE(QDir(loader.cacheDirectory()), QDir(m_cacheDir->path()));
            QVERIFY(!QCoro::waitFor(loader.load(m_server->url("/logo.png"))).isNull());
            QVERIFY(!QCoro::waitFor(loader.load(m_server->url("/logo.png"))).isNull());
            QCOMPARE(m_server->hits.load(), 1);
        }
        NetworkImageLoader nextRun(m_cacheDir->path());
        const QImage again = QCoro::waitFor(nextRun.load(m_server->url("/logo.png")));
        QCOMPARE(again.size(), QSize(40, 20));
        QCOMPARE(m_server->hits.load(), 1);
        // A failure is not kept: it is asked for again.
        QVERIFY(QCoro::waitFor(nextRun.load(m_server->url("/missing.png"))).isNull());
        QVERIFY(QCoro::waitFor(nextRun.load(m_server->url("/missing.png"))).isNull());
        // One request for the logo plus two for the missing picture.
        QCOMPARE(m_server->hits.load(), 3);

        // A kept picture goes stale after a while and is fetched anew.
        AppClock::setSource([] {
            return QDateTime::currentDateTimeUtc().addDays(NetworkImageLoader::staleAfterDays + 1);
        });
        QVERIFY(!QCoro::waitFor(nextRun.load(m_server->url("/logo.png"))).isNull());
        AppClock::setSource(nullptr);
        QCOMPARE(m_server->hits.load(), 4);
    }

    void defaultCacheIsPerUser()
    {
        NetworkImageLoader loader;
        QVERIFY(loader.cacheDirectory().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    }

    // The event loop keeps turning while an answer is awaited.
    void neverBlocksTheUiThread()
    {
        NetworkImageLoader loader(m_cacheDir->path());
        QCoro::Task<QImage> loading = loader.load(m_server->url("/held.png"));
        bool turned = false;
        QTimer::singleShot(0, [&] { turned = true; });
        // Both conditions matter: the timer proves that the loop turned, and the hit proves that
        // the request is at the server, still unanswered.
        QTRY_VERIFY(turned && m_server->hits.load() == 1);
        QVERIFY(!loading.isReady());
        m_server->releaseHeld();
        const QImage image = QCoro::waitFor(loading);
        QVERIFY(!image.isNull());
    }

    // Installed in the kit's seam, the views load through it and show their fallbacks.
    void viewsReadTheInstalledLoader()
    {
        KitMetrics::use({1366, 768});
        NetworkImageLoader loader(m_cacheDir->path());
        AppImageLoader::install(&loader);
        NetworkImageViewOptions look;
        look.failureIcon = AppIcon::fromAsset(QStringLiteral("assets/icons/broken_image.svg"));
        NetworkImageView good(look);
        NetworkImageView bad(look);
        NetworkImageView none(look);
        good.setUrl(m_server->url("/logo.png").toString());
        bad.setUrl(m_server->url("/missing.png").toString());
        none.setUrl(std::nullopt);
        // Checked before the event loop turns again, so no answer can have been handled yet.
        QCOMPARE(good.state(), NetworkImageView::State::loading);
        QCOMPARE(none.state(), NetworkImageView::State::missing);
        QTRY_COMPARE(good.state(), NetworkImageView::State::loaded);
        QTRY_COMPARE(bad.state(), NetworkImageView::State::failed);
        QCOMPARE(good.image().size(), QSize(40, 20));

        // Only the last address asked for counts.
        const auto keptFiles = [this] {
            int files = 0;
            QDirIterator it(m_cacheDir->path(), QDir::Files, QDirIterator::Subdirectories);
            for (; it.hasNext(); it.next())
                ++files;
            return files;
        };
        // Failed loads leave no file, so after this point only the slow picture can raise the
        // number.
        const int keptBefore = keptFiles();
        NetworkImageView changed(look);
        // The server holds this answer back for 400 ms, so the failure of the second address
        // normally arrives first.
        changed.setUrl(m_server->url("/slow.png").toString());
        changed.setUrl(m_server->url("/missing.png").toString());
        QTRY_COMPARE(changed.state(), NetworkImageView::State::failed);
        // The slow picture's late answer has been read (the loader keeps it)
        // and handed to the view, which dropped it.
        QTRY_VERIFY(keptFiles() > keptBefore);
        Settle::events();
        QCOMPARE(changed.state(), NetworkImageView::State::failed);
        KitMetrics::reset();
    }
};

// Provides main() with an application object and its event loop; the moc include below is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestNetworkImageLoader)
#include "tst_network_image_loader.moc"

// Saving downloaded bytes: the save dialog's question, the suggested name, and
// a write that either lands whole or leaves the chosen place as it was.
#include "app/components/shared/file_downloader/file_downloader.h"
#include "app/components/shared/file_picker/save_file_chooser.h"
#include "support/component_env.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QWidget>

#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// Answers the save question at once with the path the test set.
class FakeSaveFileChooser : public SaveFileChooser
{
public:
    QCoro::Task<std::optional<QString>>
    saveFile(QWidget *parent, QString title, QString suggestedName) override
    {
        ++asks;
        askedParent = parent;
        askedTitle = title;
        askedName = suggestedName;
        co_return answer;
    }
    QCoro::Task<std::optional<QString>> saveFileOfTypes(QWidget *parent,
                                                        QString title,
                                                        QString suggestedName,
                                                        QStringList extensions) override
    {
        askedTypes = extensions;
        co_return co_await saveFile(parent, title, suggestedName);
    }

    std::optional<QString> answer;
    QStringList askedTypes;
    int asks = 0;
    QWidget *askedParent = nullptr;
    QString askedTitle;
    QString askedName;
};

// Caps the size of any file this process writes, as a full disk does; a write
// past it fails (EFBIG) instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = m_saved;
        capped.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &capped) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    bool isActive() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
    bool m_active = false;
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Bytes that are not all alike, so that a cut-off or shifted copy shows.
QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

// The bytes as the client hands over a download: in memory, or kept in its
// private temporary file (as it does past the first megabyte).
DownloadedBody bodyOf(const QByteArray &bytes, bool inFile)
{
    if (!inFile)
        return bytes;
    auto file = std::make_shared<QTemporaryFile>();
    if (!file->open() || file->write(bytes) != bytes.size() || !file->flush())
        return {};
    return DownloadedBody::inFile(file, bytes.size());
}

/*
 * A download kept on disk whose bytes the test lets through while it is
 * saved: its kept file is a pipe, so that the copy waits for each part. The
 * parts are written by a thread of the test's own. A copy that waits on the
 * window's thread keeps the test from ever letting a part through: after a
 * long while with nothing let through, the thread gives the rest at once and
 * says so, and the test fails instead of hanging.
 */
class TrickledDownload
{
public:
    explicit TrickledDownload(QByteArray bytes)
        : m_bytes(std::move(bytes))
        , m_file(std::make_shared<QTemporaryFile>())
    {
        if (!m_file->open())
            return;
        const QByteArray name = QFile::encodeName(m_file->fileName());
        m_file->close();
        if (::unlink(name.constData()) != 0 || ::mkfifo(name.constData(), 0600) != 0)
            return;
        // Read and write: opening never waits for a reader, and the pipe stays
        // open until every byte is through.
        m_pipe = ::open(name.constData(), O_RDWR | O_NONBLOCK);
        if (m_pipe >= 0)
            m_feeder = std::thread([this] { feed(); });
    }
    ~TrickledDownload()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_abandoned = true;
        }
        m_wake.notify_all();
        if (m_feeder.joinable())
            m_feeder.join();
    }

    bool isValid() const { return m_feeder.joinable(); }
    DownloadedBody body() const { return DownloadedBody::inFile(m_file, m_bytes.size()); }
    const QByteArray &bytes() const { return m_bytes; }

    // Lets count more bytes through.
    void release(qint64 count)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_allowed = qMin<qint64>(m_allowed + count, m_bytes.size());
        }
        m_wake.notify_all();
    }
    // How many bytes went into the pipe.
    qint64 through() const { return m_through; }
    bool gaveUp() const { return m_gaveUp; }

private:
    void feed()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (m_through < m_bytes.size() && !m_abandoned) {
            const bool asked = m_wake.wait_for(lock, std::chrono::seconds(10), [this] {
                return m_allowed > m_through || m_abandoned;
            });
            if (!asked) {
                m_gaveUp = true;
                m_allowed = m_bytes.size();
            }
            const qint64 until = m_allowed;
            lock.unlock();
            writeUntil(until);
            lock.lock();
        }
        // The last writer gone: the reader meets the end after the last byte.
        ::close(m_pipe);
    }
    void writeUntil(qint64 until)
    {
        while (m_through < until && !m_abandoned) {
            pollfd room{m_pipe, POLLOUT, 0};
            if (::poll(&room, 1, 100) <= 0)
                continue;
            const ssize_t wrote =
                ::write(m_pipe, m_bytes.constData() + m_through, size_t(until - m_through));
            if (wrote > 0)
                m_through += wrote;
        }
    }

    const QByteArray m_bytes;
    std::shared_ptr<QTemporaryFile> m_file;
    int m_pipe = -1;
    std::thread m_feeder;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    qint64 m_allowed = 0;
    std::atomic<qint64> m_through = 0;
    std::atomic<bool> m_gaveUp = false;
    std::atomic<bool> m_abandoned = false;
};

// Saves the body as a download is saved and keeps the outcome once it
// comes, with the thread it came on.
QCoro::Task<> saveInto(QWidget *parent,
                       DownloadedBody body,
                       QString name,
                       std::optional<FileDownloader::Result> *result,
                       QThread **toldOn)
{
    const FileDownloader::Result saved =
        co_await FileDownloader::downloadFileFromBytes(parent, body, name);
    *toldOn = QThread::currentThread();
    *result = saved;
}

// Runs the platform dialog's question and keeps its answer once it comes.
QCoro::Task<> askInto(SaveFileChooser *chooser,
                      QWidget *parent,
                      QString name,
                      std::optional<std::optional<QString>> *answer)
{
    const QString title = FileDownloader::dialogTitle();
    *answer = co_await chooser->saveFile(parent, title, name);
}

} // namespace

class TestFileDownloader : public QObject
{
    Q_OBJECT

    FakeSaveFileChooser m_chooser;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Where the platform dialog opens (the working folder) and stays: its
    // answers name files there, none of which exist.
    QTemporaryDir m_dialogFolder;

    QString pathIn(const QString &name) const { return m_dir->filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        ComponentEnv::init();
        QVERIFY(m_dialogFolder.isValid());
        QVERIFY(QDir::setCurrent(m_dialogFolder.path()));
    }

    void init()
    {
        m_chooser = FakeSaveFileChooser();
        SaveFileChooser::install(&m_chooser);
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        SaveFileChooser::install(nullptr);
        m_dir.reset();
    }

    void savesTheBytesWhereTheUserChose_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("inFile");
        QTest::newRow("in memory") << 300000 << false;
        QTest::newRow("kept in a file") << 300000 << true;
        // Several slices of the copy, the last one short.
        QTest::newRow("kept, large") << 5 * 1024 * 1024 + 3 << true;
        QTest::newRow("empty") << 0 << false;
    }
    void savesTheBytesWhereTheUserChose()
    {
        QFETCH(int, size);
        QFETCH(bool, inFile);
        QWidget window;
        const QByteArray bytes = pattern(size);
        const DownloadedBody body = bodyOf(bytes, inFile);
        QCOMPARE(body.size(), bytes.size());
        m_chooser.answer = pathIn(QStringLiteral("chosen.xlsx"));

        const FileDownloader::Result result = QCoro::waitFor(FileDownloader::downloadFileFromBytes(
            &window, body, QStringLiteral("Template Verifikasi KTP Massal.xlsx")));

        QCOMPARE(m_chooser.asks, 1);
        QCOMPARE(m_chooser.askedParent, &window);
        QCOMPARE(m_chooser.askedTitle, ComponentEnv::copy("file_dialog.save_excel_title"));
        QCOMPARE(m_chooser.askedName, QStringLiteral("Template Verifikasi KTP Massal.xlsx"));
        QCOMPARE(result.outcome, FileDownloader::Outcome::saved);
        QCOMPARE(result.path, pathIn(QStringLiteral("chosen.xlsx")));
        QVERIFY(result.error.isEmpty());
        QCOMPARE(readAll(result.path), bytes);
        QCOMPARE(entriesOf(m_dir->path()), QStringList{QStringLiteral("chosen.xlsx")});
    }

    // Each save dialog is titled and filtered for the kind of file it saves, unless
    // its caller names its own; a name of no known kind shows every file.
    void dialogTitleAndTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("asTemplate");
        QTest::addColumn<QString>("titleKey");
        QTest::addColumn<QStringList>("types");
        // clang-format off
        QTest::newRow("ZIP")         << "LBBPR_2024_3_600.zip" << false << "file_dialog.save_zip_title"   << QStringList{"zip"};
        QTest::newRow("PDF")         << "Surat Keterangan.pdf" << false << "file_dialog.save_pdf_title"   << QStringList{"pdf"};
        QTest::newRow("Excel")       << "BANK_SA_1.xlsx"       << false << "file_dialog.save_excel_title" << QStringList{"xlsx"};
        QTest::newRow("CSV")         << "mutasi.csv"           << false << "file_dialog.save_csv_title"   << QStringList{"csv"};
        QTest::newRow("image")       << "bukti.PNG"            << false << "file_dialog.save_image_title" << QStringList{"PNG"};
        QTest::newRow("no kind")     << "_etc_cron.d_job"      << false << "file_dialog.save_file_title"  << QStringList();
        QTest::newRow("no dot")      << "N_A"                  << false << "file_dialog.save_file_title"  << QStringList();
        QTest::newRow("template")    << "Template Verifikasi KTP Massal.xlsx" << true << "file_dialog.save_template_title" << QStringList{"xlsx"};
        // clang-format on
    }
    void dialogTitleAndTypes()
    {
        QFETCH(QString, name);
        QFETCH(bool, asTemplate);
        QFETCH(QString, titleKey);
        QFETCH(QStringList, types);
        m_chooser.answer = std::nullopt;
        if (asTemplate)
            QCoro::waitFor(FileDownloader::downloadFileFromBytes(
                nullptr, pattern(10), name, FileDownloader::templateDialog()));
        else
            QCoro::waitFor(FileDownloader::downloadFileFromBytes(nullptr, pattern(10), name));
        QCOMPARE(m_chooser.askedTitle, AppCopy::instance().tr(titleKey));
        QVERIFY(!m_chooser.askedTitle.startsWith(QStringLiteral("file_dialog.")));
        QCOMPARE(m_chooser.askedTypes, types);
    }

    // The user agreed to replace the file in the dialog: nothing of the old
    // content may survive behind a shorter new one.
    void replacesAnExistingFileWhole()
    {
        const QString path = pathIn(QStringLiteral("statement.pdf"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(pattern(5000));
        old.close();
        m_chooser.answer = path;

        const FileDownloader::Result result = QCoro::waitFor(FileDownloader::downloadFileFromBytes(
            nullptr, QByteArray("%PDF-short"), QStringLiteral("statement.pdf")));

        QVERIFY(result.saved());
        QCOMPARE(readAll(path), QByteArray("%PDF-short"));
    }

    // What a server sent is the file its name asks for only when it begins
    // as one and comes under no page's type; a page is refused with its own
    // short text (title or JSON message), plain and on one line. Bytes the
    // app made itself are never second-guessed.
    void aPageIsNotTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("received");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("said");
        const QByteArray zip("PK\x03\x04\x14\0", 6);
        const QByteArray page = "<html><head><title>502 Bad Gateway</title></head></html>";
        const QByteArray longTitle = "<title>" + QByteArray(400, 'a') + "</title>";
        // clang-format off
        QTest::newRow("PDF")                   << "a.pdf"  << QByteArray("%PDF-1.7\n") << "application/pdf" << true << false << "";
        QTest::newRow("ZIP")                   << "a.zip"  << zip << "application/zip" << true << false << "";
        QTest::newRow("workbook")              << "a.xlsx" << zip << "application/octet-stream" << true << false << "";
        QTest::newRow("PDF, no type")          << "a.PDF"  << QByteArray("%PDF-1.4") << "" << true << false << "";
        QTest::newRow("kind not checked")      << "a.csv"  << QByteArray("no;header") << "text/csv" << true << false << "";
        QTest::newRow("page as PDF")           << "a.pdf"  << page << "text/html; charset=utf-8" << true << true << "502 Bad Gateway";
        QTest::newRow("page typed as ZIP")     << "a.zip"  << page << "application/zip" << true << true << "502 Bad Gateway";
        QTest::newRow("page as workbook")      << "a.xlsx" << page << "" << true << true << "502 Bad Gateway";
        QTest::newRow("ZIP typed as a page")   << "a.zip"  << zip << "TEXT/HTML" << true << true << "";
        QTest::newRow("page, unchecked kind")  << "a.csv"  << page << "text/html" << true << true << "502 Bad Gateway";
        QTest::newRow("JSON message")          << "a.pdf"  << QByteArray("{\"message\":\"Token\\nkedaluwarsa\"}") << "application/json" << true << true << "Token kedaluwarsa";
        QTest::newRow("title with markup")     << "a.pdf"  << QByteArray("<TITLE>\n Masuk &amp; <b>Lanjut</b> </TITLE>") << "text/html" << true << true << "Masuk & Lanjut";
        QTest::newRow("long title, bounded")   << "a.pdf"  << longTitle << "text/html" << true << true << QString(299, u'a') + QChar(0x2026);
        QTest::newRow("page without title")    << "a.pdf"  << QByteArray("<p>Error</p>") << "text/html" << true << true << "";
        QTest::newRow("made by the app")       << "a.pdf"  << page << "" << false << false << "";
        // clang-format on
    }
    void aPageIsNotTheFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        QFETCH(bool, received);
        QFETCH(bool, refused);
        QFETCH(QString, said);
        DownloadedBody body(bytes);
        if (received)
            body.markReceived(type);
        const std::optional<ApiFailure> why = FileDownloader::notTheFile(body, name);
        QCOMPARE(why.has_value(), refused);
        if (!why)
            return;
        QCOMPARE(why->kind, ApiFailure::Kind::unreadable);
        QVERIFY(why->notAFile);
        QCOMPARE(why->serverMessage, said);
    }

    void aCancelledDialogWritesNothing()
    {
        m_chooser.answer = std::nullopt;

        const FileDownloader::Result result = QCoro::waitFor(FileDownloader::downloadFileFromBytes(
            nullptr, pattern(100), QStringLiteral("Surat Keterangan Verifikasi NPWP Budi.pdf")));

        QCOMPARE(m_chooser.asks, 1);
        QCOMPARE(result.outcome, FileDownloader::Outcome::cancelled);
        QVERIFY(result.path.isEmpty());
        QVERIFY(entriesOf(m_dir->path()).isEmpty());
    }

    void failedWritesLeaveNoPartialFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("limit"); // 0: no size cap
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("inFile");     // the body kept in a file, as a large download is
        QTest::addColumn<bool>("sourceGone"); // its kept file cut short under it
        // clang-format off
        QTest::newRow("folder gone")                << "gone/result.xlsx" << 0    << false << false << false;
        QTest::newRow("disk full, new file")        << "result.xlsx"      << 4096 << false << false << false;
        QTest::newRow("disk full, file replaced")   << "result.xlsx"      << 4096 << true  << false << false;
        QTest::newRow("kept, disk full mid-copy")   << "result.xlsx"      << 3 * 1024 * 1024 << true << true << false;
        QTest::newRow("kept, cut short")            << "result.xlsx"      << 0    << true  << true << true;
        // clang-format on
    }
    void failedWritesLeaveNoPartialFile()
    {
        QFETCH(QString, target);
        QFETCH(int, limit);
        QFETCH(bool, existing);
        QFETCH(bool, inFile);
        QFETCH(bool, sourceGone);
        const QString path = pathIn(target);
        // Past the first slice of the copy, so that a part is on disk when it fails.
        const QByteArray bytes = pattern(inFile ? 5 * 1024 * 1024 : 256 * 1024);
        DownloadedBody body = bodyOf(bytes, inFile);
        QCOMPARE(body.size(), bytes.size());
        if (sourceGone) {
            // The kept file lost its tail: the copy must not pass off what is left.
            auto shortened = std::make_shared<QTemporaryFile>();
            QVERIFY(shortened->open());
            shortened->write(bytes.left(2 * 1024 * 1024));
            QVERIFY(shortened->flush());
            body = DownloadedBody::inFile(shortened, bytes.size());
        }
        const QByteArray before("the user's earlier file");
        if (existing) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        const QStringList entriesBefore = entriesOf(m_dir->path());
        m_chooser.answer = path;

        // The log names the file alone, never the folders that lead to it.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^could not save result\\.xlsx: ")));
        FileDownloader::Result result;
        {
            std::unique_ptr<FileSizeLimit> cap;
            if (limit > 0) {
                cap = std::make_unique<FileSizeLimit>(rlim_t(limit));
                QVERIFY(cap->isActive());
            }
            result = QCoro::waitFor(FileDownloader::downloadFileFromBytes(
                nullptr, body, QStringLiteral("result.xlsx")));
        }

        QCOMPARE(result.outcome, FileDownloader::Outcome::failed);
        QCOMPARE(result.path, path);
        QVERIFY(!result.error.isEmpty());
        // No temporary file is left behind and nothing half-written takes the name.
        QCOMPARE(entriesOf(m_dir->path()), entriesBefore);
        if (existing)
            QCOMPARE(readAll(path), before);
        else
            QVERIFY(!QFileInfo::exists(path));
    }

    // A large file is written while the window goes on: what waits in the
    // queue (a paint, a click) runs before the save is told, not after a
    // freeze. (When the file lands is the writing thread's affair.)
    void aLargeSaveLetsTheWindowAnswer()
    {
        const QString path = pathIn(QStringLiteral("large.pdf"));
        m_chooser.answer = path;
        const DownloadedBody body = bodyOf(pattern(8 * 1024 * 1024), true);
        std::optional<FileDownloader::Result> result;
        QThread *toldOn = nullptr;
        bool ranDuringTheSave = false;
        bool ran = false;
        // Queued before the save starts: it runs at the loop's first turn.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                ran = true;
                ranDuringTheSave = !result;
            },
            Qt::QueuedConnection);
        QCoro::waitFor(saveInto(nullptr, body, QStringLiteral("large.pdf"), &result, &toldOn));
        QVERIFY(result);
        QVERIFY(result->saved());
        QVERIFY(ran);
        QVERIFY(ranDuringTheSave);
        QCOMPARE(QFileInfo(path).size(), body.size());
    }

    // The file is written away from the window's thread: the window answers
    // while the copy waits for its bytes, whatever happens meanwhile, and the
    // outcome comes back on the window's thread. Nothing under the chosen
    // name until every byte is in place.
    void theWindowAnswersThroughTheWrite_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("saved");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("window closed") << "close" << true;
        QTest::newRow("folder gone") << "remove folder" << false;
    }
    void theWindowAnswersThroughTheWrite()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, saved);
        constexpr qint64 kHalf = 2 * 1024 * 1024;
        TrickledDownload download(pattern(2 * kHalf));
        QVERIFY(download.isValid());
        const QString path = pathIn(QStringLiteral("large.pdf"));
        m_chooser.answer = path;
        auto *window = new QWidget;
        std::optional<FileDownloader::Result> result;
        QThread *toldOn = nullptr;
        if (!saved)
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression(QStringLiteral("^could not save large\\.pdf: ")));

        saveInto(window, download.body(), QStringLiteral("large.pdf"), &result, &toldOn);
        download.release(kHalf);
        QTRY_VERIFY(download.through() >= kHalf);
        QVERIFY2(!download.gaveUp(), "the copy held the window's thread");
        QCOMPARE(download.through(), kHalf);
        QVERIFY(!result);
        QVERIFY(!QFileInfo::exists(path));
        if (meanwhile == QLatin1String("close"))
            delete std::exchange(window, nullptr);
        else if (meanwhile == QLatin1String("remove folder"))
            QVERIFY(QDir(m_dir->path()).removeRecursively());
        download.release(kHalf);
        QTRY_VERIFY(result);

        delete window;
        QVERIFY(!download.gaveUp());
        QCOMPARE(toldOn, qApp->thread());
        QCOMPARE(result->saved(), saved);
        QCOMPARE(result->path, path);
        if (saved) {
            QVERIFY(result->error.isEmpty());
            QCOMPARE(readAll(path), download.bytes());
            QCOMPARE(entriesOf(m_dir->path()), QStringList{QStringLiteral("large.pdf")});
        } else {
            QVERIFY(!result->error.isEmpty());
            QVERIFY(!QFileInfo::exists(path));
        }
    }

    // Whatever a server put into a file name, the dialog is offered a name
    // only: no folder separator, no parent folder, no home folder.
    void suggestedNamesStayInTheShownFolder_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("suggested");
        // clang-format off
        QTest::newRow("plain name")        << "Surat Keterangan Verifikasi KTP Budi.pdf" << "Surat Keterangan Verifikasi KTP Budi.pdf";
        QTest::newRow("parent folders")    << "../../.bashrc"                             << "_.._.bashrc";
        QTest::newRow("absolute path")     << "/etc/cron.d/job"                           << "_etc_cron.d_job";
        QTest::newRow("windows path")      << "..\\..\\Windows\\win.ini"                  << "_.._Windows_win.ini";
        QTest::newRow("parent alone")      << ".."                                        << "file";
        QTest::newRow("home folder")       << "~"                                         << "_";
        QTest::newRow("another user home") << "~root"                                     << "_root";
        // clang-format on
    }
    void suggestedNamesStayInTheShownFolder()
    {
        QFETCH(QString, given);
        QFETCH(QString, suggested);
        m_chooser.answer = std::nullopt;

        QCoro::waitFor(FileDownloader::downloadFileFromBytes(nullptr, pattern(10), given));
        QCOMPARE(m_chooser.askedName, suggested);

        // The platform dialog, asked directly with the raw name, shows the
        // same name in its own folder; accepting it answers that path.
        SaveFileChooser::install(nullptr);
        QWidget window;
        std::optional<std::optional<QString>> answer;
        askInto(SaveFileChooser::instance(), &window, given, &answer);
        auto *dialog = window.findChild<QFileDialog *>(QStringLiteral("saveFileDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Simpan Template"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        const QString folder = dialog->directory().absolutePath();
        const QStringList selected = dialog->selectedFiles();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(QFileInfo(selected.first()).absolutePath(), folder);
        QCOMPARE(QFileInfo(selected.first()).fileName(), suggested);
        QVERIFY(!answer);

        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        QVERIFY(answer.has_value());
        QCOMPARE(answer->value_or(QString()), QDir(folder).filePath(suggested));
        SaveFileChooser::install(&m_chooser);
    }

    void thePlatformDialogCancels()
    {
        SaveFileChooser::install(nullptr);

        // Cancelled by the user.
        QWidget window;
        std::optional<std::optional<QString>> answer;
        askInto(SaveFileChooser::instance(), &window, QStringLiteral("a.pdf"), &answer);
        auto *dialog = window.findChild<QFileDialog *>(QStringLiteral("saveFileDialog"));
        QVERIFY(dialog);
        QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
        QVERIFY(answer.has_value());
        QCOMPARE(*answer, std::optional<QString>());

        // Closed with its window: the question still ends, as a cancel, once
        // the window is gone.
        auto *owner = new QWidget;
        std::optional<std::optional<QString>> orphaned;
        askInto(SaveFileChooser::instance(), owner, QStringLiteral("b.pdf"), &orphaned);
        QVERIFY(owner->findChild<QFileDialog *>(QStringLiteral("saveFileDialog")));
        delete owner;
        QVERIFY(!orphaned);
        QTRY_VERIFY(orphaned.has_value());
        QCOMPARE(*orphaned, std::optional<QString>());
    }
};

QTEST_MAIN(TestFileDownloader)
#include "tst_file_downloader.moc"

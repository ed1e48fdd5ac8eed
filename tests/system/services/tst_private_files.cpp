#include "system/services/preferences_store.h"
#include "system/services/private_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

constexpr int kFolder = 0700;
constexpr int kFile = 0600;

int modeOf(const QString &path)
{
    struct stat info
    {
    };
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// Every folder and file at and under root, with a mode other than wanted.
QStringList notPrivate(const QString &root)
{
    QStringList wrong;
    if (modeOf(root) != kFolder)
        wrong << root;
    QDirIterator it(
        root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const int wanted = it.fileInfo().isDir() ? kFolder : kFile;
        if (modeOf(path) != wanted)
            wrong << QStringLiteral("%1 (%2)").arg(path).arg(modeOf(path), 0, 8);
    }
    return wrong;
}

void writeOpen(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    file.close();
    QFile::setPermissions(
        path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace

/*
 * The app's own folders are its user's alone: config, data, cache and the
 * image cache's sub-folders 0700, their files and Qt's file-dialog history
 * 0600, both those an earlier version left open and those made from now on.
 * The tests run in order on one set of XDG folders; the mask, once set, stays.
 */
class TestPrivateFiles : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_home;

    QString config() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    }

private Q_SLOTS:
    // One home for the run: Qt reads the settings folder once per process.
    void initTestCase()
    {
        m_home = std::make_unique<QTemporaryDir>();
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(name, m_home->filePath(QString::fromLatin1(name)).toUtf8());
    }

    // What an earlier version left readable by others is made private at start.
    void openFoldersOfAnEarlierRunAreClosed()
    {
        // As Qt made them under the usual 022 mask.
        umask(022);
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        writeOpen(config() + QStringLiteral("/preferences.json"), "{}");
        writeOpen(data + QStringLiteral("/preferences.key"), QByteArray(32, 'k'));
        writeOpen(cache + QStringLiteral("/images/data8/a/cached.d"), "x");
        const QString history = PrivateFiles::qtDialogHistoryFile();
        QVERIFY(history.startsWith(m_home->path()));
        writeOpen(history, "[FileDialog]\n");
        QCOMPARE(modeOf(config()), 0755);
        QCOMPARE(modeOf(history), 0644);

        PrivateFiles::applyToProcess();

        for (const QString &folder : PrivateFiles::appFolders())
            QVERIFY2(notPrivate(folder).isEmpty(), qPrintable(notPrivate(folder).join(", ")));
        QCOMPARE(modeOf(history), kFile);
        // The folders around the app's are the user's own business.
        QCOMPARE(modeOf(m_home->filePath(QStringLiteral("XDG_CONFIG_HOME"))), 0755);
    }

    // After start, whatever the app writes is private from the start: the
    // settings, the image cache (its sub-folders too) and the dialog history.
    void whatTheAppWritesIsPrivate()
    {
        PrivateFiles::applyToProcess();
        PreferencesStore store(config() + QStringLiteral("/preferences.json"));
        store.load();
        QVERIFY(store.setText(QStringLiteral("key"), QStringLiteral("value")));

        const QString images =
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/images";
        {
            QNetworkDiskCache cache;
            cache.setCacheDirectory(images);
            QNetworkCacheMetaData meta;
            meta.setUrl(QUrl(QStringLiteral("https://cdn.example/logo.png")));
            meta.setSaveToDisk(true);
            QIODevice *device = cache.prepare(meta);
            QVERIFY(device);
            device->write(QByteArray(4096, 'p'));
            cache.insert(device);
            QVERIFY(cache.cacheSize() > 0);
        }

        QSettings history(QSettings::UserScope, QStringLiteral("QtProject"));
        history.setValue(QStringLiteral("FileDialog/history"),
                         QStringList{QStringLiteral("file:///home/ayu/KTP Budi Santoso")});
        history.sync();
        QCOMPARE(history.status(), QSettings::NoError);

        for (const QString &folder : PrivateFiles::appFolders()) {
            if (QFileInfo::exists(folder))
                QVERIFY2(notPrivate(folder).isEmpty(), qPrintable(notPrivate(folder).join(", ")));
        }
        QCOMPARE(modeOf(PrivateFiles::qtDialogHistoryFile()), kFile);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Talvyn"));
    QCoreApplication::setApplicationName(QStringLiteral("talvyn-connect"));
    TestPrivateFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_private_files.moc"

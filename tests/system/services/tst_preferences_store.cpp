/*
 * Checks a key-value store kept as one JSON object on disk, mostly by writing through one store
 * and reading the file or a second store opened on it. The tests load a store before using it,
 * because loading decides whether the file is used, moved aside as damaged, or left untouched as
 * unreadable. A failed write returns false but leaves the value readable in memory, and several
 * tests follow what happens to such values later. The clock and the storage notice are shared by
 * the whole process, so tests that change them put them back.
 */
#include "support/file_faults.h"
#include "support/test_support.h"
#include "system/services/preferences_store.h"
#include "system/services/storage_notice.h"
#include "utils/app_clock.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Gives an empty array both for an empty file and for one that cannot be opened. Where the
// expected content is itself empty, the file's presence has to be checked separately.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces earlier content, since WriteOnly truncates; the bytes are flushed when f closes at the
// end. A failing QVERIFY here marks the test as failed but returns from this helper alone, so the
// caller goes on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Sorted by name, so a plain time stamp comes before the same stamp with "-2" after it.
QStringList setAsideFiles(const QString &dir)
{
    return QDir(dir).entryList({QStringLiteral("prefs.json.corrupt-*")}, QDir::Files, QDir::Name);
}

} // namespace

class TestPreferencesStore : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path() const { return m_dir->filePath(QStringLiteral("prefs.json")); }

private Q_SLOTS:
    // Each test and each data row gets an empty folder. Replacing the pointer deletes the previous
    // folder with its files.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    // Runs after a failed test too, so a clock pinned by one test does not reach the next.
    void cleanup() { AppClock::setSource(nullptr); }

    void typedValuesSurviveReopen()
    {
        {
            // The inner scope ends this store before the second one opens the file, so what is
            // read below can come from disk alone.
            PreferencesStore store(path());
            store.load();
            QVERIFY(store.keys().isEmpty());
            QVERIFY(store.setText(QStringLiteral("t"), QStringLiteral("héllo \"x\"")));
            // Larger than 2147483647, the top of a signed 32-bit integer, so a narrower type on
            // the way to the file or back would change it.
            QVERIFY(store.setInteger(QStringLiteral("i"), 4102444800));
            QVERIFY(store.setInteger(QStringLiteral("neg"), -900));
            // The first entry looks like JSON but must come back as plain text. The second is a
            // null string, which compares equal to the empty string expected below.
            QVERIFY(
                store.setTextList(QStringLiteral("l"), {QStringLiteral("{\"a\":1}"), QString()}));
            // An empty list is a stored value: it must read back as an empty list, whereas an
            // absent key reads as nothing.
            QVERIFY(store.setTextList(QStringLiteral("empty"), {}));
        }
        PreferencesStore store(path());
        store.load();
        // The keys come back in alphabetical order, not in the order they were set.
        QCOMPARE(store.keys(), (QStringList{"empty", "i", "l", "neg", "t"}));
        QCOMPARE(store.text(QStringLiteral("t")), QStringLiteral("héllo \"x\""));
        QCOMPARE(store.integer(QStringLiteral("i")), 4102444800);
        QCOMPARE(store.integer(QStringLiteral("neg")), -900);
        QCOMPARE(store.textList(QStringLiteral("l")), (QStringList{"{\"a\":1}", ""}));
        QCOMPARE(store.textList(QStringLiteral("empty")), QStringList());
        QCOMPARE(store.text(QStringLiteral("absent")), std::nullopt);
        QVERIFY(TestSupport::ownerOnly(path()));
    }

    void removeOneOrSeveral()
    {
        PreferencesStore store(path());
        store.load();
        for (const char *k : {"a", "b", "c", "d"})
            store.setText(QLatin1String(k), QStringLiteral("v"));
        QVERIFY(store.remove(QStringLiteral("a")));
        // An unknown name among the keys neither stops the others from being removed nor makes the
        // result false.
        QVERIFY(store.remove(QStringList{"b", "c", "not-there"}));
        QCOMPARE(store.keys(), QStringList{"d"});
        PreferencesStore reopened(path());
        reopened.load();
        QCOMPARE(reopened.keys(), QStringList{"d"});
    }

    void wrongTypeReadsAsNothing()
    {
        // Near misses for the typed getters: digits inside a string are not converted to a number,
        // 1.5 is not cut to 1, and one number in a list makes the whole list unreadable as text.
        writeAll(path(), R"({"t":"1700000000","i":5,"f":1.5,"l":["a",2],"o":{}})");
        PreferencesStore store(path());
        store.load();
        TestSupport::LogCapture log;
        QCOMPARE(store.integer(QStringLiteral("t")), std::nullopt);
        QCOMPARE(store.text(QStringLiteral("i")), std::nullopt);
        QCOMPARE(store.integer(QStringLiteral("f")), std::nullopt);
        QCOMPARE(store.textList(QStringLiteral("l")), std::nullopt);
        QCOMPARE(store.text(QStringLiteral("o")), std::nullopt);
        // One line for each of the five mismatched reads. The capture starts after load(), so
        // lines from loading would not be counted.
        QCOMPARE(log.lines().size(), 5);
        // Values of types the client never writes are kept through later writes.
        store.setText(QStringLiteral("new"), QStringLiteral("v"));
        // The search text has no blanks, so it also relies on the file being written as compact
        // JSON.
        QVERIFY(readAll(path()).contains(R"("o":{})"));
    }

    void unusableFileIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{\"staging.userIdKey\": \"u1\"");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("array, not object") << QByteArray("[\"a\"]");
        // The content starts with a zero byte, so the length is given; without it the array would
        // end there and repeat the empty file row.
        QTest::newRow("binary") << QByteArray("\x00\xff\x10", 3);
    }
    void unusableFileIsSetAside()
    {
        QFETCH(QByteArray, content);
        writeAll(path(), content);
        // Must exist before load(), which is where the file is moved and the line is logged.
        TestSupport::LogCapture log;
        PreferencesStore store(path());
        store.load();

        QVERIFY(store.keys().isEmpty());
        QCOMPARE(log.lines().size(), 1);
        const QStringList aside = setAsideFiles(m_dir->path());
        QCOMPARE(aside.size(), 1);
        QVERIFY(log.lines().first().contains(aside.first()));
        // The file is moved with its bytes unchanged, so its owner can still recover something
        // from it.
        QCOMPARE(readAll(m_dir->filePath(aside.first())), content);

        // A fresh file takes its place; the set-aside bytes stay as they were.
        QVERIFY(store.setText(QStringLiteral("k"), QStringLiteral("v")));
        PreferencesStore reopened(path());
        reopened.load();
        QCOMPARE(reopened.text(QStringLiteral("k")), QStringLiteral("v"));
        QCOMPARE(readAll(m_dir->filePath(aside.first())), content);
    }

    void setAsideNeverOverwritesAnEarlierOne()
    {
        // With the clock standing still, both files get the stamp 20260301-080000. The second must
        // then find a free name, which is where "-2" comes from.
        AppClock::setSource([] { return QDateTime(QDate(2026, 3, 1), QTime(8, 0)); });
        // Loading moves the first file away, so the second round writes a new file at the same
        // path instead of changing the one set aside.
        for (const QByteArray &content : {QByteArray("first"), QByteArray("second")}) {
            writeAll(path(), content);
            PreferencesStore store(path());
            store.load();
        }
        const QStringList aside = setAsideFiles(m_dir->path());
        QCOMPARE(aside,
                 (QStringList{"prefs.json.corrupt-20260301-080000",
                              "prefs.json.corrupt-20260301-080000-2"}));
        QCOMPARE(readAll(m_dir->filePath(aside.at(0))), QByteArray("first"));
        QCOMPARE(readAll(m_dir->filePath(aside.at(1))), QByteArray("second"));
    }

    void writeThatCannotReachDiskKeepsValueInMemory()
    {
        // The folder of the file is a plain file, so no write can succeed.
        writeAll(m_dir->filePath(QStringLiteral("blocker")), "x");
        PreferencesStore store(m_dir->filePath(QStringLiteral("blocker/prefs.json")));
        store.load();
        TestSupport::LogCapture log;
        // False means that the value is not on disk; the next check shows that it was taken all
        // the same.
        QVERIFY(!store.setText(QStringLiteral("k"), QStringLiteral("v")));
        QCOMPARE(store.text(QStringLiteral("k")), QStringLiteral("v"));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().contains(QStringLiteral("kept in memory")));
    }

    // A start writes a dozen keys and a sign-in as many again: writes that
    // keep failing for one reason are logged once and reported once, with
    // where; a write that reaches the disk again ends the streak.
    void writesThatKeepFailingAreToldOnce()
    {
        // The notice is a single object for the whole process and may hold the failure of an
        // earlier test, so it is cleared before the spy starts counting.
        StorageNotice::instance().resetForTests();
        QSignalSpy reported(&StorageNotice::instance(), &StorageNotice::notKept);
        writeAll(m_dir->filePath(QStringLiteral("blocker")), "x");
        const QString file = m_dir->filePath(QStringLiteral("blocker/prefs.json"));
        PreferencesStore store(file);
        store.load();
        TestSupport::LogCapture log;
        // Every round uses a new key, so each call has something to write and fails by itself. One
        // log line and one signal must stand for all 28.
        for (int i = 0; i < 28; ++i)
            QVERIFY(!store.setText(QStringLiteral("k%1").arg(i), QStringLiteral("v")));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().contains(file));
        QCOMPARE(reported.size(), 1);
        QCOMPARE(StorageNotice::instance().notKeptPath(), file);

        // With the blocking file gone the store can make the folder, and the write that succeeds
        // next ends the streak of failures.
        QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("blocker"))));
        QVERIFY(store.setText(QStringLiteral("k"), QStringLiteral("v")));
        {
            FileFaults::FullDisk full;
            // The value differs from the "v" already on disk; the same value would need no write
            // and so could not fail. This failure starts a new streak and brings the log from 1
            // line to 2.
            QVERIFY(!store.setText(QStringLiteral("k"), QStringLiteral("w")));
        }
        QCOMPARE(log.lines().size(), 2);
        StorageNotice::instance().resetForTests();
    }

    // A file set aside is no silent fresh start: the window hears where it
    // was and where it is kept.
    void aFileSetAsideIsReported()
    {
        StorageNotice::instance().resetForTests();
        // The signal comes from within load(), so the spy has to be connected before that call.
        QSignalSpy reported(&StorageNotice::instance(), &StorageNotice::setAside);
        // The object is cut off after its key, so it does not parse and load() moves the file
        // away.
        writeAll(path(), "{\"env.userIdKey\": ");
        PreferencesStore store(path());
        store.load();
        QCOMPARE(reported.size(), 1);
        const QStringList aside = setAsideFiles(m_dir->path());
        QCOMPARE(aside.size(), 1);
        QCOMPARE(StorageNotice::instance().setAsidePath(), path());
        QCOMPARE(StorageNotice::instance().asidePath(), m_dir->filePath(aside.first()));
        StorageNotice::instance().resetForTests();
    }

    void fullDiskKeepsTheOldFile()
    {
        {
            // Puts a good file with one key on disk first, so there is something for the failed
            // write to damage.
            PreferencesStore store(path());
            store.load();
            QVERIFY(store.setText(QStringLiteral("env.userNameKey"), QStringLiteral("Budi")));
        }
        const QByteArray before = readAll(path());
        PreferencesStore store(path());
        store.load();
        TestSupport::LogCapture log;
        {
            // The fault lasts for this block alone; the reads and the reopening below work on a
            // normal disk again.
            FileFaults::FullDisk full;
            QVERIFY(!store.setText(QStringLiteral("env.userIdKey"), QStringLiteral("u1")));
        }
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().contains(QStringLiteral("not written")));
        QCOMPARE(store.text(QStringLiteral("env.userIdKey")), QStringLiteral("u1"));
        // The old file is whole and no temporary file is left beside it.
        QCOMPARE(readAll(path()), before);
        // Hidden files are listed as well, since a temporary file may have a name that starts with
        // a dot.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"prefs.json"});
        PreferencesStore reopened(path());
        reopened.load();
        QCOMPARE(reopened.text(QStringLiteral("env.userNameKey")), QStringLiteral("Budi"));
    }

    // A file that is there but cannot be read now may be read at the next start:
    // it is neither set aside nor written over, however the run goes on.
    void unreadableFileIsLeftAlone_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("file not readable") << QStringLiteral("file");
        QTest::newRow("folder not searchable") << QStringLiteral("folder");
        // Needs no change of permissions: a folder cannot be opened and read as a file.
        QTest::newRow("a folder where the file is") << QStringLiteral("folder at path");
    }
    void unreadableFileIsLeftAlone()
    {
        QFETCH(QString, fault);
        // QTemporaryDir makes its folder for the owner alone. Others are let through here and in
        // the sub-folder so that the fault under test is what stops the read.
        QVERIFY(FileFaults::openToOthers(m_dir->path()));
        const QString folder = m_dir->filePath(QStringLiteral("config"));
        const QString file = folder + QStringLiteral("/prefs.json");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(FileFaults::openToOthers(folder));
        const QByteArray content = R"({"env.userIdKey":"u1","env.refreshToken":"v1:abc"})";
        if (fault == QLatin1String("folder at path"))
            QVERIFY(QDir().mkpath(file));
        else
            writeAll(file, content);
        // In the folder row the file keeps its own permissions and is out of reach because its
        // folder is locked.
        const QString locked = fault == QLatin1String("folder") ? folder : file;
        // Saved before they are taken away, so the same permissions can be given back later in the
        // test.
        const QFile::Permissions rights = QFile::permissions(locked);
        if (fault != QLatin1String("folder at path"))
            QVERIFY(QFile::setPermissions(locked, {}));

        TestSupport::LogCapture log;
        PreferencesStore store(file);
        {
            // Root may read files whatever their permission bits say, so a run as root would see
            // no fault. Just the load happens without those rights.
            FileFaults::WithoutRootRights nobody;
            store.load();
        }
        QVERIFY(store.keys().isEmpty());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().contains(QStringLiteral("nothing is written")),
                 qPrintable(log.lines().first()));

        // Later in the run the file can be read again: it still is not replaced
        // by this run's keys, and no further line is logged.
        QVERIFY(QFile::setPermissions(locked, rights));
        // The refusal outlasts the fault. This run never saw the keys in the file, so writing its
        // own set would lose env.userIdKey and env.refreshToken.
        QVERIFY(!store.setText(QStringLiteral("env.userNameKey"), QStringLiteral("Budi")));
        // The key is in the file but not in this store's memory. Removal still returns false,
        // because nothing may be written in this run.
        QVERIFY(!store.remove(QStringLiteral("env.userIdKey")));
        QCOMPARE(store.text(QStringLiteral("env.userNameKey")), QStringLiteral("Budi"));
        QCOMPARE(log.lines().size(), 1);
        // Folders are listed too, for the row where the path itself is one. A single entry means
        // no set-aside copy and no temporary file.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"prefs.json"});
        // In the row with a folder at the path there is no content to compare and nothing for a
        // later start to load.
        if (fault != QLatin1String("folder at path")) {
            QCOMPARE(readAll(file), content);
            PreferencesStore next(file);
            next.load();
            QCOMPARE(next.text(QStringLiteral("env.userIdKey")), QStringLiteral("u1"));
        }
    }

    // Setting an unchanged value may skip the write, but only if the last write reached the disk.
    // Comparing with memory alone would leave a value from a failed write off the disk for good.
    void sameValueAgainIsWrittenOnlyUntilItIsOnDisk()
    {
        // The folder of the file is a plain file at first, so the first write fails.
        const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
        writeAll(blocker, "x");
        const QString file = blocker + QStringLiteral("/prefs.json");
        PreferencesStore store(file);
        store.load();
        TestSupport::LogCapture log;
        QVERIFY(!store.setText(QStringLiteral("k"), QStringLiteral("v")));
        // Once the folder can be made, the same value still goes to disk.
        QVERIFY(QFile::remove(blocker));
        QVERIFY(store.setText(QStringLiteral("k"), QStringLiteral("v")));
        QVERIFY(readAll(file).contains("\"k\""));
        // On disk now: the same value again leaves the file alone; another rewrites it.
        writeAll(file, R"({"k":"v","marker":1})");
        // The marker was put into the file behind the store's back. A rewrite from memory, which
        // holds just k, would drop it, so its presence shows that no write took place.
        QVERIFY(store.setText(QStringLiteral("k"), QStringLiteral("v")));
        QVERIFY(readAll(file).contains("marker"));
        QVERIFY(store.setText(QStringLiteral("k"), QStringLiteral("w")));
        QVERIFY(!readAll(file).contains("marker"));
    }

    void removingAbsentKeysWritesOnlyUntilTheFileIsOnDisk()
    {
        const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
        writeAll(blocker, "x");
        const QString file = blocker + QStringLiteral("/prefs.json");
        PreferencesStore store(file);
        store.load();
        TestSupport::LogCapture log;
        QVERIFY(!store.setText(QStringLiteral("k"), QStringLiteral("v")));
        // The last write failed: removing nothing still tries to write.
        QVERIFY(QFile::remove(blocker));
        // The key to remove does not exist, but k is still waiting in memory after the failed
        // write, and this call brings it to disk.
        QVERIFY(store.remove(QStringList{QStringLiteral("absent")}));
        QVERIFY(readAll(file).contains("\"k\""));
        // On disk: nothing to remove leaves the file alone; a real removal rewrites it.
        writeAll(file, R"({"k":"v","marker":1})");
        QVERIFY(store.remove(QStringList{QStringLiteral("absent"), QStringLiteral("other")}));
        // An empty list of keys counts as success and does not touch the file either.
        QVERIFY(store.remove(QStringList{}));
        QVERIFY(readAll(file).contains("marker"));
        QVERIFY(store.remove(QStringLiteral("k")));
        // Removing the last key leaves an empty object in the file, not an empty or deleted file.
        // An empty file would be set aside as damaged at the next load.
        QCOMPARE(readAll(file), QByteArray("{}"));
    }
};

// The tests need an application object but no GUI. The include below brings in the code moc
// generates for a Q_OBJECT class defined in a source file.
QTEST_GUILESS_MAIN(TestPreferencesStore)
#include "tst_preferences_store.moc"

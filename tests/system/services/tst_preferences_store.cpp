#include "support/test_support.h"
#include "system/services/preferences_store.h"
#include "utils/app_clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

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
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { AppClock::setSource(nullptr); }

    void typedValuesSurviveReopen()
    {
        {
            PreferencesStore store(path());
            store.load();
            QVERIFY(store.keys().isEmpty());
            QVERIFY(store.setText(QStringLiteral("t"), QStringLiteral("héllo \"x\"")));
            QVERIFY(store.setInteger(QStringLiteral("i"), 4102444800));
            QVERIFY(store.setInteger(QStringLiteral("neg"), -900));
            QVERIFY(
                store.setTextList(QStringLiteral("l"), {QStringLiteral("{\"a\":1}"), QString()}));
            QVERIFY(store.setTextList(QStringLiteral("empty"), {}));
        }
        PreferencesStore store(path());
        store.load();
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
        QVERIFY(store.remove(QStringList{"b", "c", "not-there"}));
        QCOMPARE(store.keys(), QStringList{"d"});
        PreferencesStore reopened(path());
        reopened.load();
        QCOMPARE(reopened.keys(), QStringList{"d"});
    }

    void wrongTypeReadsAsNothing()
    {
        writeAll(path(), R"({"t":"1700000000","i":5,"f":1.5,"l":["a",2],"o":{}})");
        PreferencesStore store(path());
        store.load();
        TestSupport::LogCapture log;
        QCOMPARE(store.integer(QStringLiteral("t")), std::nullopt);
        QCOMPARE(store.text(QStringLiteral("i")), std::nullopt);
        QCOMPARE(store.integer(QStringLiteral("f")), std::nullopt);
        QCOMPARE(store.textList(QStringLiteral("l")), std::nullopt);
        QCOMPARE(store.text(QStringLiteral("o")), std::nullopt);
        QCOMPARE(log.lines().size(), 5);
        // Values of types the client never writes are kept through later writes.
        store.setText(QStringLiteral("new"), QStringLiteral("v"));
        QVERIFY(readAll(path()).contains(R"("o":{})"));
    }

    void unusableFileIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{\"staging.userIdKey\": \"u1\"");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("array, not object") << QByteArray("[\"a\"]");
        QTest::newRow("binary") << QByteArray("\x00\xff\x10", 3);
    }
    void unusableFileIsSetAside()
    {
        QFETCH(QByteArray, content);
        writeAll(path(), content);
        TestSupport::LogCapture log;
        PreferencesStore store(path());
        store.load();

        QVERIFY(store.keys().isEmpty());
        QCOMPARE(log.lines().size(), 1);
        const QStringList aside = setAsideFiles(m_dir->path());
        QCOMPARE(aside.size(), 1);
        QVERIFY(log.lines().first().contains(aside.first()));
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
        AppClock::setSource([] { return QDateTime(QDate(2026, 3, 1), QTime(8, 0)); });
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
        QVERIFY(!store.setText(QStringLiteral("k"), QStringLiteral("v")));
        QCOMPARE(store.text(QStringLiteral("k")), QStringLiteral("v"));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().contains(QStringLiteral("kept in memory")));
    }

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
        QVERIFY(store.setText(QStringLiteral("k"), QStringLiteral("v")));
        QVERIFY(readAll(file).contains("marker"));
        QVERIFY(store.setText(QStringLiteral("k"), QStringLiteral("w")));
        QVERIFY(!readAll(file).contains("marker"));
    }
};

QTEST_GUILESS_MAIN(TestPreferencesStore)
#include "tst_preferences_store.moc"

/*
 * Checks that DataProtection seals texts under a key kept in a file and opens them again, and what
 * it does when the text, the key file or the disk is damaged. Each test works in its own temporary
 * folder, and a second object on the same path plays the part of a later run. The key is made or
 * read on first use and not in the constructor, so the faults have to be in place before the first
 * protect() or unprotect(). LogCapture counts the messages, as each key problem may be reported
 * only once.
 */
#include "support/file_faults.h"
#include "support/test_support.h"
#include "system/services/data_protection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestDataProtection : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString keyFile(const char *name = "user.key") const
    {
        return m_dir->filePath(QLatin1String(name));
    }

private Q_SLOTS:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("token") << QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJleHAiOjF9.sig");
        QTest::newRow("empty") << QString();
        // Includes a NUL character, so a conversion that stops at the first zero byte would lose
        // the end of the text.
        QTest::newRow("non-ASCII") << QStringLiteral("José ✓ \u0000 end");
    }
    void roundTrip()
    {
        QFETCH(QString, plain);
        DataProtection protection(keyFile());
        const auto sealed = protection.protect(plain);
        QVERIFY(sealed);
        QVERIFY(sealed->startsWith(QStringLiteral("v1:")));
        // Skipped for the empty text, because every string contains the empty string.
        if (!plain.isEmpty())
            QVERIFY(!sealed->contains(plain));
        QCOMPARE(protection.unprotect(*sealed), plain);
        // A fresh nonce each time: equal secrets do not give equal stored texts.
        QVERIFY(protection.protect(plain) != sealed);

        // Another process of the same user reads it through the key file.
        DataProtection later(keyFile());
        // The second object has no memory of the first, so it can only have the key from the file.
        QCOMPARE(later.unprotect(*sealed), plain);
    }

    void keyFileCreatedOnFirstUseForOwnerOnly()
    {
        const QString path = m_dir->filePath(QStringLiteral("nested/dir/user.key"));
        DataProtection protection(path);
        // Making the object must not touch the disk; the key and its two missing folders appear
        // with the first protect().
        QVERIFY(!QFile::exists(path));
        QVERIFY(protection.protect(QStringLiteral("x")));
        QCOMPARE(QFileInfo(path).size(), 32);
        QVERIFY(TestSupport::ownerOnly(path));
    }

    void foreignOrDamagedValuesReadAsNothing_data()
    {
        // How the stored text is made from a value sealed under this user's key
        // ("OWN", the full text; "BOX", its base64 part) or another key ("OTHER").
        QTest::addColumn<QString>("stored");
        QTest::newRow("another user's key") << QStringLiteral("OTHER");
        QTest::newRow("altered ciphertext") << QStringLiteral("v1:ALTERED");
        QTest::newRow("not base64") << QStringLiteral("v1:@@@not base64@@@");
        // Four base64 characters give only three bytes, so the length has to be checked before the
        // parts are cut out.
        QTest::newRow("shorter than nonce and tag") << QStringLiteral("v1:AAAA");
        QTest::newRow("no version") << QStringLiteral("BOX");
        QTest::newRow("unknown version") << QStringLiteral("v2:BOX");
        QTest::newRow("plain text") << QStringLiteral("secret");
        QTest::newRow("empty") << QString();
    }
    void foreignOrDamagedValuesReadAsNothing()
    {
        QFETCH(QString, stored);
        DataProtection protection(keyFile());
        const QString own = *protection.protect(QStringLiteral("secret"));
        // Skips the three characters of "v1:" to get at the bytes behind them.
        QByteArray box = QByteArray::fromBase64(own.mid(3).toLatin1());
        // Flipping a single bit is enough: the value must be refused as a whole and not opened to
        // a slightly different text.
        box[box.size() - 1] = char(box.at(box.size() - 1) ^ 1);
        stored.replace(QStringLiteral("OTHER"),
                       *DataProtection(keyFile("other.key")).protect(QStringLiteral("secret")));
        stored.replace(QStringLiteral("ALTERED"), QString::fromLatin1(box.toBase64()));
        stored.replace(QStringLiteral("BOX"), own.mid(3));

        // The untouched value still opens, so the missing result below comes from the change and
        // not from a broken key.
        QCOMPARE(protection.unprotect(own), QStringLiteral("secret"));
        QCOMPARE(protection.unprotect(stored), std::nullopt);
    }

    void unusableKeyFileIsSetAside()
    {
        {
            QFile f(keyFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Nine bytes where a key has 32. The block closes the file, so the content is on disk
            // before the key is read.
            f.write("too short");
        }
        TestSupport::LogCapture log;
        DataProtection protection(keyFile());
        const auto sealed = protection.protect(QStringLiteral("v"));
        QVERIFY(sealed);
        QCOMPARE(protection.unprotect(*sealed), QStringLiteral("v"));
        QCOMPARE(log.lines().size(), 1);

        const QStringList aside =
            QDir(m_dir->path()).entryList({QStringLiteral("user.key.corrupt-*")});
        QCOMPARE(aside.size(), 1);
        QFile old(m_dir->filePath(aside.first()));
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The old file is renamed with its content intact, not overwritten, and a full new key
        // takes its place.
        QCOMPARE(old.readAll(), QByteArray("too short"));
        QCOMPARE(QFileInfo(keyFile()).size(), 32);
    }

    void keyThatCannotBeSavedServesThisRun()
    {
        {
            // A plain file stands where the key's folder should be, so the folder cannot be
            // created. This works whatever rights the test runs with.
            QFile blocker(keyFile("blocker"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        TestSupport::LogCapture log;
        DataProtection protection(m_dir->filePath(QStringLiteral("blocker/user.key")));
        const auto sealed = protection.protect(QStringLiteral("v"));
        QVERIFY(sealed);
        QCOMPARE(protection.unprotect(*sealed), QStringLiteral("v"));
        // One message covers both calls: the key is kept in memory after the failed save and not
        // made anew.
        QCOMPARE(log.lines().size(), 1);
    }
    void keyIsNotSavedEmptyOnAFullDisk()
    {
        TestSupport::LogCapture log;
        {
            DataProtection protection(keyFile());
            // Set up after the object but before its first use, so the fault hits the moment when
            // the key is written.
            FileFaults::FullDisk full;
            QVERIFY(protection.protect(QStringLiteral("v")));
        }
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().contains(QStringLiteral("not saved")));
        // No empty key stands in the way of the next run's key.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        DataProtection next(keyFile());
        QVERIFY(next.protect(QStringLiteral("v")));
        QCOMPARE(QFileInfo(keyFile()).size(), 32);
    }

    // A key that is there but cannot be read now opens every stored secret once
    // it can be read again: it is neither set aside nor replaced, and nothing is
    // sealed under another key meanwhile.
    void unreadableKeyIsLeftAlone_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("key not readable") << QStringLiteral("file");
        QTest::newRow("folder not searchable") << QStringLiteral("folder");
        QTest::newRow("a folder where the key is") << QStringLiteral("folder at path");
    }
    void unreadableKeyIsLeftAlone()
    {
        QFETCH(QString, fault);
        QVERIFY(FileFaults::openToOthers(m_dir->path()));
        const QString folder = m_dir->filePath(QStringLiteral("keys"));
        const QString path = folder + QStringLiteral("/user.key");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(FileFaults::openToOthers(folder));
        QString sealed;
        // In this case no key can exist, so sealed stays empty and the last check of the test is
        // skipped.
        if (fault == QLatin1String("folder at path"))
            QVERIFY(QDir().mkpath(path));
        else
            sealed = *DataProtection(path).protect(QStringLiteral("secret"));
        // Taking the rights from the folder hides the key file without changing it; otherwise the
        // key itself is locked.
        const QString locked = fault == QLatin1String("folder") ? folder : path;
        const QFile::Permissions rights = QFile::permissions(locked);
        if (fault != QLatin1String("folder at path"))
            QVERIFY(QFile::setPermissions(locked, {}));

        TestSupport::LogCapture log;
        DataProtection protection(path);
        {
            // Root reads files whatever their permission bits say, so without this guard the fault
            // would have no effect in a run as root.
            FileFaults::WithoutRootRights nobody;
            QCOMPARE(protection.unprotect(sealed), std::nullopt);
        }
        QVERIFY(QFile::setPermissions(locked, rights));
        // The rights are back, yet the same object still refuses to seal: it keeps to the failure
        // of its first use instead of making or loading a key halfway through a run.
        QCOMPARE(protection.protect(QStringLiteral("new")), std::nullopt);
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().contains(QStringLiteral("neither read nor stored")),
                 qPrintable(log.lines().first()));
        // Exactly the one entry is left, so the key was not renamed and no new file was put beside
        // it.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"user.key"});
        if (!sealed.isEmpty())
            QCOMPARE(DataProtection(path).unprotect(sealed), QStringLiteral("secret"));
    }
};

QTEST_GUILESS_MAIN(TestDataProtection)
#include "tst_data_protection.moc"

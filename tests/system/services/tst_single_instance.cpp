#include "system/services/single_instance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

constexpr char kHoldArgument[] = "--hold-instance-lock";

// The first copy, in a process of its own: it claims the folder, says so, and
// prints a line each time a later launch asks it to show its window.
int holdLock(const QString &folder, const QString &lockFolder)
{
    SingleInstance instance(folder, lockFolder);
    if (instance.claim() != SingleInstance::Claim::first)
        return 2;
    QObject::connect(&instance, &SingleInstance::showRequested, [] {
        std::puts("shown");
        std::fflush(stdout);
    });
    std::puts("claimed");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_first;

    QString folder() const { return m_dir->filePath(QStringLiteral("user")); }

    // Starts the first copy and waits until it holds the lock.
    bool startFirst(const QString &configFolder = {}, const QString &lockFolder = {})
    {
        m_first = std::make_unique<QProcess>();
        m_first->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_first->start(QCoreApplication::applicationFilePath(),
                       {QLatin1String(kHoldArgument),
                        configFolder.isEmpty() ? folder() : configFolder,
                        lockFolder});
        return nextLine() == "claimed";
    }

    QByteArray nextLine()
    {
        while (!m_first->canReadLine()) {
            if (!m_first->waitForReadyRead(60000))
                return {};
        }
        return m_first->readLine().trimmed();
    }

private Q_SLOTS:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup()
    {
        if (m_first) {
            m_first->kill();
            m_first->waitForFinished();
            m_first.reset();
        }
    }

    void laterLaunchHandsOverToTheFirst()
    {
        QVERIFY(startFirst());
        // A lock held for hours by a running copy is not stale.
        QFile lock(folder() + QStringLiteral("/instance.lock"));
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                 QFileDevice::FileModificationTime));
        lock.close();

        SingleInstance later(folder());
        QCOMPARE(later.claim(), SingleInstance::Claim::another);
        QSignalSpy handedOver(&later, &SingleInstance::handedOver);
        later.askFirstToShow();
        QVERIFY(handedOver.wait(60000));
        QCOMPARE(handedOver.first().first().toBool(), true);
        QCOMPARE(nextLine(), QByteArray("shown"));
    }

    void lockOfAKilledCopyDoesNotBlock()
    {
        QVERIFY(startFirst());
        m_first->kill();
        QVERIFY(m_first->waitForFinished());
        QVERIFY(QFile::exists(folder() + QStringLiteral("/instance.lock")));

        SingleInstance next(folder());
        QCOMPARE(next.claim(), SingleInstance::Claim::first);
        // It also took over the socket name the killed copy left behind.
        QSignalSpy shown(&next, &SingleInstance::showRequested);
        SingleInstance later(folder());
        QCOMPARE(later.claim(), SingleInstance::Claim::another);
        QSignalSpy handedOver(&later, &SingleInstance::handedOver);
        later.askFirstToShow();
        QVERIFY(shown.wait(60000));
        QCOMPARE(handedOver.size(), 1);
        QCOMPARE(handedOver.first().first().toBool(), true);
    }

    void nobodyListeningIsReported()
    {
        SingleInstance later(folder());
        QSignalSpy handedOver(&later, &SingleInstance::handedOver);
        later.askFirstToShow();
        QVERIFY(handedOver.wait(60000));
        QCOMPARE(handedOver.first().first().toBool(), false);
    }

    // The config folder cannot take a file (full, or not writable): the lock
    // lives in the runtime folder, so the second launch still hands over
    // rather than opening a second window.
    void aConfigFolderThatTakesNothingStillHandsOver()
    {
        QFile blocker(m_dir->filePath(QStringLiteral("config")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A folder under a file can never be made.
        const QString config = blocker.fileName() + QStringLiteral("/talvyn-connect");
        const QString runtime = m_dir->filePath(QStringLiteral("runtime"));
        QVERIFY(startFirst(config, runtime));

        SingleInstance later(config, runtime);
        QCOMPARE(later.claim(), SingleInstance::Claim::another);
        QVERIFY(later.lockPath().startsWith(runtime + QLatin1Char('/')));
        QSignalSpy handedOver(&later, &SingleInstance::handedOver);
        later.askFirstToShow();
        QVERIFY(handedOver.wait(60000));
        QCOMPARE(handedOver.first().first().toBool(), true);
        QCOMPARE(nextLine(), QByteArray("shown"));
        // Without a runtime folder the same config folder cannot be checked.
        SingleInstance unchecked(config);
        QCOMPARE(unchecked.claim(), SingleInstance::Claim::unchecked);
    }

    // One runtime folder serves every config folder of the user.
    void oneRuntimeFolderKeepsConfigFoldersApart()
    {
        const QString runtime = m_dir->filePath(QStringLiteral("runtime"));
        SingleInstance one(folder(), runtime);
        SingleInstance other(m_dir->filePath(QStringLiteral("other user")), runtime);
        QCOMPARE(one.claim(), SingleInstance::Claim::first);
        QCOMPARE(other.claim(), SingleInstance::Claim::first);
        QVERIFY(one.lockPath() != other.lockPath());
    }

    void otherFoldersAreOtherUsers()
    {
        SingleInstance one(folder());
        SingleInstance other(m_dir->filePath(QStringLiteral("other user")));
        QCOMPARE(one.claim(), SingleInstance::Claim::first);
        QCOMPARE(other.claim(), SingleInstance::Claim::first);
        QVERIFY(one.serverName() != other.serverName());
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], kHoldArgument) == 0)
        return holdLock(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_single_instance.moc"

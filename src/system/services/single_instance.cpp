#include "single_instance.h"

#include "app_local_logger.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace {

const AppLocalLogger &logger()
{
    static const AppLocalLogger log("talvyn.instance");
    return log;
}

const QByteArray kShow = QByteArrayLiteral("show\n");

} // namespace

SingleInstance::SingleInstance(QString folder, QString lockFolder, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(folder))
    , m_lockFolder(std::move(lockFolder))
{}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName() const
{
    // A short name (socket paths are limited) that differs per user folder.
    const QByteArray digest =
        QCryptographicHash::hash(QDir::cleanPath(m_folder).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("talvyn-connect-") + QString::fromLatin1(digest.toHex().left(24));
}

SingleInstance::Claim SingleInstance::claim()
{
    // The runtime folder is shared by every config folder of the user: the
    // lock is named after the instance there.
    if (!m_lockFolder.isEmpty() && QDir().mkpath(m_lockFolder)) {
        m_lockPath = m_lockFolder + QLatin1Char('/') + serverName() + QStringLiteral(".lock");
    } else if (QDir().mkpath(m_folder)) {
        m_lockPath = m_folder + QStringLiteral("/instance.lock");
    } else {
        logger().w(QStringLiteral("Instance lock not checked: %1 cannot be created").arg(m_folder));
        return Claim::unchecked;
    }
    auto lock = std::make_unique<QLockFile>(m_lockPath);
    // The lock lasts the whole run: only a dead owner makes it stale, never its age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return Claim::another;
        logger().w(QStringLiteral("Instance lock %1 not checked (error %2); running anyway")
                       .arg(m_lockPath)
                       .arg(int(lock->error())));
        return Claim::unchecked;
    }
    m_lock = std::move(lock);
    listen();
    return Claim::first;
}

void SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock, any socket of this name was left by a copy that died.
    QLocalServer::removeServer(serverName());
    if (!m_server->listen(serverName())) {
        logger().w(QStringLiteral("Later launches cannot reach this one: %1")
                       .arg(m_server->errorString()));
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Anything but the one known message is ignored.
                while (socket->canReadLine()) {
                    if (socket->readLine(64) == kShow)
                        Q_EMIT showRequested();
                }
                if (socket->bytesAvailable() > 64)
                    socket->abort();
            });
        }
    });
}

void SingleInstance::askFirstToShow()
{
    auto *socket = new QLocalSocket(this);
    // Always from the event loop: a refused connection fails inside
    // connectToServer(), before the caller can wait for the answer.
    const auto finish = [this, socket](bool delivered) {
        socket->disconnect(this);
        socket->deleteLater();
        QMetaObject::invokeMethod(
            this, [this, delivered] { Q_EMIT handedOver(delivered); }, Qt::QueuedConnection);
    };
    connect(socket, &QLocalSocket::connected, this, [socket] { socket->write(kShow); });
    connect(socket, &QLocalSocket::bytesWritten, this, [socket, finish] {
        if (socket->bytesToWrite() == 0)
            finish(true);
    });
    connect(socket, &QLocalSocket::errorOccurred, this, [finish](QLocalSocket::LocalSocketError) {
        logger().w(QStringLiteral("The running copy could not be reached"));
        finish(false);
    });
    socket->connectToServer(serverName());
}

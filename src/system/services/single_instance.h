#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

/*
 * One running copy of the client per user. Each copy rewrites the whole
 * preferences file from its own memory, and the backend rotates refresh tokens,
 * so a second copy would write back a revoked token and sign the user out. The
 * first copy holds a lock file and listens on a local socket that only this
 * user may reach; a later launch finds the lock, asks the first copy to bring
 * its window forward, and exits. A lock left by a copy that was killed names a
 * process that no longer runs and is taken over. The lock lives in the user's
 * runtime folder when one is given (a memory-backed folder of this user's
 * only), so that a full or unwritable config folder does not let a second
 * copy run; the config folder names the instance. Owned by main() for the
 * whole run.
 */
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // folder: the per-user config folder the copy works on; lockFolder: where
    // the lock goes (the runtime folder), or folder itself when empty or unusable.
    explicit SingleInstance(QString folder, QString lockFolder = {}, QObject *parent = nullptr);
    ~SingleInstance() override;

    enum class Claim {
        // This is the only copy: it holds the lock and hears later launches.
        first,
        // Another copy holds the lock: hand over and exit.
        another,
        // The lock could not be checked (folder not writable...): run anyway.
        unchecked,
    };
    Claim claim();

    // Asks the copy that holds the lock to show its window; handedOver() follows.
    void askFirstToShow();

    // The local socket's name for this folder (tests).
    QString serverName() const;
    // The lock file's path once claim() has chosen it (tests).
    QString lockPath() const { return m_lockPath; }

Q_SIGNALS:
    // A later launch asked this copy to show its window.
    void showRequested();
    // After askFirstToShow(): whether the message reached the first copy.
    void handedOver(bool delivered);

private:
    void listen();

    QString m_folder;
    QString m_lockFolder;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

#pragma once

#include <QObject>
#include <QString>

/*
 * What the user must hear of the files the app keeps (the sign-in, the
 * settings): a write that did not reach the disk, whose value is kept in
 * memory so the app goes on but is lost at the next start; and a settings
 * file that could not be read and was set aside, so the app starts afresh
 * (signed out). A full disk, a folder that cannot be written or a damaged
 * file is the user's to mend: each is told once a run, in the window, with
 * where, not only in the log. The stores report here; the window tells. One
 * instance for the run.
 */
class StorageNotice : public QObject
{
    Q_OBJECT

public:
    static StorageNotice &instance();

    // A write of the sign-in or a setting to the file at path did not reach
    // the disk. The first report of the run emits notKept(); later ones only
    // stay untold.
    void reportNotKept(const QString &path);
    // Reported and not yet told in the window.
    bool isUntold() const { return m_notKept.reported && !m_notKept.told; }
    // The window has told the user: later reports stay silent.
    void markTold() { m_notKept.told = true; }
    // Where the first write failed.
    QString notKeptPath() const { return m_notKept.path; }

    // The file at path could not be read and is kept as aside; the store
    // started without it. The first report of the run emits setAside().
    void reportSetAside(const QString &path, const QString &aside);
    bool isSetAsideUntold() const { return m_setAside.reported && !m_setAside.told; }
    void markSetAsideTold() { m_setAside.told = true; }
    QString setAsidePath() const { return m_setAside.path; }
    QString asidePath() const { return m_asidePath; }

    // Tests: as at start.
    void resetForTests();

Q_SIGNALS:
    void notKept();
    void setAside();

private:
    StorageNotice() = default;

    struct Report
    {
        bool reported = false;
        bool told = false;
        QString path;
    };
    Report m_notKept;
    Report m_setAside;
    QString m_asidePath;
};

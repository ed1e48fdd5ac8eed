#pragma once

#include <QObject>

/*
 * Whether what this run keeps (the sign-in, the settings) reaches the disk. A
 * store whose write fails keeps the value in memory, so the app goes on, but
 * it is lost on the next start: the user must hear that once, in the window,
 * not only in the log (a full disk or a folder that cannot be written is
 * theirs to mend). The stores report here; the window tells. One instance
 * for the run.
 */
class StorageNotice : public QObject
{
    Q_OBJECT

public:
    static StorageNotice &instance();

    // A write of the sign-in or a setting did not reach the disk. The first
    // report of the run emits notKept(); later ones only stay untold.
    void reportNotKept();
    // Reported and not yet told in the window.
    bool isUntold() const { return m_reported && !m_told; }
    // The window has told the user: later reports stay silent.
    void markTold() { m_told = true; }
    // Tests: as at start.
    void resetForTests();

Q_SIGNALS:
    void notKept();

private:
    StorageNotice() = default;

    bool m_reported = false;
    bool m_told = false;
};

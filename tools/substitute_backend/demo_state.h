#pragma once

#include "request_journal.h"

#include <QDate>
#include <QString>

#include <memory>

class SubstituteBackend;

/*
 * A demo's state kept in a folder across restarts and days: the day the demo
 * first started (its history is dated from that month) and the journal of
 * the requests that changed its samples. On start, and whenever the bank's
 * day changes while it runs, the samples are made anew for the current time
 * and the journal answered again over them: the work done in the demo stays,
 * while the sample history, the report periods and the invoices move on with
 * the calendar. The folder also keeps the server's signing key and sessions,
 * and the service signatures and reset codes it handed out, so a restart signs
 * no one out and refuses no credential the app holds; it is readable by its
 * owner alone. Deleting the folder starts the demo over.
 */
class DemoState
{
public:
    explicit DemoState(const QString &folder);

    // Reads the folder's first start, or keeps now as it; false with the reason when the
    // folder cannot be written.
    bool open(qint64 now, QString *error);
    // The server signs with the folder's key and keeps its sessions and the credentials it
    // issued there; before start().
    bool keepSessions(SubstituteBackend &server, QString *error);
    // Loads the demo samples for the server's now and answers the journal again over them,
    // while no request is answered; gives how many kept requests were answered again.
    int restore(SubstituteBackend &server);
    // Restores again when the bank's day (Jakarta) changed since the last restore; true then.
    bool rollOver(SubstituteBackend &server);
    std::shared_ptr<RequestJournal> journal() const { return m_journal; }

private:
    QString m_folder;
    QDate m_historyStart;
    QDate m_restoredDay;
    std::shared_ptr<RequestJournal> m_journal;
};

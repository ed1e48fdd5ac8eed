#pragma once

#include "request_log.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <mutex>

// One request that changed what the server knows, with the server's time and the ids its
// answer drew.
struct JournalEntry
{
    qint64 at = 0; // seconds since the epoch, the server's clock
    RecordedRequest request;
    QStringList ids;
};

/*
 * The requests that changed a demo's samples, kept in a folder (one JSON line
 * each, the files they carried beside them by digest), so that a restart can
 * answer them again over fresh samples and come back to the same state. Reads,
 * sign-ins, analytics and the test switches change nothing worth keeping and
 * are left out. Thread-safe; the server appends from its worker threads.
 */
class RequestJournal
{
public:
    explicit RequestJournal(const QString &folder);

    // Whether a request of this method and path changes what later requests read.
    static bool keeps(const QString &method, const QString &path);

    // False when the folder could not be written; the demo then runs without keeping.
    bool append(const JournalEntry &entry);
    // The entries in the order they were appended; a line cut short by a kill is skipped.
    QList<JournalEntry> read() const;

private:
    QString m_folder;
    mutable std::mutex m_mutex;
};

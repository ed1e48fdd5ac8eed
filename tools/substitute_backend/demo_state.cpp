/*
 * Ties a demo server to its folder and rebuilds its samples by loading them afresh and replaying
 * the journal over them. open() has to come first, since it settles the history start that
 * restore() hands to the sample loader. restore() notes the Jakarta day it ran on, and rollOver()
 * compares against that day to decide whether to run it again.
 */
#include "demo_state.h"

#include "demo_samples.h"
#include "substitute_backend.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

constexpr qint64 kJakarta = 7 * 3600;
constexpr const char *kStartName = "history-start";
constexpr const char *kIssuedName = "issued.json";

// Shifting the seconds by seven hours and reading them as UTC gives Jakarta's date: 18:00 UTC on
// the 3rd becomes 01:00 on the 4th.
QDate bankDayOf(qint64 secondsSinceEpoch)
{
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch + kJakarta, Qt::UTC).date();
}

} // namespace

DemoState::DemoState(const QString &folder)
    : m_folder(folder)
    , m_journal(std::make_shared<RequestJournal>(folder))
{}

bool DemoState::open(qint64 now, QString *error)
{
    const QDir folder(m_folder);
    // The kept requests and the signing key are the owner's alone.
    if (!folder.mkpath(QStringLiteral(".")) ||
        !QFile::setPermissions(
            m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        *error = QStringLiteral("cannot make %1").arg(m_folder);
        return false;
    }
    QFile start(folder.filePath(QLatin1String(kStartName)));
    if (start.open(QIODevice::ReadOnly)) {
        m_historyStart =
            QDate::fromString(QString::fromLatin1(start.readAll().trimmed()), Qt::ISODate);
        // A file without a readable date falls through and is written anew, as on a first start.
        if (m_historyStart.isValid())
            return true;
    }
    // Eighteen months of history before the month the demo first started in.
    const QDate today = bankDayOf(now);
    // Any day in March 2025 gives 2023-09-01.
    m_historyStart = QDate(today.year(), today.month(), 1).addMonths(-18);
    // QSaveFile replaces the file only on commit(), so a failed write leaves no half-written date
    // behind.
    QSaveFile written(start.fileName());
    const QByteArray text = m_historyStart.toString(Qt::ISODate).toLatin1() + '\n';
    if (!written.open(QIODevice::WriteOnly) || written.write(text) != text.size() ||
        !written.commit()) {
        *error = QStringLiteral("cannot write %1").arg(written.fileName());
        return false;
    }
    return true;
}

bool DemoState::keepSessions(SubstituteBackend &server, QString *error)
{
    return server.tokens().keepIn(m_folder, error) &&
           server.keepIssuedIn(QDir(m_folder).filePath(QLatin1String(kIssuedName)), error);
}

int DemoState::restore(SubstituteBackend &server)
{
    int answered = 0;
    server.exclusively([&] {
        DemoSamples::load(server, QStringLiteral("demo"), m_historyStart);
        for (const JournalEntry &entry : m_journal->read())
            answered += server.replay(entry);
        m_restoredDay = bankDayOf(server.now());
    });
    return answered;
}

bool DemoState::rollOver(SubstituteBackend &server)
{
    if (bankDayOf(server.now()) == m_restoredDay)
        return false;
    restore(server);
    return true;
}

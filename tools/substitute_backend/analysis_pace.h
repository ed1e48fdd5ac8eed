#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct SampleData;

/*
 * How long the analysis backends take over a session handed in for analysis:
 * it waits in the queue for a minute, is analysed for two more, then ends.
 * A session's status is derived from when it was handed in and the server's
 * clock, so each list or refresh reads where it has got to (the app does not
 * poll) and a test steps the clock to move it on. A file the analysis cannot
 * read ends failed with its own reason; the session ends failed when none of
 * its files could be read. A session whose upload stopped before it was handed
 * in is never analysed: it ends failed once its files stopped coming.
 */
namespace AnalysisPace {

constexpr qint64 kQueuedSeconds = 60;
constexpr qint64 kAnalysedAfterSeconds = 180;
// An upload that sent nothing for this long and was never handed in has been given up
// (stopped, or its hand-in lost): it ends failed rather than reading as on its way.
constexpr qint64 kUnfinishedUploadSeconds = 600;
// The remark of each file of such a session; short enough for the details' remark column.
inline constexpr char kUnfinishedUploadRemark[] = "Unggahan tidak selesai, sesi tidak dianalisa";

// The wire status of an analysis handed in `elapsed` seconds ago whose files
// could (readable) or could not be read.
QString statusAfter(qint64 elapsed, bool readable);

// Why the analysis cannot read an uploaded statement or report, or an empty
// text when it can: it reads PDF documents only, and none locked by a password.
QString refusalOf(const QByteArray &head);

// Ends failed an upload session never handed in whose last file (or opening, without one)
// came kUnfinishedUploadSeconds or more ago; a hand-in after it still takes it up.
template<typename Session>
void endUnfinishedUpload(Session &session, qint64 now)
{
    if (session.status != QLatin1String("PENDING_UPLOAD") &&
        session.status != QLatin1String("SUCCESS_UPLOAD"))
        return;
    QDateTime last = QDateTime::fromString(session.createdAt, Qt::ISODateWithMs);
    for (const auto &file : session.files)
        last = qMax(last, QDateTime::fromString(file.createdAt, Qt::ISODateWithMs));
    if (!last.isValid() || now - last.toSecsSinceEpoch() < kUnfinishedUploadSeconds)
        return;
    session.status = QStringLiteral("FAILED_UPLOAD");
    for (auto &file : session.files) {
        file.status = QStringLiteral("FAILED_UPLOAD");
        file.description = QString::fromUtf8(kUnfinishedUploadRemark);
    }
}

// Moves a handed-in session (submittedAt > 0, seconds since the epoch) and its
// files to where the clock says they are. doneRemark gives a read file's remark
// once analysed, by its place in the session. True when this call saw it end
// analysed, the moment the backend bills it. One not handed in is only ended
// when its upload was given up.
template<typename Session, typename Remark>
bool settle(Session &session, qint64 now, Remark doneRemark)
{
    if (session.submittedAt <= 0) {
        endUnfinishedUpload(session, now);
        return false;
    }
    const bool wasDone = session.status == QLatin1String("SUCCESS_PUBLISH");
    const qint64 elapsed = now - session.submittedAt;
    bool anyRead = false;
    for (qsizetype i = 0; i < session.files.size(); ++i) {
        auto &file = session.files[i];
        const bool readable = file.refusal.isEmpty();
        anyRead = anyRead || readable;
        const QString status = statusAfter(elapsed, readable);
        if (status == file.status)
            continue;
        file.status = status;
        if (status == QLatin1String("SUCCESS_PUBLISH"))
            file.description = doneRemark(i);
        else if (status == QLatin1String("FAILED_PUBLISH"))
            file.description = file.refusal;
        else if (status == QLatin1String("PROCESSING_PUBLISH"))
            file.description = QStringLiteral("Analisa berjalan");
        else
            file.description = QStringLiteral("Menunggu antrean analisa");
    }
    session.status = statusAfter(elapsed, anyRead || session.files.isEmpty());
    return !wasDone && session.status == QLatin1String("SUCCESS_PUBLISH");
}

// Moves every paced analysis of the credit-bureau and bank-statement backends
// on to now, and counts each one that ended analysed in the bill at the moment
// it ended: the lists, the usage and the invoices read one state.
void settleAll(SampleData &data, qint64 now);

} // namespace AnalysisPace

/*
 * Derives the progress of analyses from elapsed time and passes finished ones to billing.
 * statusAfter maps an age to a wire status, and refusalOf gives the reason a document cannot be
 * read. settleAll runs the settle template over the paced sessions, which calls statusAfter for
 * each file and then for the session.
 */
#include "analysis_pace.h"

#include "demo_downloads.h"
#include "sample_data.h"

#include <QDateTime>

#include <utility>

// Each bound belongs to the next state: 59 seconds still waits, 60 and 179 are processing, 180 has
// ended. Readability matters only at the end.
QString AnalysisPace::statusAfter(qint64 elapsed, bool readable)
{
    if (elapsed < kQueuedSeconds)
        return QStringLiteral("WAITING_PUBLISH");
    if (elapsed < kAnalysedAfterSeconds)
        return QStringLiteral("PROCESSING_PUBLISH");
    return readable ? QStringLiteral("SUCCESS_PUBLISH") : QStringLiteral("FAILED_PUBLISH");
}

QString AnalysisPace::refusalOf(const QByteArray &head)
{
    // A PDF may carry a few bytes before its header; readers look in the first kilobyte.
    const qsizetype header = head.left(1024).indexOf("%PDF-");
    if (header < 0)
        return QStringLiteral("Berkas bukan dokumen PDF, unggah ulang dalam format PDF");
    if (head.contains("/Encrypt"))
        return QStringLiteral("Berkas PDF terkunci kata sandi, unggah tanpa kata sandi");
    return QString();
}

void AnalysisPace::settleAll(SampleData &data, qint64 now)
{
    // Dated when the analysis ended, not when it was noticed: a session submitted at 1000 and
    // first settled at 5000 is recorded at 1180.
    const auto bill = [&](const QString &type, qint64 submittedAt) {
        data.billing.recordUse(
            type, QDateTime::fromSecsSinceEpoch(submittedAt + kAnalysedAfterSeconds, Qt::UTC));
    };
    for (const auto &[bureau, type] :
         {std::pair("slik", "SLIK"), std::pair("pefindo", "ANALISA_SKOR_KREDIT_PEFINDO")}) {
        const auto found = data.creditBureaus.find(QString::fromLatin1(bureau));
        if (found == data.creditBureaus.end() || !found->paced)
            continue;
        const bool slik = QByteArray(bureau) == "slik";
        for (CreditReportSession &session : found->sessions) {
            // settle returns true only on the call that moves the session into SUCCESS_PUBLISH, so
            // settling it again does not bill it twice.
            const bool done = settle(session, now, [&](qsizetype n) {
                // The debtor's own standing, the same at both bureaus and on every reading.
                const DemoDownloads::CreditStanding standing = DemoDownloads::standingOf(
                    DemoDownloads::debtorNikOf(session.files.at(n), session.sessionName));
                return slik ? QStringLiteral("Kolektibilitas %1").arg(standing.collectability)
                            : QStringLiteral("Skor kredit %1").arg(standing.score);
            });
            if (done)
                bill(QString::fromLatin1(type), session.submittedAt);
        }
    }
    if (data.bankStatements.paced) {
        for (BankStatementSession &session : data.bankStatements.sessions) {
            if (settle(session, now, [](qsizetype) { return QStringLiteral("Analisa selesai"); }))
                bill(QStringLiteral("ANALISA_MUTASI_REKENING"), session.submittedAt);
        }
    }
}

#include "analysis_pace.h"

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

/*
 * Builds the fixed credit report sessions that one bureau starts with, all for the same bank and
 * user. They cover the known statuses along with odd cases: unknown, lower-case and empty
 * statuses, missing keys, several date forms, a session of many files and one of none. The tables
 * are written newest first for reading and reversed before they are returned, because the routes
 * page from the end of each list. Ids follow from the bureau and the row number, so a caller can
 * name a session without searching for it.
 */
#include "credit_bureau_samples.h"

#include "sample_data.h"

#include <algorithm>

namespace CreditBureauSamples {

QString nameOf40()
{
    return QStringLiteral("Pengajuan KUR Mikro Bapak Sutrisno Tahap"); // 40 characters
}

QString nameOf41()
{
    return QStringLiteral("Pengajuan KPR Subsidi Ibu Ratna Wulandari"); // 41 characters
}

namespace {

// Pads the number to two digits: ("slik", 1) gives "slik-sesi-01".
QString sessionIdOf(const QString &bureau, int number)
{
    return QStringLiteral("%1-sesi-%2").arg(bureau).arg(number, 2, 10, QLatin1Char('0'));
}

// Size and creation time are the same for all sample files. Keys in absent are dropped only from
// replies: the field itself keeps its value, so a file whose reply lacks "fileId" can still be
// found by its id.
CreditReportFile file(const QString &id,
                      const QString &name,
                      const QString &status,
                      const QString &remark,
                      const QStringList &absent = {})
{
    CreditReportFile f;
    f.fileId = id;
    f.fileName = name;
    f.status = status;
    f.createdAt = QStringLiteral("2024-01-05T20:30:00.000Z");
    f.size = 48'213;
    f.description = remark;
    f.absent = absent;
    return f;
}

// 33 files, newest first: one in each status code, one in a code no table
// knows, then files lacking a remark, a name, an id and a status, then plain
// finished ones, so the last page holds three.
QList<CreditReportFile> manyFiles(const QString &sessionId)
{
    // Builds on the session id, which keeps file ids distinct between sessions and bureaus, as in
    // "slik-sesi-01-berkas-07".
    const auto id = [&](int n) {
        return QStringLiteral("%1-berkas-%2").arg(sessionId).arg(n, 2, 10, QLatin1Char('0'));
    };
    const auto name = [](int n) {
        return QStringLiteral("laporan_kredit_%1.pdf").arg(n, 2, 10, QLatin1Char('0'));
    };
    // clang-format off
    QList<CreditReportFile> files{
        file(id(1), name(1), "PENDING_UPLOAD",     "Berkas sedang dikirim"),
        file(id(2), name(2), "SUCCESS_UPLOAD",     "Berkas diterima"),
        file(id(3), name(3), "WAITING_PUBLISH",    "Menunggu antrean analisa"),
        file(id(4), name(4), "PROCESSING_PUBLISH", "Analisa berjalan"),
        file(id(5), name(5), "PENDING_PUBLISH",    "Analisa tertunda"),
        file(id(6), name(6), "SUCCESS_PUBLISH",    "Skor kredit 712"),
        file(id(7), name(7), "FAILED_UPLOAD",      "Kata sandi berkas salah"),
        file(id(8), name(8), "FAILED_PUBLISH",     "", {"description"}),
        file(id(9), name(9), "ARCHIVED",           "Status lama", {"fileName"}),
        file(id(10), name(10), "SUCCESS_PUBLISH",  "Tanpa pengenal", {"fileId", "status"}),
    };
    // clang-format on
    for (int n = 11; n <= 33; ++n)
        files.append(file(id(n), name(n), "SUCCESS_PUBLISH", "Skor kredit 688"));
    // Still newest first; standard() turns the list round.
    return files;
}

} // namespace

// Refers to the first row of the table in standard(). The two must be kept in step.
QString manyFilesId(const QString &bureau)
{
    return sessionIdOf(bureau, 1);
}

// Refers to the twelfth and last row in standard(). A row inserted above it would shift the
// numbers and leave a different session without files.
QString emptyId(const QString &bureau)
{
    return sessionIdOf(bureau, 12);
}

CreditBureauState standard(const QString &bureau,
                           const QString &bizId,
                           const QString &userId,
                           const QString &userName)
{
    struct Line
    {
        const char *status;
        // A QString and not a literal, because two rows take their names from nameOf40() and
        // nameOf41().
        QString name;
        const char *createdAt;
        const char *sessionId; // nullptr: the reply has none
    };
    // Newest first, as the list shows them; page 2 holds the last two.
    // clang-format off
    const QList<Line> lines{
        {"SUCCESS_PUBLISH",    "Analisa Kredit Modal Kerja Toko Sembako", "2024-01-05T20:30:00Z",     "SES-7F3A2B10"},
        {"PENDING_PUBLISH",    nameOf41(),                                "2024-01-05T10:15:00.000Z", "SES-7F3A2B09"},
        {"WAITING_PUBLISH",    nameOf40(),                                "2024-01-05T09:00:00.000Z", "SES-7F3A2B08"},
        {"PROCESSING_PUBLISH", "Kredit Usaha Bengkel Las Pak Darto",      "2024-01-04T16:45:00.000Z", "SES-7F3A2B07"},
        {"SUCCESS_UPLOAD",     "Refinancing Ruko Jalan Pemuda",           "2024-01-04T11:20:00.000Z", "SES-7F3A2B06"},
        {"PENDING_UPLOAD",     "Kredit Kendaraan Niaga CV Maju",          "2024-01-04T08:05:00.000Z", "SES-7F3A2B05"},
        {"FAILED_UPLOAD",      "Pinjaman Koperasi Tani Makmur",           "2024-01-03T14:30:00.000Z", "SES-7F3A2B04"},
        {"FAILED_PUBLISH",     "Kredit Investasi Mesin Jahit",            "2024-01-03T08:00:00",      "SES-7F3A2B03"},
        {"pending_upload",     "Modal Usaha Warung Bu Sri",               "2024-01-02T13:10:00.000Z", "ses-7f3a2b02"},
        {"",                   "Kredit Multiguna Pegawai",                "2024-01-02T09:40:00.000Z", "SES-7F3A2B01"},
        {"ARCHIVED",           "Arsip Analisa Desember",                  "2023-12-28T10:00:00.000Z", "SES-7F3A2A99"},
        {"SUCCESS_PUBLISH",    "Sesi Tanpa Berkas",                       "2023-12-27T10:00:00.000Z", nullptr},
    };
    // clang-format on
    CreditBureauState state;
    for (int i = 0; i < lines.size(); ++i) {
        const Line &line = lines.at(i);
        CreditReportSession session;
        // Rows count from 1, so the top and newest row becomes session 01.
        session.id = sessionIdOf(bureau, i + 1);
        session.bizId = bizId;
        session.userId = userId;
        session.userName = userName;
        // A null pointer removes the key from the reply, which a client sees differently from an
        // empty string.
        if (line.sessionId)
            session.sessionId = QString::fromLatin1(line.sessionId);
        else
            session.absent << QStringLiteral("sessionId");
        session.sessionName = line.name;
        session.bankCode = QStringLiteral("600123");
        // Status and date are copied as written, without checking or parsing, so the lower-case
        // and empty statuses and the date without a zone reach the client unchanged.
        session.status = QString::fromLatin1(line.status);
        session.createdAt = QString::fromLatin1(line.createdAt);
        if (session.id == manyFilesId(bureau)) {
            session.files = manyFiles(session.id);
        } else if (session.id != emptyId(bureau)) {
            // Files take over the status of their session; where that is empty they get "unknown",
            // so that the missing status is tested on the session alone.
            const QString status =
                session.status.isEmpty() ? QStringLiteral("unknown") : session.status;
            // Two files for each ordinary session, numbered without padding:
            // "slik-sesi-02-berkas-1" and "slik-sesi-02-berkas-2".
            for (int n = 1; n <= 2; ++n) {
                session.files.append(file(QStringLiteral("%1-berkas-%2").arg(session.id).arg(n),
                                          QStringLiteral("slip_%1.pdf").arg(n),
                                          status,
                                          QStringLiteral("Berkas ke-%1").arg(n)));
            }
        }
        // The backend keeps its lists oldest first and answers newest first.
        std::reverse(session.files.begin(), session.files.end());
        state.sessions.append(session);
    }
    // Puts session 12 first and session 01 last, so that pageOf() shows 01 at the top and sessions
    // uploaded later, which are appended, above it.
    std::reverse(state.sessions.begin(), state.sessions.end());
    return state;
}

} // namespace CreditBureauSamples

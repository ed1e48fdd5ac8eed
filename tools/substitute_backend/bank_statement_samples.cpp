/*
 * Builds the fixed set of bank-statement sessions and files that a backend can start with. Two
 * small builders, one for files and one for sessions, derive ids, names and times from a running
 * number, so the data is the same on each call. The set goes through the statuses, packages and
 * missing fields a client may meet, and is large enough to need a second page of both sessions and
 * files.
 */
#include "bank_statement_samples.h"

namespace BankStatementSamples {

// Has to stay equal to the id that standard() builds for session 1, the one that holds the files.
QString manyFilesId()
{
    return QStringLiteral("amr-sesi-01");
}

namespace {

BankStatementFile file(int n,
                       const QString &sessionId,
                       const QString &status,
                       const QString &remark,
                       const QStringList &absent = {})
{
    BankStatementFile f;
    // The number is padded to two digits: file 3 of "amr-sesi-01" becomes "amr-sesi-01-berkas-03".
    // The session id is part of it, so equal numbers in two sessions don't clash.
    f.fileId = QStringLiteral("%1-berkas-%2").arg(sessionId).arg(n, 2, 10, QLatin1Char('0'));
    f.fileName = QStringLiteral("mutasi_rekening_%1.pdf").arg(n, 2, 10, QLatin1Char('0'));
    // Odd numbers get the first bank and even ones the second, so neighbouring rows differ.
    f.bankName = n % 2 ? QStringLiteral("Bank Rakyat Indonesia") : QStringLiteral("Bank Mandiri");
    f.status = status;
    f.createdAt = QStringLiteral("2024-01-05T07:30:00.000Z");
    f.description = remark;
    f.absent = absent;
    return f;
}

} // namespace

// All sessions get the business and user passed in, so a list request for that business finds the
// whole set.
BankStatementState standard(const QString &bizId, const QString &userId, const QString &userName)
{
    BankStatementState state;
    state.bankNames = {QStringLiteral("Bank Central Asia"),
                       QStringLiteral("Bank Mandiri"),
                       QStringLiteral("Bank Negara Indonesia"),
                       QStringLiteral("Bank Rakyat Indonesia")};
    const auto session = [&](int n,
                             const QString &name,
                             const QString &package,
                             const QString &status,
                             const QStringList &absent = {}) {
        BankStatementSession s;
        s.id = QStringLiteral("amr-sesi-%1").arg(n, 2, 10, QLatin1Char('0'));
        s.bizId = bizId;
        s.userId = userId;
        s.userName = userName;
        s.sessionId = QStringLiteral("amr-%1-7f3K9q").arg(n, 2, 10, QLatin1Char('0'));
        s.sessionName = name;
        s.package = package;
        s.status = status;
        // The number serves as the minute, so times rise in the order of the list: session 11 is
        // created at 20:11. It has to stay below 60 to give a valid time.
        s.createdAt = QStringLiteral("2024-08-17T20:%1:00Z").arg(n, 2, 10, QLatin1Char('0'));
        s.absent = absent;
        return s;
    };
    // Listed newest first, so the last one added heads the first page.
    // clang-format off
    BankStatementSession many = session(1, "Mutasi CV Sinar Jaya 2023", "komprehensif", "SUCCESS_PUBLISH");
    // Files 1 to 9 each show a different status, and 8, 9 and 10 each lack one key of their row.
    // They are set before the session goes into the state below, which takes a copy.
    many.files = {
        file(1, many.id, "PENDING_UPLOAD",     "Berkas sedang dikirim"),
        file(2, many.id, "SUCCESS_UPLOAD",     "Berkas diterima"),
        file(3, many.id, "WAITING_PUBLISH",    "Menunggu antrean analisa"),
        file(4, many.id, "PROCESSING_PUBLISH", "Analisa berjalan"),
        file(5, many.id, "PENDING_PUBLISH",    "Analisa tertunda"),
        file(6, many.id, "SUCCESS_PUBLISH",    "Selesai"),
        file(7, many.id, "FAILED_UPLOAD",      "Kata sandi berkas salah"),
        file(8, many.id, "FAILED_PUBLISH",     "", {"description"}),
        file(9, many.id, "ARCHIVED",           "Status lama", {"bankName"}),
        file(10, many.id, "SUCCESS_PUBLISH",   "Tanpa nama", {"fileName"}),
    };
    // Brings the files to 14, so with ten rows a page, files 14 to 5 fill the first page and 4 to
    // 1 the second.
    for (int n = 11; n <= 14; ++n)
        many.files.append(file(n, many.id, "SUCCESS_PUBLISH", "Selesai"));
    // Eleven sessions put 11 to 2 on the first page and leave session 1, with its files, alone on
    // the second. Session 10 sends no package key, and session 11 names a package that is neither
    // "esensial" nor "komprehensif".
    state.sessions = {
        many,
        session(2,  "Mutasi Toko Makmur",          "esensial",     "PENDING_UPLOAD"),
        session(3,  "Mutasi UD Berkah",            "esensial",     "SUCCESS_UPLOAD"),
        session(4,  "Mutasi PT Lancar Abadi",      "komprehensif", "PROCESSING_PUBLISH"),
        session(5,  "Mutasi Koperasi Tani",        "komprehensif", "WAITING_PUBLISH"),
        session(6,  "Mutasi Bengkel Jaya",         "esensial",     "PENDING_PUBLISH"),
        session(7,  "Mutasi Warung Bu Sri",        "komprehensif", "FAILED_UPLOAD"),
        session(8,  "Mutasi CV Maju Terus",        "esensial",     "FAILED_PUBLISH"),
        session(9,  "Mutasi Lama",                 "komprehensif", "ARCHIVED"),
        session(10, "Mutasi tanpa paket",          "",             "SUCCESS_UPLOAD", {"package"}),
        session(11, "Mutasi paket tak dikenal",    "premium",      "SUCCESS_UPLOAD"),
    };
    // clang-format on
    return state;
}

} // namespace BankStatementSamples

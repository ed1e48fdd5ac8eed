/*
 * Turns stored KTP and NPWP checks and marketplace consent texts into Indonesian PDF statements.
 * Each check record is first flattened into a view of ready-to-print strings and flags; the views
 * fill a DemoFiles::Report, which drawn() renders or replaces with a bare page. One check sent
 * without a period gets a certificate of its own, while other sets become lines of a shared table.
 * The period selectors pick the checks by bank and by Jakarta calendar day, and consent documents
 * take their terms from HTML cut into paragraphs.
 */
#include "statement_documents.h"

#include "demo_files.h"

#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

// These three texts are also compared and counted as values: addCounts tallies by them and
// ktpTable tests against kFailed. An outcome spelled any other way would drop out of the counts.
const QString kMatch = QStringLiteral("Sesuai");
const QString kNoMatch = QStringLiteral("Tidak Sesuai");
const QString kFailed = QStringLiteral("Gagal Diproses");

// Blank is judged on the trimmed text, but a text that has content is returned as it came, with
// its outer spaces.
QString orDash(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("-") : text;
}

// The locale is named so that the months come out in Indonesian whatever the system's language is.
QString longDate(QDate date)
{
    return QLocale(QLocale::Indonesian, QLocale::Indonesia)
        .toString(date, QStringLiteral("d MMMM yyyy"));
}

// A stored time as the bank reads it: one with a zone in Jakarta's (UTC+7), a
// zoneless one as written, as the result popups show them.
std::optional<QDateTime> bankTime(const QString &stored)
{
    // Text that neither ISO form can read ends as nullopt, which sends sentText, sentShort and
    // sentDay to the list's own text.
    QDateTime at = QDateTime::fromString(stored, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(stored, Qt::ISODate);
    if (!at.isValid())
        return std::nullopt;
    // Text without a zone parses as local time, so this returns its clock reading unshifted.
    if (at.timeSpec() == Qt::LocalTime)
        return at;
    // The result carries Jakarta's clock under a UTC label: 18:30Z comes back as 01:30 on the next
    // day. Callers may only read its date and time; converting it to another zone again would
    // shift it twice.
    const QDateTime utc = at.toUTC();
    return QDateTime(utc.date(), utc.time(), Qt::UTC).addSecs(7 * 3600);
}

// Adds the WIB label without converting anything, so the value passed in must already hold
// Jakarta's clock, as the results of bankTime do.
QString longTime(const QDateTime &at)
{
    return longDate(at.date()) + at.toString(QStringLiteral(", HH:mm 'WIB'"));
}

// The time a check was sent, written in full; the list's text when the stored
// time cannot be read.
QString sentText(const QString &stored, const QString &listed)
{
    const std::optional<QDateTime> at = bankTime(stored);
    return at ? longTime(*at) : orDash(listed);
}

// The same, short enough for a table's column.
QString sentShort(const QString &stored, const QString &listed)
{
    const std::optional<QDateTime> at = bankTime(stored);
    return at ? at->toString(QStringLiteral("dd/MM/yyyy HH:mm")) : orDash(listed);
}

QString printedText(const QDateTime &printedAt)
{
    // Going through UTC first makes this work for a printing time in any zone: 03:00 UTC prints as
    // 10:00 WIB.
    return QStringLiteral("Dicetak pada %1.").arg(longTime(printedAt.toUTC().addSecs(7 * 3600)));
}

// The closing line of a statement: who issued it, where, and how it is valid.
QString issuedBy(const SampleBank &bank, const QString &service)
{
    // The brackets belong to the address, so a bank without one leaves no empty pair behind its
    // name.
    const QString where =
        bank.address.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(bank.address);
    return QStringLiteral("Surat keterangan ini diterbitkan secara elektronik oleh %1%2 melalui "
                          "layanan %3 Talvyn Connect dan sah tanpa tanda tangan.")
        .arg(orDash(bank.bizName), where, service);
}

QString birthDate(const QString &dob)
{
    // Only day-month-year with dashes and two-digit day and month is read. A missing value,
    // another layout or an impossible day such as 31-02 gives the dash.
    const QDate date = QDate::fromString(dob, QStringLiteral("dd-MM-yyyy"));
    return date.isValid() ? longDate(date) : QStringLiteral("-");
}

QString verdict(bool matched)
{
    return matched ? kMatch : kNoMatch;
}

// A comparison of a check that could not be processed never ran: it neither matched nor
// failed to.
QString comparison(bool ran, bool matched)
{
    return ran ? verdict(matched) : QStringLiteral("-");
}

// The one place the drawing may fail: a process without fonts (no GUI
// application) gets the bare page it always had.
QByteArray drawn(const DemoFiles::Report &report, const QString &fallbackTitle);

// ---- KTP -----------------------------------------------------------------

struct KtpView
{
    QString id;
    QString nik;
    QString name;
    QString dob;
    QString submittedBy;
    QString sentLong;
    QString sentShort;
    bool nikOk = false;
    bool nameOk = false;
    bool dobOk = false;
    // Tells whether the check's detail has a selfie entry at all. When false, faceOk says nothing
    // and must not count against the check.
    bool hasSelfie = false;
    bool faceOk = false;
    // Empty when the check carries no liveness result, which differs from a result of false;
    // liveScore has meaning only when this is set.
    std::optional<bool> live;
    int liveScore = 0;
    QString selfieName;
    QString state; // "COMPLETED", "FAILED" or "PENDING"
    // The outcome for the table and its counts. The certificate of a single check works out its
    // own, because there the selfie counts as well.
    QString listOutcome;
};

KtpView ktpView(const IdCheckRecord &check)
{
    // Keys missing from the detail read as an empty text or false, so an absent text prints as a
    // dash and an absent flag counts as not matched.
    const QJsonObject &d = check.detail;
    KtpView v;
    v.id = check.id;
    v.nik = orDash(d.value("nik").toString());
    v.name = orDash(d.value("name").toString());
    v.dob = birthDate(d.value("dob").toString());
    v.submittedBy = orDash(d.value("userName").toString());
    v.sentLong = sentText(d.value("createdAt").toString(), check.submittedAt);
    v.sentShort = sentShort(d.value("createdAt").toString(), check.submittedAt);
    v.nikOk = d.value("isNikVerified").toBool();
    v.nameOk = d.value("isNameVerified").toBool();
    v.dobOk = d.value("isBirthDateVerified").toBool();
    // The key's presence decides, not its value, so an entry holding an empty text still counts as
    // a selfie.
    v.hasSelfie = d.contains("selfieImageUrl");
    v.faceOk = d.value("similarityStatus").toBool();
    v.selfieName = d.value("selfieImageName").toString();
    const QJsonObject liveness = d.value("selfieImageLiveness").toObject();
    if (liveness.contains("is_live")) {
        v.live = liveness.value("is_live").toBool();
        v.liveScore = liveness.value("score").toInt();
    }
    // A detail without a status is taken as completed, which leaves the outcome to the result or
    // the flags below.
    v.state = d.value("idVerificationStatus").toString(QStringLiteral("COMPLETED"));
    // As the list and the bulk result show it: the list's own status where the
    // check has one, else the result the check was answered with, else its flags.
    const QJsonValue result = d.value("verificationResult");
    // The first source present wins. A list status of 2 gives "Sesuai" even where the state is
    // FAILED, 1 gives "Tidak Sesuai" and other numbers give "Gagal Diproses". A result that is
    // null or not text falls through to the three flags, while an unknown text counts as failed.
    if (check.listStatus)
        v.listOutcome =
            *check.listStatus == 2 ? kMatch : (*check.listStatus == 1 ? kNoMatch : kFailed);
    else if (v.state == QLatin1String("FAILED"))
        v.listOutcome = kFailed;
    else if (result.isString())
        v.listOutcome =
            result.toString() == QLatin1String("MATCH")
                ? kMatch
                : (result.toString() == QLatin1String("NOT_MATCH") ? kNoMatch : kFailed);
    else
        v.listOutcome = verdict(v.nikOk && v.nameOk && v.dobOk);
    return v;
}

// The certificate of one check: facts on top, then a comparison row for each item of data, then
// the conclusion. The check's id is the title of the fallback page.
QByteArray
oneKtpCheck(const IdCheckRecord &check, const SampleBank &bank, const QDateTime &printedAt)
{
    const KtpView v = ktpView(check);
    // As the result popup judges it: a selfie that was sent must match too.
    const bool matched = v.nikOk && v.nameOk && v.dobOk && (!v.hasSelfie || v.faceOk);
    const bool failed = v.state == QLatin1String("FAILED");
    // Failure goes first, because the flags of a check that never ran are not a verdict; they
    // would otherwise read as "Tidak Sesuai".
    const QString outcome = failed ? kFailed : verdict(matched);

    DemoFiles::Report report;
    report.issuer = bank.bizName;
    report.title = QStringLiteral("Surat Keterangan Hasil Verifikasi KTP");
    report.facts = {{QStringLiteral("No. Referensi"), v.id},
                    {QStringLiteral("Nama Lengkap"), v.name},
                    {QStringLiteral("NIK"), v.nik},
                    {QStringLiteral("Tanggal Lahir"), v.dob},
                    {QStringLiteral("Waktu Pengajuan"), v.sentLong},
                    {QStringLiteral("Diajukan oleh"), v.submittedBy},
                    {QStringLiteral("Hasil Verifikasi"), outcome}};
    report.columns = {QStringLiteral("Data yang Diperiksa"),
                      QStringLiteral("Data Diajukan"),
                      QStringLiteral("Hasil Pencocokan")};
    report.rows = {{QStringLiteral("NIK"), v.nik, comparison(!failed, v.nikOk)},
                   {QStringLiteral("Nama Lengkap"), v.name, comparison(!failed, v.nameOk)},
                   {QStringLiteral("Tanggal Lahir"), v.dob, comparison(!failed, v.dobOk)}};
    // A check sent without a selfie gets neither of these rows, so the table does not suggest a
    // comparison nobody asked for.
    if (v.hasSelfie) {
        report.rows.append({QStringLiteral("Swafoto"),
                            orDash(v.selfieName),
                            v.faceOk ? QStringLiteral("Cocok dengan foto KTP")
                                     : QStringLiteral("Tidak cocok dengan foto KTP")});
        // This asks whether a liveness result exists; the dereference below reads what it was. The
        // result is shown for information and has no part in the verdict above.
        if (v.live)
            report.rows.append(
                {QStringLiteral("Keaslian Swafoto"),
                 QStringLiteral("Skor %1 dari 100").arg(v.liveScore),
                 *v.live ? QStringLiteral("Terdeteksi asli") : QStringLiteral("Terdeteksi palsu")});
    }
    // A failed check gets its own sentence, since saying that the data do not match would claim a
    // comparison that was not made.
    const QString conclusion =
        failed ? QStringLiteral("Pengajuan ini tidak dapat diproses; data KTP belum dicocokkan "
                                "dengan data kependudukan.")
               : (matched ? QStringLiteral("Data KTP sesuai dengan data kependudukan.")
                          : QStringLiteral("Data KTP tidak sesuai dengan data kependudukan."));
    report.notes = {
        QStringLiteral("Dengan ini %1 menerangkan bahwa data KTP di atas telah diajukan untuk "
                       "dicocokkan dengan data kependudukan. Kesimpulan: %2")
            .arg(orDash(bank.bizName), conclusion),
        issuedBy(bank, QStringLiteral("Verifikasi KTP")),
        printedText(printedAt)};
    return drawn(report, check.id);
}

// Whom and when a table of checks was sent: as facts when all share it, else
// as a column of the table.
struct Shared
{
    // Filled only when all the lines agree; with differing values it stays empty and column is
    // true. Both are unset for an empty table.
    QString value;
    bool column = false;
};

// Compares the printed texts. "A", "A" gives the fact "A"; "A", "B" gives a column; an empty list
// gives neither. Since the times passed in are printed to the minute, checks sent at 10:15:05 and
// 10:15:40 count as sent together.
Shared sharedOf(const QStringList &values)
{
    const QSet<QString> distinct(values.cbegin(), values.cend());
    if (distinct.size() == 1)
        return {values.constFirst(), false};
    return {QString(), !values.isEmpty()};
}

void addPeriodOrSending(DemoFiles::Report &report,
                        const std::optional<StatementDocuments::Period> &period,
                        const Shared &sent,
                        const Shared &by,
                        qsizetype count)
{
    // With a period the count is of submissions in that span; without one it is of the rows sent,
    // so the label changes with it.
    if (period) {
        report.facts.append(
            {QStringLiteral("Periode"),
             QStringLiteral("%1 s.d. %2").arg(longDate(period->from), longDate(period->to))});
        report.facts.append({QStringLiteral("Jumlah pengajuan"), QString::number(count)});
    } else {
        report.facts.append({QStringLiteral("Jumlah data diajukan"), QString::number(count)});
    }
    // A sender or time is printed either here or as a column of the table, not in both places. The
    // empty test covers a table without lines, where neither applies.
    if (!by.column && !by.value.isEmpty())
        report.facts.append({QStringLiteral("Diajukan oleh"), by.value});
    if (!sent.column && !sent.value.isEmpty())
        report.facts.append({QStringLiteral("Waktu pengajuan"), sent.value});
}

void addCounts(DemoFiles::Report &report, const QStringList &outcomes)
{
    for (const QString &outcome : {kMatch, kNoMatch, kFailed}) {
        const qsizetype n = outcomes.count(outcome);
        // Matches and mismatches are shown even at zero, failures only when there are some. Three
        // matching checks give "Sesuai" 3 and "Tidak Sesuai" 0, with no line for failures.
        if (n > 0 || outcome != kFailed)
            report.facts.append({outcome, QString::number(n)});
    }
}

// One check as a row of a statement that lists several.
struct TableLine
{
    QString checkId; // the stored id, for the fallback page
    QString reference;
    QString sentLong;
    QString sentShort;
    QString submittedBy;
    QString outcome;   // the list's "Sesuai" / "Tidak Sesuai"
    // Must have as many entries, in the same order, as TableKind::columns, since they are appended
    // to the row under those headings.
    QStringList cells; // the service's own columns
};

// What a service's statement of several checks says besides its rows.
struct TableKind
{
    QString service; // "KTP", "NPWP"
    QStringList columns;
    QString meaning; // what "Sesuai" and "Tidak Sesuai" mean for the service
};

// A bulk sheet's or a period's checks: the sending (or the period) and the
// counts above, a row a check, and the time and sender as columns only where
// the checks differ in them.
QByteArray checksTable(const TableKind &kind,
                       const QList<TableLine> &lines,
                       const SampleBank &bank,
                       const QDateTime &printedAt,
                       const std::optional<StatementDocuments::Period> &period)
{
    // Gathered before the report is built, because whether time and sender become facts or columns
    // depends on all the lines, and both the facts and the headings need that answer.
    QStringList sentTimes;
    QStringList senders;
    QStringList outcomes;
    for (const TableLine &line : lines) {
        sentTimes << line.sentLong;
        senders << line.submittedBy;
        outcomes << line.outcome;
    }
    const Shared sent = sharedOf(sentTimes);
    const Shared by = sharedOf(senders);

    DemoFiles::Report report;
    report.issuer = bank.bizName;
    report.title = QStringLiteral("Surat Keterangan Hasil Verifikasi ") + kind.service +
                   (period ? QStringLiteral(" per Periode") : QStringLiteral(" Kolektif"));
    // The shared columns and the service's own add up to eight or more, which need the width.
    report.landscape = true;
    addPeriodOrSending(report, period, sent, by, lines.size());
    addCounts(report, outcomes);
    // The headings are laid down in the order number, reference, time, sender, service columns.
    // The row loop below repeats the same order and the same two conditions; a change in one needs
    // the same change in the other.
    report.columns = {QStringLiteral("No"), QStringLiteral("No. Referensi")};
    if (sent.column)
        report.columns << QStringLiteral("Waktu Pengajuan");
    if (by.column)
        report.columns << QStringLiteral("Diajukan oleh");
    report.columns << kind.columns;
    QString fallback;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TableLine &line = lines.at(i);
        // Rows are numbered from 1 by their place in the list, so the caller's order is the
        // printed order.
        QStringList row{QString::number(i + 1), line.reference};
        // The column takes the short form of the time, although the long form was the one
        // compared.
        if (sent.column)
            row << line.sentShort;
        if (by.column)
            row << line.submittedBy;
        row << line.cells;
        report.rows.append(row);
        // Joins the stored ids with commas and no space, such as "a,b", as the title of the
        // fallback page.
        fallback += (fallback.isEmpty() ? QString() : QStringLiteral(",")) + line.checkId;
    }
    if (lines.isEmpty())
        report.notes.append(QStringLiteral("Tidak ada pengajuan verifikasi ") + kind.service +
                            QStringLiteral(" pada periode ini."));
    report.notes.append(kind.meaning);
    report.notes.append(issuedBy(bank, QStringLiteral("Verifikasi ") + kind.service));
    report.notes.append(printedText(printedAt));
    // A period may hold many checks or none, so its fallback title is the two ISO days in place of
    // the list of ids.
    if (period)
        fallback = period->from.toString(Qt::ISODate) + QStringLiteral(" - ") +
                   period->to.toString(Qt::ISODate);
    return drawn(report, fallback);
}

QByteArray ktpTable(const QList<IdCheckRecord> &checks,
                    const SampleBank &bank,
                    const QDateTime &printedAt,
                    const std::optional<StatementDocuments::Period> &period)
{
    // Not const, unlike its NPWP counterpart, because the explanation grows by a sentence when a
    // check has failed.
    TableKind kind{
        QStringLiteral("KTP"),
        {QStringLiteral("NIK"),
         QStringLiteral("Nama Lengkap"),
         QStringLiteral("Tanggal Lahir"),
         QStringLiteral("Cek NIK"),
         QStringLiteral("Cek Nama"),
         QStringLiteral("Cek Tgl Lahir"),
         QStringLiteral("Hasil")},
        QStringLiteral("Hasil \"Sesuai\" berarti NIK, nama lengkap dan tanggal lahir cocok dengan "
                       "data kependudukan; \"Tidak Sesuai\" berarti ada data yang tidak cocok.")};
    QList<TableLine> lines;
    bool anyFailed = false;
    for (const IdCheckRecord &check : checks) {
        const KtpView v = ktpView(check);
        // Judged by the outcome the row shows, not by the state field, so a row marked "Gagal
        // Diproses" has dashes in its three comparison cells, whichever source marked it.
        const bool ran = v.listOutcome != kFailed;
        anyFailed = anyFailed || !ran;
        lines.append({check.id,
                      v.id,
                      v.sentLong,
                      v.sentShort,
                      v.submittedBy,
                      v.listOutcome,
                      {v.nik,
                       v.name,
                       v.dob,
                       comparison(ran, v.nikOk),
                       comparison(ran, v.nameOk),
                       comparison(ran, v.dobOk),
                       v.listOutcome}});
    }
    // The legend explains failure and the dash only when the table has such a row.
    if (anyFailed)
        kind.meaning += QStringLiteral(" \"Gagal Diproses\" berarti pengajuan tidak dapat "
                                       "diproses, sehingga datanya tidak dicocokkan (\"-\").");
    return checksTable(kind, lines, bank, printedAt, period);
}

// ---- NPWP ----------------------------------------------------------------

QString npwpStatusText(const QString &status)
{
    if (status == QLatin1String("ACTIVE"))
        return QStringLiteral("NPWP Aktif");
    if (status == QLatin1String("INACTIVE"))
        return kNoMatch;
    return QStringLiteral("NPWP Tidak Ditemukan");
}

QString npwpStatusMeaning(const QString &status)
{
    if (status == QLatin1String("ACTIVE"))
        return QStringLiteral("NPWP terdaftar, aktif dan sesuai dengan nama yang diajukan.");
    if (status == QLatin1String("INACTIVE"))
        return QStringLiteral(
            "NPWP terdaftar, tetapi tidak aktif atau tidak sesuai dengan nama yang diajukan.");
    return QStringLiteral("NPWP atau NIK tidak ditemukan pada data perpajakan.");
}

// VALID and INVALID are the known values; others, including a missing one, read as no SPT data.
// sptMeaning has to keep the same split.
QString sptText(const QString &status)
{
    if (status == QLatin1String("VALID"))
        return QStringLiteral("SPT Valid");
    if (status == QLatin1String("INVALID"))
        return QStringLiteral("SPT Tidak Valid");
    return QStringLiteral("SPT Tidak Ditemukan");
}

QString sptMeaning(const QString &status)
{
    if (status == QLatin1String("VALID"))
        return QStringLiteral("SPT Tahunan terakhir tercatat telah dilaporkan.");
    if (status == QLatin1String("INVALID"))
        return QStringLiteral("SPT Tahunan terakhir belum tercatat dilaporkan.");
    return QStringLiteral("Tidak ada data SPT untuk nomor yang diajukan.");
}

// As the bulk result shows a row.
QString npwpBulkOutcome(const QString &status)
{
    if (status == QLatin1String("ACTIVE"))
        return kMatch;
    if (status == QLatin1String("INACTIVE") || status == QLatin1String("NOT_FOUND"))
        return kNoMatch;
    return kFailed;
}

struct NpwpView
{
    QString id;
    QString kind; // "NPWP" or "NIK"
    // The number the check was sent with, taken from the record itself; npwp and nik below come
    // from the detail of the answer.
    QString number;
    QString npwp;
    QString nik;
    QString name;
    QString address;
    QString submittedBy;
    QString sentLong;
    QString sentShort;
    QString status;
    QString spt;
};

NpwpView npwpView(const NpwpCheckRecord &check)
{
    const QJsonObject &d = check.detail;
    NpwpView v;
    v.id = check.id;
    // The detail's own type wins. Without one the record's kind is compared regardless of case, so
    // "npwp" becomes "NPWP" and anything else becomes "NIK", the spellings oneNpwpCheck tests for.
    v.kind = d.value("verificationType")
                 .toString(check.kind.compare(QLatin1String("NPWP"), Qt::CaseInsensitive) == 0
                               ? QStringLiteral("NPWP")
                               : QStringLiteral("NIK"));
    v.number = orDash(check.number);
    v.npwp = orDash(d.value("nomorNpwp").toString());
    v.nik = orDash(d.value("nomorKtp").toString());
    // The record's name steps in only when the detail has no name text at all; an empty text in
    // the detail prints as a dash.
    v.name = orDash(d.value("namaLengkap").toString(check.name));
    v.address = orDash(d.value("alamat").toString());
    v.submittedBy = orDash(d.value("userName").toString());
    v.sentLong = sentText(d.value("createdAt").toString(), check.submittedAt);
    v.sentShort = sentShort(d.value("createdAt").toString(), check.submittedAt);
    v.status = d.value("verificationStatus").toString();
    v.spt = d.value("statusSpt").toString();
    return v;
}

// The NPWP the register holds for the check: none when it found no taxpayer, though a
// check by NPWP names the number it was asked about in its detail.
QString registeredNpwp(const NpwpView &v)
{
    // Both statuses mean the register has an entry; INACTIVE only says that it is not active or
    // does not fit the name.
    const bool found = v.status == QLatin1String("ACTIVE") || v.status == QLatin1String("INACTIVE");
    return found ? v.npwp : QStringLiteral("-");
}

QByteArray
oneNpwpCheck(const NpwpCheckRecord &check, const SampleBank &bank, const QDateTime &printedAt)
{
    const NpwpView v = npwpView(check);
    DemoFiles::Report report;
    report.issuer = bank.bizName;
    report.title = QStringLiteral("Surat Keterangan Hasil Verifikasi NPWP");
    report.facts = {{QStringLiteral("No. Referensi"), v.id},
                    {QStringLiteral("Jenis Identitas"), v.kind},
                    {QStringLiteral("Nomor NPWP"), v.npwp}};
    // The KTP number is a fact of its own only for a check by NIK.
    if (v.kind == QLatin1String("NIK"))
        report.facts.append({QStringLiteral("Nomor KTP"), v.nik});
    report.facts.append({QStringLiteral("Nama Lengkap"), v.name});
    report.facts.append({QStringLiteral("Alamat"), v.address});
    report.facts.append({QStringLiteral("Waktu Pengajuan"), v.sentLong});
    report.facts.append({QStringLiteral("Diajukan oleh"), v.submittedBy});
    report.columns = {
        QStringLiteral("Pemeriksaan"), QStringLiteral("Hasil"), QStringLiteral("Keterangan")};
    report.rows = {
        {QStringLiteral("Status NPWP"), npwpStatusText(v.status), npwpStatusMeaning(v.status)},
        {QStringLiteral("Status SPT"), sptText(v.spt), sptMeaning(v.spt)}};
    // All six values go into one arg() call, which fills the places in a single pass. Chained
    // calls would treat a "%5" inside a customer's name as a place still to be filled.
    report.notes = {
        QStringLiteral("Dengan ini %1 menerangkan bahwa %2 %3 atas nama %4 telah diperiksa pada "
                       "data perpajakan dengan hasil %5 dan %6.")
            .arg(orDash(bank.bizName),
                 v.kind,
                 v.number,
                 v.name,
                 npwpStatusText(v.status),
                 sptText(v.spt)),
        issuedBy(bank, QStringLiteral("Verifikasi NPWP")),
        printedText(printedAt)};
    return drawn(report, check.id);
}

// Turns each check into a line in the order given and leaves the layout to checksTable, as
// ktpTable does. There is no overall result cell; the two status cells tell the outcome.
QByteArray npwpTable(const QList<NpwpCheckRecord> &checks,
                     const SampleBank &bank,
                     const QDateTime &printedAt,
                     const std::optional<StatementDocuments::Period> &period)
{
    const TableKind kind{
        QStringLiteral("NPWP"),
        {QStringLiteral("Jenis"),
         QStringLiteral("Nomor Identitas"),
         QStringLiteral("Nama Nasabah"),
         QStringLiteral("NPWP Terdaftar"),
         QStringLiteral("Status NPWP"),
         QStringLiteral("Status SPT")},
        QStringLiteral("Hasil \"Sesuai\" berarti NPWP terdaftar, aktif dan sesuai dengan nama yang "
                       "diajukan; \"Tidak Sesuai\" berarti NPWP tidak aktif, tidak sesuai atau "
                       "tidak ditemukan.")};
    QList<TableLine> lines;
    for (const NpwpCheckRecord &check : checks) {
        const NpwpView v = npwpView(check);
        lines.append({check.id,
                      v.id,
                      v.sentLong,
                      v.sentShort,
                      v.submittedBy,
                      npwpBulkOutcome(v.status),
                      {v.kind,
                       v.number,
                       v.name,
                       registeredNpwp(v),
                       npwpStatusText(v.status),
                       sptText(v.spt)}});
    }
    return checksTable(kind, lines, bank, printedAt, period);
}

// The day a check was sent, as the bank counts days.
QDate sentDay(const QString &stored, const QString &listed, const QString &listPattern)
{
    // The date is read after the shift to Jakarta, so a check stored at 18:30Z belongs to the
    // following day.
    if (const std::optional<QDateTime> at = bankTime(stored))
        return at->date();
    // The list's text is already the bank's wall clock.
    return QLocale(QLocale::English, QLocale::UnitedStates).toDateTime(listed, listPattern).date();
}

// ---- Consent documents ---------------------------------------------------

bool isPricing(const QString &type)
{
    return type.startsWith(QLatin1String("PRICING_POLICY"));
}

// The paragraphs of an approval's HTML text, list items with their numbers;
// headings are left out (the document has its own title), scripts never read.
QStringList paragraphsOf(const QByteArray &bytes, const QByteArray &contentType)
{
    // Only an explicit "charset=utf-8", in any letter case, selects UTF-8; a content type without
    // it is read as Latin-1.
    QString html = contentType.toLower().contains("charset=utf-8") ? QString::fromUtf8(bytes)
                                                                   : QString::fromLatin1(bytes);
    // The back reference ties each closing tag to its opening one, and the dot has to match line
    // breaks because these blocks usually span several lines.
    static const QRegularExpression hidden(QStringLiteral("<(script|style)\\b.*?</\\1>"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression images(QStringLiteral("<img\\b[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    html.remove(hidden);
    // An image would leave a placeholder character in its block, and a paragraph holding only a
    // picture would then pass the empty test below.
    html.remove(images);
    QTextDocument document;
    document.setHtml(html);
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Line breaks and runs of spaces inside a block become single spaces, so a paragraph is
        // one flowing line and a block of mere spacing is dropped.
        const QString text = block.text().simplified();
        if (text.isEmpty() || block.blockFormat().headingLevel() > 0)
            continue;
        // The number is produced by the list and is not part of the block's text, so it has to be
        // put back: the first item "Biaya" of a decimal list becomes "1. Biaya".
        const QTextList *list = block.textList();
        paragraphs << (list ? list->itemText(block) + QLatin1Char(' ') + text : text);
    }
    return paragraphs;
}

QStringList plainParagraphs(const QString &html)
{
    // Encodes the text and declares that same encoding, so it passes through paragraphsOf without
    // loss of characters.
    return paragraphsOf(html.toUtf8(), "text/html; charset=utf-8");
}

// Returns the first approval of that type, or null when there is none. The pointer leads into
// app.approvals, so it holds only as long as the app lives and that list is unchanged.
const MarketplaceApproval *approvalOf(const MarketplaceApp &app, const QString &type)
{
    for (const MarketplaceApproval &approval : app.approvals) {
        if (approval.type == type)
            return &approval;
    }
    return nullptr;
}

} // namespace

namespace StatementDocuments {

QByteArray ktpStatement(const QList<IdCheckRecord> &checks,
                        const SampleBank &bank,
                        const QDateTime &printedAt,
                        const std::optional<Period> &period)
{
    // A statement for a period stays a table even with one check in it, because only the table
    // names the period and the counts.
    if (!period && checks.size() == 1)
        return oneKtpCheck(checks.constFirst(), bank, printedAt);
    return ktpTable(checks, bank, printedAt, period);
}

QByteArray npwpStatement(const QList<NpwpCheckRecord> &checks,
                         const SampleBank &bank,
                         const QDateTime &printedAt,
                         const std::optional<Period> &period)
{
    // The same choice as for KTP: the certificate needs exactly one check and no period.
    if (!period && checks.size() == 1)
        return oneNpwpCheck(checks.constFirst(), bank, printedAt);
    return npwpTable(checks, bank, printedAt, period);
}

QList<IdCheckRecord>
ktpChecksOf(const IdVerificationSamples &samples, const QString &bizId, const Period &period)
{
    QList<IdCheckRecord> found;
    for (const IdCheckRecord &check : samples.checks) {
        // Besides other banks' checks, those not marked as verified are left out; npwpChecksOf has
        // no such condition.
        if (check.bizId != bizId || !check.verified)
            continue;
        const QDate day = sentDay(check.detail.value("createdAt").toString(),
                                  check.submittedAt,
                                  QStringLiteral("dd MMM yyyy HH:mm"));
        // Both end days belong to the period. A check whose stored and listed times are both
        // unreadable has no valid day and is left out.
        if (day.isValid() && day >= period.from && day <= period.to)
            found.append(check);
    }
    return found;
}

QList<NpwpCheckRecord>
npwpChecksOf(const NpwpVerificationSamples &samples, const QString &bizId, const Period &period)
{
    QList<NpwpCheckRecord> found;
    for (const NpwpCheckRecord &check : samples.checks) {
        if (check.bizId != bizId)
            continue;
        // The NPWP list writes its months as numbers, unlike the KTP list, so the pattern differs;
        // with the wrong one the fallback text would not parse and the check would be dropped.
        const QDate day = sentDay(check.detail.value("createdAt").toString(),
                                  check.submittedAt,
                                  QStringLiteral("dd/MM/yyyy HH:mm"));
        if (day.isValid() && day >= period.from && day <= period.to)
            found.append(check);
    }
    return found;
}

QByteArray consentDocument(const MarketplaceApp &app,
                           const QString &type,
                           const SampleBank &bank,
                           const QDateTime &printedAt)
{
    // Without fonts there is nothing to lay the text out with.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return drawn({}, QStringLiteral("Dokumen Persetujuan"));
    const bool pricing = isPricing(type);
    // The analysis packages name their partner after the type: "..._AMR_DIRIDEZ".
    const QString partnerCode = type.section(QStringLiteral("_AMR_"), 1, 1);
    // For a type without "_AMR_" the section is empty and the app is its own partner; the
    // comparisons of partner with app.appName below rest on this.
    const QString partner = partnerCode.isEmpty() ? app.appName : partnerCode;
    const QString document =
        pricing ? QStringLiteral("Ketentuan Biaya") : QStringLiteral("Syarat & Ketentuan Mitra");

    DemoFiles::Report report;
    report.issuer = partner;
    report.title = pricing ? QStringLiteral("%1 Layanan %2").arg(document, app.appName)
                           : QStringLiteral("%1 %2").arg(document, partner);
    report.facts = {{QStringLiteral("Mitra"), partner}};
    if (partner != app.appName)
        report.facts.append({QStringLiteral("Layanan"), app.appName});
    // Only types that name a partner belong to a package: DIRIDEZ is the comprehensive one, and
    // other codes are called essential.
    if (!partnerCode.isEmpty())
        report.facts.append({QStringLiteral("Paket"),
                             partnerCode == QLatin1String("DIRIDEZ")
                                 ? QStringLiteral("Komprehensif")
                                 : QStringLiteral("Esensial")});
    report.facts.append({QStringLiteral("Bank"), orDash(bank.bizName)});
    if (!bank.address.isEmpty())
        report.facts.append({QStringLiteral("Alamat Bank"), bank.address});
    report.facts.append(
        {QStringLiteral("Jenis Dokumen"),
         pricing ? QStringLiteral("Ketentuan Biaya") : QStringLiteral("S&K Partner")});
    report.facts.append({QStringLiteral("Kode Dokumen"), type});
    const std::optional<QDateTime> agreed = bankTime(app.lastConnectedAt);
    // Consent is stated only when the app is enabled, the time can be read and a name is known. If
    // one of these is missing, the document says it is not yet approved.
    report.facts.append({QStringLiteral("Persetujuan"),
                         app.enabled && agreed && !app.lastConnectedByName.isEmpty()
                             ? QStringLiteral("Disetujui oleh %1 pada %2")
                                   .arg(app.lastConnectedByName, longTime(*agreed))
                             : QStringLiteral("Belum disetujui")});

    // Without schemes the columns stay unset too, so the document has no price table and goes
    // straight from the facts to the terms.
    if (pricing && !app.pricingSchemes.isEmpty()) {
        report.columns = {
            QStringLiteral("Skema Harga"), QStringLiteral("Biaya"), QStringLiteral("Ketentuan")};
        for (const MarketplaceCard &scheme : app.pricingSchemes) {
            // The first paragraph of the description is the price and the rest are its conditions:
            // "Rp 500", "per cek", "minimal 10" gives "Rp 500" and "per cek minimal 10". An empty
            // description gives a dash and an empty cell.
            const QStringList parts = plainParagraphs(scheme.description);
            report.rows.append({scheme.title,
                                parts.value(0, QStringLiteral("-")),
                                parts.mid(1).join(QLatin1Char(' '))});
        }
    }
    // The terms are the text the consent dialog shows for this document.
    const MarketplaceApproval *approval = approvalOf(app, type);
    // A type the app has no approval for still gets terms, from the general file for its sort of
    // document.
    const QString file = approval ? approval->contentFile
                                  : (pricing ? QStringLiteral("ketentuan-biaya.html")
                                             : QStringLiteral("partner-terms.html"));
    // Assigns the whole list, so it has to come before the closing notes are appended. If the file
    // has no content, those closing notes are all that is printed.
    if (const auto content = MarketplaceSamples::content(file))
        report.notes = paragraphsOf(content->first, content->second);
    // The partner is mentioned only where it differs from the app; otherwise the last place is
    // filled with nothing and the sentence reads on.
    report.notes.append(
        QStringLiteral("Dengan menyetujui dokumen ini, %1 menerima %2 di atas untuk penggunaan "
                       "layanan %3%4 melalui Talvyn Connect.")
            .arg(orDash(bank.bizName),
                 pricing ? QStringLiteral("ketentuan biaya")
                         : QStringLiteral("syarat dan ketentuan"),
                 app.appName,
                 partner == app.appName ? QString() : QStringLiteral(" bersama mitra ") + partner));
    report.notes.append(printedText(printedAt));
    return drawn(report, QStringLiteral("Dokumen Persetujuan"));
}

// The archive names its entries through this function as well, so a document has the same name
// alone and inside the archive.
QString consentFileName(const QString &type)
{
    return type + QStringLiteral(".pdf");
}

QByteArray consentArchive(const MarketplaceApp &app,
                          const QStringList &types,
                          const SampleBank &bank,
                          const QDateTime &printedAt)
{
    // One entry for each type, in the order given; repeated types are not merged. A document that
    // could not be drawn is still present as its fallback page.
    QList<QPair<QString, QByteArray>> entries;
    for (const QString &type : types)
        entries.append({consentFileName(type), consentDocument(app, type, bank, printedAt)});
    return DemoFiles::archive(entries);
}

} // namespace StatementDocuments

namespace {

// Defined down here in the reopened unnamed namespace, which is the same one within a source file,
// so it completes the declaration near the top.
QByteArray drawn(const DemoFiles::Report &report, const QString &fallbackTitle)
{
    // An empty title means there is no report to draw, which is how consentDocument asks for the
    // bare page when there is no GUI application. An empty result from the drawing leads to the
    // same page.
    const QByteArray bytes = report.title.isEmpty() ? QByteArray() : DemoFiles::pdf(report);
    return bytes.isEmpty() ? IdVerificationSamples::pdfStatement(fallbackTitle) : bytes;
}

} // namespace

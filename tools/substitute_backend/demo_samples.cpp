#include "demo_samples.h"

#include "demo_people.h"
#include "lbbpr_dashboard_samples.h"
#include "substitute_backend.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace {

QString slugOf(const QString &code)
{
    return code.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
}

// A sample time stamp in any of the forms the samples hold, read as UTC.
QDateTime readStamp(const QString &text)
{
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(text, Qt::ISODate);
    if (at.isValid() && at.timeSpec() == Qt::LocalTime)
        at.setTimeSpec(Qt::UTC);
    return at;
}

/*
 * Lays a list's time stamps (newest first) over the last weeks: the first
 * three hours before now, each next one 5 to 41 hours earlier, so the list
 * reads like the work of a small bank's team.
 */
template<typename Item, typename Get>
void spreadOverRecentDays(QList<Item> &items, const QDateTime &now, Get stampOf)
{
    QDateTime at = now.addSecs(-3 * 3600);
    for (qsizetype i = 0; i < items.size(); ++i) {
        stampOf(items[i]) = at.toString(Qt::ISODateWithMs);
        at = at.addSecs(-(5 + (i * 7) % 37) * 3600 - (i * 613) % 3600);
    }
}

const QStringList kCreditStatuses = {"SUCCESS_PUBLISH",
                                     "PROCESSING_PUBLISH",
                                     "WAITING_PUBLISH",
                                     "PENDING_PUBLISH",
                                     "SUCCESS_UPLOAD",
                                     "PENDING_UPLOAD",
                                     "FAILED_UPLOAD",
                                     "FAILED_PUBLISH"};

// Title case of a name written in capitals: "SRI WAHYUNINGSIH" as "Sri Wahyuningsih".
QString titleCase(const QString &name)
{
    QStringList words = name.toLower().split(QLatin1Char(' '));
    for (QString &word : words) {
        if (!word.isEmpty())
            word[0] = word.at(0).toUpper();
    }
    return words.join(QLatin1Char(' '));
}

// The backend's remark on a file in that status.
QString creditRemark(const QString &bureau, const QString &status, qsizetype n)
{
    if (status == QLatin1String("SUCCESS_PUBLISH") && bureau == QLatin1String("amr"))
        return QStringLiteral("Analisa selesai");
    if (status == QLatin1String("SUCCESS_PUBLISH"))
        return bureau == QLatin1String("slik")
                   ? QStringLiteral("Kolektibilitas %1").arg(n % 4 ? 1 : 2)
                   : QStringLiteral("Skor kredit %1").arg(612 + (n * 37) % 170);
    if (status == QLatin1String("PROCESSING_PUBLISH"))
        return QStringLiteral("Analisa berjalan");
    if (status == QLatin1String("WAITING_PUBLISH"))
        return QStringLiteral("Menunggu antrean analisa");
    if (status == QLatin1String("PENDING_PUBLISH"))
        return QStringLiteral("Analisa tertunda, dilanjutkan otomatis");
    if (status == QLatin1String("SUCCESS_UPLOAD"))
        return QStringLiteral("Berkas diterima");
    if (status == QLatin1String("PENDING_UPLOAD"))
        return QStringLiteral("Berkas sedang dikirim");
    if (status == QLatin1String("FAILED_UPLOAD"))
        return QStringLiteral("Kata sandi berkas salah");
    return QStringLiteral("Berkas tidak terbaca, unggah ulang");
}

/*
 * Each bureau's sessions are its own: the Pefindo ones are credit-score
 * requests for a borrower's loan, the SLIK ones debtor-information checks,
 * each about one of the demo's people, with their files named after them.
 */
void nameCreditSessions(const QString &bureau, QList<CreditReportSession> &sessions)
{
    const bool slik = bureau == QLatin1String("slik");
    const QStringList purposes =
        slik ? QStringList{"Modal Kerja", "KPR", "Kredit Kendaraan", "KUR Mikro", "Multiguna"}
             : QStringList{"KUR Mikro", "Modal Usaha", "Kredit Investasi", "KPR", "Pegawai"};
    for (qsizetype i = 0; i < sessions.size(); ++i) {
        CreditReportSession &session = sessions[i];
        const DemoPerson &person = DemoPeople::at(i + (slik ? 5 : 0));
        const QString who = titleCase(person.name);
        session.sessionName =
            (slik ? QStringLiteral("SLIK %1 - %2") : QStringLiteral("Skor Kredit %1 - %2"))
                .arg(who, purposes.at(i % purposes.size()));
        const QString stem = person.name.section(QLatin1Char(' '), 0, 0).toLower();
        for (qsizetype n = 0; n < session.files.size(); ++n) {
            CreditReportFile &file = session.files[n];
            file.fileName = slik ? QStringLiteral("ideb_%1_%2_%3.txt")
                                       .arg(person.nik)
                                       .arg(stem)
                                       .arg(n + 1, 2, 10, QLatin1Char('0'))
                                 : QStringLiteral("pefindo_%1_%2_%3.pdf")
                                       .arg(stem, person.nik)
                                       .arg(n + 1, 2, 10, QLatin1Char('0'));
            file.size = 38'000 + (n * 7'919 + i * 1'201) % 90'000;
        }
    }
}

void applyCreditBureaus(SampleData &data, const QDateTime &now)
{
    for (auto it = data.creditBureaus.begin(); it != data.creditBureaus.end(); ++it) {
        CreditBureauState &state = it.value();
        // Newest first while the dates are spread.
        std::sort(state.sessions.begin(),
                  state.sessions.end(),
                  [](const CreditReportSession &a, const CreditReportSession &b) {
                      return readStamp(a.createdAt) > readStamp(b.createdAt);
                  });
        spreadOverRecentDays(
            state.sessions, now, [](CreditReportSession &s) -> QString & { return s.createdAt; });
        nameCreditSessions(it.key(), state.sessions);
        for (qsizetype i = 0; i < state.sessions.size(); ++i) {
            CreditReportSession &session = state.sessions[i];
            session.absent.clear();
            if (session.sessionId.isEmpty())
                session.sessionId = QStringLiteral("SES-%1").arg(7000 + i);
            session.sessionId = session.sessionId.toUpper();
            const QString status = session.status.toUpper();
            session.status = kCreditStatuses.contains(status)
                                 ? status
                                 : kCreditStatuses.at(i % kCreditStatuses.size());
            const QDateTime created = readStamp(session.createdAt);
            for (qsizetype n = 0; n < session.files.size(); ++n) {
                CreditReportFile &file = session.files[n];
                file.absent.clear();
                file.createdAt = created.addSecs(60 * (n + 1)).toString(Qt::ISODateWithMs);
                if (!kCreditStatuses.contains(file.status))
                    file.status = session.status;
                file.description = creditRemark(it.key(), file.status, n + i);
            }
        }
        // Stored oldest first, as uploads append: the list answers from the end.
        std::reverse(state.sessions.begin(), state.sessions.end());
    }
}

void applyBankStatements(SampleData &data, const QDateTime &now)
{
    BankStatementState &state = data.bankStatements;
    std::sort(state.sessions.begin(),
              state.sessions.end(),
              [](const BankStatementSession &a, const BankStatementSession &b) {
                  return readStamp(a.createdAt) > readStamp(b.createdAt);
              });
    // The session with its files heads the list: the first one a visitor opens.
    const auto fullest =
        std::max_element(state.sessions.begin(),
                         state.sessions.end(),
                         [](const BankStatementSession &a, const BankStatementSession &b) {
                             return a.files.size() < b.files.size();
                         });
    if (fullest != state.sessions.end())
        std::rotate(state.sessions.begin(), fullest, fullest + 1);
    spreadOverRecentDays(
        state.sessions, now, [](BankStatementSession &s) -> QString & { return s.createdAt; });
    // The odd sessions of the test samples (no package, an unknown one, a status
    // the app does not know) read as ordinary ones here.
    const QStringList names = {"Mutasi Apotek Sehat Sentosa", "Mutasi Toko Bangunan Jaya"};
    qsizetype renamed = 0;
    for (BankStatementSession &session : state.sessions) {
        if (session.package != QLatin1String("esensial") &&
            session.package != QLatin1String("komprehensif")) {
            session.package = QStringLiteral("komprehensif");
            session.sessionName = names.value(renamed++ % names.size());
        }
        if (!kCreditStatuses.contains(session.status))
            session.status = QStringLiteral("SUCCESS_PUBLISH");
        if (session.sessionName == QLatin1String("Mutasi Lama"))
            session.sessionName = QStringLiteral("Mutasi UD Sumber Pangan");
    }
    for (BankStatementSession &session : state.sessions) {
        session.absent.clear();
        const QDateTime created = readStamp(session.createdAt);
        for (qsizetype n = 0; n < session.files.size(); ++n) {
            BankStatementFile &file = session.files[n];
            file.absent.clear();
            file.createdAt = created.addSecs(60 * (n + 1)).toString(Qt::ISODateWithMs);
            if (!kCreditStatuses.contains(file.status))
                file.status = session.status;
            file.description = creditRemark(QStringLiteral("amr"), file.status, n);
        }
    }
    std::reverse(state.sessions.begin(), state.sessions.end());
}

// The names of the bank's staff who send the checks, in turn.
QStringList staffNames(const SampleData &data)
{
    QStringList names;
    for (const SampleUser &user : data.users) {
        if (user.status == 1 && !names.contains(user.userName))
            names << user.userName;
    }
    return names.isEmpty() ? QStringList{QStringLiteral("Ayu Lestari")} : names;
}

/*
 * The KTP checks, each about one of the demo's people with the photos of its
 * card and selfie. The list names the submission in Jakarta's wall time, as
 * the identity-check backend writes it ("dd MMM yyyy HH:mm", no zone); the
 * detail carries the same moment in UTC with its zone marker.
 */
void applyIdChecks(SampleData &data, const QDateTime &now)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QStringList staff = staffNames(data);
    IdVerificationSamples &samples = data.idChecks;
    QList<IdCheckRecord> &checks = samples.checks;
    // The samples are oldest first; the newest is the last.
    std::reverse(checks.begin(), checks.end());
    spreadOverRecentDays(
        checks, now, [](IdCheckRecord &check) -> QString & { return check.submittedAt; });
    for (qsizetype i = 0; i < checks.size(); ++i) {
        IdCheckRecord &check = checks[i];
        const DemoPerson &person = DemoPeople::at(i);
        const QDateTime at = readStamp(check.submittedAt);
        check.submittedAt =
            english.toString(at.addSecs(7 * 3600), QStringLiteral("dd MMM yyyy HH:mm"));
        check.id = check.id.toUpper();
        const int status = check.listStatus.value_or(2);
        QJsonObject &detail = check.detail;
        detail.insert("verificationId", check.id);
        detail.insert("createdAt", at.toString(Qt::ISODateWithMs));
        detail.insert("updatedAt", at.addSecs(40).toString(Qt::ISODateWithMs));
        detail.insert("name", person.name);
        detail.insert("nik", person.nik);
        detail.insert("dob", person.dob());
        detail.insert("userName", staff.at(i % staff.size()));
        check.ocrNik = person.nik;
        check.ocrName = person.name;
        check.ocrDob = person.dob();
        detail.insert("ktpImageUrl", QStringLiteral("images/ktp/%1.svg").arg(check.id));
        check.ktpPhoto = DemoPeople::ktpCard(person);
        check.ktpPhotoType = "image/svg+xml";
        if (status != 0) {
            // A processed check compared the selfie with the card's photo.
            detail.insert("selfieImageUrl", QStringLiteral("images/selfie/%1.svg").arg(check.id));
            detail.insert("selfieImageName",
                          QStringLiteral("selfie_%1.jpg")
                              .arg(person.name.section(QLatin1Char(' '), 0, 0).toLower()));
            detail.insert("similarityStatus", status == 2);
            detail.insert("selfieImageLiveness",
                          QJsonObject{{"score", 88 + int(i * 7) % 11}, {"is_live", true}});
            check.selfiePhoto = DemoPeople::selfie(person);
            check.selfiePhotoType = "image/svg+xml";
        }
    }
    std::reverse(checks.begin(), checks.end());
    // A new check reads a person of its own; a bulk sheet is answered row by
    // row, each row matching or not as the list then shows it.
    const DemoPerson &next = DemoPeople::at(checks.size());
    samples.nextNik = next.nik;
    samples.nextName = next.name;
    samples.nextBirthDate = next.dob();
    samples.nextBulkResults = {
        QStringLiteral("MATCH"), QStringLiteral("MATCH"), QStringLiteral("NOT_MATCH")};
    samples.rowsFromSheet = true;
}

/*
 * The NPWP checks, each about one of the demo's people, by NIK or by NPWP
 * (written "KTP" and "NPWP" as the list shows them). The list names the
 * submission in Jakarta's wall time ("dd/MM/yyyy HH:mm"), the detail in UTC.
 */
void applyNpwpChecks(SampleData &data, const QDateTime &now)
{
    const QStringList staff = staffNames(data);
    NpwpVerificationSamples &samples = data.npwpChecks;
    QList<NpwpCheckRecord> &checks = samples.checks;
    std::reverse(checks.begin(), checks.end());
    QList<QString> stamps(checks.size());
    spreadOverRecentDays(stamps, now, [](QString &stamp) -> QString & { return stamp; });
    for (qsizetype i = 0; i < checks.size(); ++i) {
        NpwpCheckRecord &check = checks[i];
        const DemoPerson &person = DemoPeople::at(i + 4);
        const QDateTime at = readStamp(stamps.at(i));
        check.id = QStringLiteral("NPWP-%1").arg(24'310 - i * 7, 6, 10, QLatin1Char('0'));
        check.kind = check.kind.compare(QLatin1String("NPWP"), Qt::CaseInsensitive) == 0
                         ? QStringLiteral("NPWP")
                         : QStringLiteral("KTP");
        const bool npwp = check.kind == QLatin1String("NPWP");
        check.number = npwp ? person.npwp() : person.nik;
        check.name = person.name;
        // Only the three statuses the list names.
        if (check.status != 1 && check.status != 2)
            check.status = 0;
        check.submittedAt = at.addSecs(7 * 3600).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        const QString status = check.status == 1   ? QStringLiteral("ACTIVE")
                               : check.status == 2 ? QStringLiteral("INACTIVE")
                                                   : QStringLiteral("NOT_FOUND");
        check.detail = {{"verificationId", check.id.toLower()},
                        {"userName", staff.at(i % staff.size())},
                        {"verificationType", npwp ? "NPWP" : "NIK"},
                        {"verificationStatus", status},
                        {"nomorNpwp", person.npwp()},
                        {"nomorKtp", person.nik},
                        {"namaLengkap", person.name},
                        {"alamat", person.fullAddress()},
                        {"statusWp", check.status == 1 ? "AKTIF" : "NON AKTIF"},
                        {"statusSpt", check.status == 1 ? "VALID" : "INVALID"},
                        {"referenceId", check.id},
                        {"createdAt", at.toString(Qt::ISODateWithMs)}};
    }
    std::reverse(checks.begin(), checks.end());
    samples.nextBulkStatuses = {
        QStringLiteral("ACTIVE"), QStringLiteral("ACTIVE"), QStringLiteral("INACTIVE")};
    samples.rowsFromSheet = true;
}

/*
 * The file list of one report period: the period's forms in order, the ones
 * received first (the last two of an open period still being processed),
 * then the ones it lacks; the current period has one form rejected. The
 * counts are the period's own, so its popup agrees with the list.
 */
QJsonObject lbbprFilesOf(const QJsonObject &period, const QString &bankCode, bool current)
{
    const QDate month(period.value("year").toInt(), period.value("month").toInt(), 1);
    const int total = period.value("total_required_data").toInt(41);
    const int uploaded = std::min(period.value("uploaded").toInt(), total);
    const QString stamp = month.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd"));
    QJsonArray files;
    for (int form = 0; form < total; ++form) {
        QString status = QStringLiteral("NOT_UPLOADED");
        if (form < uploaded)
            status = uploaded < total && form >= uploaded - 2 ? QStringLiteral("PENDING_UPLOAD")
                                                              : QStringLiteral("SUCCESS_UPLOAD");
        else if (current && form == uploaded)
            status = QStringLiteral("FAILED_UPLOAD");
        files.append(QJsonObject{{"fileName",
                                  QStringLiteral("LBBPRK-%1-R-M-%2-%3-01.txt")
                                      .arg((form + 1) * 100, 4, 10, QLatin1Char('0'))
                                      .arg(stamp, bankCode)},
                                 {"status", status}});
    }
    return QJsonObject{{"uploaded", uploaded}, {"totalFiles", total}, {"data", files}};
}

void applyLbbpr(SampleData &data, QDate today)
{
    // The six calendar months up to the current one, as the charts read them; the
    // newest two reports are still being filled, the current period's files with them.
    const QDate lastMonth(today.year(), today.month(), 1);
    LbbprDashboardSamples::apply(data.lbbpr, lastMonth);
    // The report list is answered newest first.
    std::reverse(data.lbbpr.periods.begin(), data.lbbpr.periods.end());
    for (qsizetype i = 0; i < data.lbbpr.periods.size(); ++i) {
        QJsonObject period = data.lbbpr.periods.at(i);
        const QDate month(period.value("year").toInt(), period.value("month").toInt(), 1);
        // Sent in the first days after the month closed, at office hours.
        const QDateTime sent(
            month.addMonths(1).addDays(2 + int(i)), QTime(9 + int(i), 20), Qt::UTC);
        if (sent < QDateTime(today, QTime(0, 0), Qt::UTC))
            period.insert("updated_at", sent.toString(Qt::ISODateWithMs));
        data.lbbpr.periods[i] = period;
        data.lbbpr.periodFiles.insert(QStringLiteral("%1-%2").arg(month.year()).arg(month.month()),
                                      lbbprFilesOf(period, data.bank.bankCode, i == 0));
    }
    // A period the list does not name gets the current period's files.
    if (!data.lbbpr.periods.isEmpty()) {
        const QJsonObject &newest = data.lbbpr.periods.constFirst();
        const QJsonObject files =
            data.lbbpr.periodFiles.value(QStringLiteral("%1-%2")
                                             .arg(newest.value("year").toInt())
                                             .arg(newest.value("month").toInt()));
        data.lbbpr.files = files.value("data").toArray();
        data.lbbpr.filesUploaded = files.value("uploaded").toInteger();
        data.lbbpr.filesTotal = files.value("totalFiles").toInteger();
    }
}

void applySubscriptions(SampleData &data, const QDateTime &now)
{
    QStringList subscribed;
    for (SampleApp &app : data.apps) {
        if (app.code != QLatin1String(DemoSamples::kUnconnectedApp) && app.bizAppId.isEmpty())
            app.bizAppId = "bizapp-" + slugOf(app.code);
        if (!app.bizAppId.isEmpty())
            subscribed << app.code;
    }
    // The administrator reaches every service of the bank, and was given the
    // portal the bank has not connected yet (so the card opens its detail).
    for (SampleUser &user : data.users) {
        if (user.roleCode == QLatin1String("BPR_ADMIN"))
            user.appAccess = subscribed + QStringList{DemoSamples::kUnconnectedApp};
    }
    for (MarketplaceApp &app : data.marketplace.apps) {
        const SampleApp *sample = data.appById(app.appId);
        const bool unconnected =
            sample && sample->code == QLatin1String(DemoSamples::kUnconnectedApp);
        app.enabled = !unconnected;
        if (app.logo.isEmpty())
            app.logo = "logo-" + slugOf(sample ? sample->code : app.appId) + ".svg";
        // The service's own screens and the benefits' icons, drawn for the demo.
        const QString slug = slugOf(sample ? sample->code : app.appId);
        app.previews = {"screen-" + slug + "-1.svg", "screen-" + slug + "-2.svg"};
        const QStringList icons = {"icon-speed.svg", "icon-secure.svg", "icon-linked.svg"};
        for (qsizetype i = 0; i < app.benefits.size(); ++i)
            app.benefits[i].icon = icons.at(i % icons.size());
        if (unconnected) {
            // Connecting it asks for the partner's account and both approvals.
            app.signinApiUrl = "https://partner.example.test/api/sign-in";
            app.lastConnectedBy.clear();
            app.lastConnectedByName.clear();
            app.lastConnectedAt.clear();
            if (app.approvals.isEmpty()) {
                app.approvals = {{"approval-demo-1", "PRICING_POLICY", "pricing-policy.html"},
                                 {"approval-demo-2",
                                  "REPRESENTATION_AGREEMENT_AUTHORIZATION",
                                  "partner-terms.html"}};
            }
        } else {
            if (app.approvals.isEmpty() || sample->code == QLatin1String("LINKAGE")) {
                app.approvals = {
                    {"approval-" + app.appId + "-1", "PRICING_POLICY", "pricing-policy.html"},
                    {"approval-" + app.appId + "-2",
                     "REPRESENTATION_AGREEMENT_AUTHORIZATION",
                     "partner-terms.html"}};
            }
            app.lastConnectedBy = "user-admin-01";
            app.lastConnectedByName = "Ayu Lestari";
            app.lastConnectedAt = now.addDays(-40).toString(Qt::ISODateWithMs);
        }
        // The fee terms of the demo carry no picture from elsewhere.
        for (MarketplaceApproval &approval : app.approvals) {
            if (approval.contentFile == QLatin1String("pricing-policy.html"))
                approval.contentFile = QStringLiteral("ketentuan-biaya.html");
        }
    }
}

// A text that starts with a "yyyy-MM-dd" date, moved by whole months (a month's
// last day stays its last day); other texts stay as they are.
QString movedByMonths(const QString &text, int months)
{
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return text;
    QDate moved = date.addMonths(months);
    if (date.day() == date.daysInMonth())
        moved = QDate(moved.year(), moved.month(), moved.daysInMonth());
    return moved.toString(QStringLiteral("yyyy-MM-dd")) + text.mid(10);
}

// The usage history and the invoices, moved so that the newest usage month is the
// one that just closed and the newest invoice was published this month.
void applyBilling(SampleData &data, QDate today)
{
    BillingSamples &billing = data.billing;
    if (billing.histories.isEmpty())
        return;
    const QDate newest = QDate::fromString(billing.histories.constFirst().lastUpdated.left(10),
                                           QStringLiteral("yyyy-MM-dd"));
    const QDate target = QDate(today.year(), today.month(), 1).addMonths(-1);
    const int months = (target.year() - newest.year()) * 12 + target.month() - newest.month();
    for (UsageHistorySample &row : billing.histories)
        row.lastUpdated = movedByMonths(row.lastUpdated, months);
    for (UsageDetailSample &detail : billing.details) {
        const QDate month =
            QDate::fromString(QStringLiteral("01-") + detail.month, QStringLiteral("dd-MM-yyyy"));
        detail.month = month.addMonths(months).toString(QStringLiteral("MM-yyyy"));
        detail.row.insert("lastUpdated",
                          movedByMonths(detail.row.value("lastUpdated").toString(), months));
    }
    // A month's recorded uses are billed at the month's unit price, so the
    // detail adds up to the list's row.
    QHash<QString, qint64> priceOf;    // service type and "MM-yyyy"
    QHash<QString, qint64> monthTotal; // "yyyy-MM"
    for (const UsageHistorySample &row : std::as_const(billing.histories)) {
        const QDate month = QDate::fromString(row.lastUpdated.left(10), Qt::ISODate);
        priceOf.insert(row.serviceType + month.toString(QStringLiteral("MM-yyyy")),
                       row.estimatedEachCost.toLongLong());
        monthTotal[month.toString(QStringLiteral("yyyy-MM"))] += row.actualTotalCost.toLongLong();
    }
    for (UsageDetailSample &detail : billing.details) {
        const qint64 price = priceOf.value(detail.serviceType + detail.month);
        const qint64 count = detail.row.value("estimatedUsage").toInteger();
        detail.row.insert("estimatedEachCost", price);
        detail.row.insert("actualTotalCost", count * price);
    }
    // Each invoice bills its month's usage: issued on the first of the next
    // month, due two weeks later; one awaiting verification carries its proof.
    for (InvoiceSample &invoice : billing.invoices) {
        const QDate period =
            QDate::fromString(movedByMonths(invoice.period, months), QStringLiteral("yyyy-MM-dd"));
        const QDate issued = period.addMonths(1);
        invoice.period = period.toString(Qt::ISODate);
        invoice.publishedDate = issued.toString(Qt::ISODate) + QStringLiteral("T00:00:00.000Z");
        invoice.dueDate = issued.addDays(14).toString(Qt::ISODate);
        invoice.grandTotal = monthTotal.value(period.toString(QStringLiteral("yyyy-MM")));
        const QString serial = invoice.invoiceNumber.section(QLatin1Char('/'), -1);
        invoice.invoiceNumber = period.toString(QStringLiteral("'INV/'yyyy'/'MM'/'")) + serial;
        invoice.zipName = period.toString(QStringLiteral("'Invoice_'yyyy'_'MM'.zip'"));
        // The test samples' bill of a status the app does not know (shown as an
        // empty cell) is, in the demo, one that was paid.
        static const QStringList known = {QStringLiteral("UNPAID"),
                                          QStringLiteral("PENDING"),
                                          QStringLiteral("LATE"),
                                          QStringLiteral("PAID")};
        if (!known.contains(invoice.status))
            invoice.status = QStringLiteral("PAID");
        if ((invoice.status == QLatin1String("PENDING") ||
             invoice.status == QLatin1String("PAID")) &&
            invoice.paymentProofPath.isEmpty())
            invoice.paymentProofPath =
                period.toString(QStringLiteral("'/billing-proofs/bukti_transfer_'yyyy'_'MM'.png'"));
        // A bill past its due date and still open is late.
        if (invoice.status == QLatin1String("UNPAID") && issued.addDays(14) < today)
            invoice.status = QStringLiteral("LATE");
    }
}

// The bank chose its bank-statement package long ago: the analysis screens open on it.
void applyFeatureFlags(SampleData &data, const QDateTime &now)
{
    const QString since = now.addDays(-90).toString(Qt::ISODateWithMs);
    data.featureFlags = {{QStringLiteral("ff-%1").arg(data.bank.bankCode),
                          data.bank.bizId,
                          QJsonObject{{"AMR_KOMPREHENSIF", true}, {"AMR_ESENSIAL", false}},
                          since,
                          since}};
}

} // namespace

void DemoSamples::apply(SampleData &data, const QDateTime &now)
{
    data.demoGuides = true;
    applySubscriptions(data, now);
    applyFeatureFlags(data, now);
    applyBilling(data, now.date());
    applyLbbpr(data, now.date());
    applyCreditBureaus(data, now);
    applyBankStatements(data, now);
    applyIdChecks(data, now);
    applyNpwpChecks(data, now);
}

bool DemoSamples::load(SubstituteBackend &server, const QString &set)
{
    if (set != QLatin1String("demo") && set != QLatin1String("varieties"))
        return false;
    SampleData fresh = SampleData::standard(server.samplePassword());
    if (set == QLatin1String("demo"))
        apply(fresh, QDateTime::fromSecsSinceEpoch(server.now(), Qt::UTC));
    server.withData([&](SampleData &data) {
        fresh.serviceCredentials = data.serviceCredentials;
        fresh.pendingResetCodes = data.pendingResetCodes;
        data = fresh;
    });
    return true;
}

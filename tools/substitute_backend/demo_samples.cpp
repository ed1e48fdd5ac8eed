#include "demo_samples.h"

#include "analysis_pace.h"
#include "demo_calendar.h"
#include "demo_downloads.h"
#include "demo_people.h"
#include "demo_pictures.h"
#include "lbbpr_dashboard_samples.h"
#include "substitute_backend.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <random>

namespace {

QString slugOf(const QString &code)
{
    return code.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
}

// Jakarta's wall clock: seven hours ahead of UTC all year.
constexpr int kJakarta = 7 * 3600;

// A source of numbers fixed by a name: a demo reads the same on every start.
class Dice
{
public:
    explicit Dice(const QString &name)
    {
        const QByteArray bytes = name.toUtf8();
        std::seed_seq seed(bytes.cbegin(), bytes.cend());
        m_engine.seed(seed);
    }
    // A whole number from 0 to below bound.
    int below(int bound) { return bound > 0 ? int(m_engine() % quint32(bound)) : 0; }
    // A fraction from 0 to below 1.
    double fraction() { return double(m_engine() % 1'000'000) / 1'000'000.0; }

private:
    std::mt19937 m_engine;
};

/*
 * The moments each service was used, as a bank's staff work: on weekdays
 * between 08:00 and 15:45 in Jakarta, from the first day of the history up
 * to now. Each service has its own pace and its own dice, and a minute that
 * one service took is not given to another, so no two lists share a time.
 */
class Timetable
{
public:
    Timetable(const QDateTime &now, QDate first)
        : m_now(now)
        , m_first(first)
    {}

    // The service's moments, oldest first, in UTC; perDay: its mean uses a working day.
    QList<QDateTime> of(const QString &service, double perDay)
    {
        Dice dice(service);
        QList<QDateTime> moments;
        const QDate today = m_now.addSecs(kJakarta).date();
        // What a day leaves undone carries to the next, so a quiet service is
        // still used every few days rather than in runs and long gaps.
        double carried = dice.fraction();
        for (QDate day = m_first; day <= today; day = day.addDays(1)) {
            if (!DemoCalendar::isWorkingDay(day))
                continue;
            // Busier and quieter days around the service's own mean.
            carried += perDay * (0.35 + 1.3 * dice.fraction());
            int count = int(carried);
            carried -= count;
            // Today's moments are drawn whole and shown once they have passed, so a
            // later start (a restart, the next day's rebuild) keeps the ones seen.
            for (int tries = 0; count > 0 && tries < 40; ++tries) {
                const int minute = 8 * 60 + dice.below(7 * 60 + 45);
                const QDateTime at =
                    QDateTime(day, QTime(minute / 60, minute % 60), Qt::UTC).addSecs(-kJakarta);
                const qint64 key = at.toSecsSinceEpoch() / 60;
                if (m_taken.contains(key))
                    continue;
                m_taken.insert(key);
                const int second = dice.below(60);
                --count;
                if (at <= m_now.addSecs(-600))
                    moments.append(at.addSecs(second));
            }
        }
        std::sort(moments.begin(), moments.end());
        return moments;
    }

    // One moment on the first working day from the day given on, for work done once.
    QDateTime once(const QString &service, QDate from)
    {
        Dice dice(service);
        const QDate day = DemoCalendar::workingDayFrom(from);
        for (;;) {
            const int minute = 8 * 60 + 30 + dice.below(7 * 60);
            const QDateTime at =
                QDateTime(day, QTime(minute / 60, minute % 60), Qt::UTC).addSecs(-kJakarta);
            if (m_taken.contains(at.toSecsSinceEpoch() / 60))
                continue;
            m_taken.insert(at.toSecsSinceEpoch() / 60);
            return at;
        }
    }

    QDate first() const { return m_first; }

private:
    QDateTime m_now;
    QDate m_first;
    QSet<qint64> m_taken; // minutes since the epoch
};

// One use of a service as the bill counts it: when, and whether it is charged.
struct Use
{
    QDateTime at;
    bool billed = true;
};

// A service as the demo bank uses and pays for it: its published unit
// price is what each use is billed at.
struct DemoService
{
    const char *type;
    const char *name;
    const char *unit;
    qint64 price;         // Rupiah a use, the basic scheme's price
    qint64 businessPrice; // the business scheme's, from its minimum a month
    int businessMinimum;
};

// clang-format off
const DemoService kDemoServices[] = {
    {"VERIFIKASI_KTP",              "Verifikasi KTP",                "Transaksi", 3'500,   3'000,    500},
    {"VERIFIKASI_NPWP",             "Verifikasi NPWP",               "Transaksi", 2'500,   2'000,    500},
    {"ANALISA_SKOR_KREDIT_PEFINDO", "Analisa Skor Kredit (Pefindo)", "Laporan",   25'000,  22'500,   100},
    {"SLIK",                        "Laporan SLIK",                  "Laporan",   15'000,  12'500,   100},
    {"ANALISA_MUTASI_REKENING",     "Analisa Mutasi Rekening",       "Sesi",      20'000,  17'500,   100},
    {"LBBPR",                       "Dashboard LBBPR",               "Periode",   150'000, 150'000,  1},
};
// clang-format on

const DemoService *demoServiceOf(const QString &type)
{
    for (const DemoService &service : kDemoServices) {
        if (type == QLatin1String(service.type))
            return &service;
    }
    return nullptr;
}

QString rupiah(qint64 amount)
{
    QString digits = QString::number(amount);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return QStringLiteral("Rp ") + digits;
}

// A UUID of the dice's own, as the backends name new sessions.
QString uuidOf(Dice &dice)
{
    QString hex;
    for (int i = 0; i < 32; ++i)
        hex += QString::number(dice.below(16), 16);
    return QStringLiteral("%1-%2-4%3-a%4-%5")
        .arg(hex.left(8), hex.mid(8, 4), hex.mid(13, 3), hex.mid(17, 3), hex.right(12));
}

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
QString creditRemark(const QString &bureau, const QString &status, const QString &nik = {})
{
    if (status == QLatin1String("SUCCESS_PUBLISH") && bureau == QLatin1String("amr"))
        return QStringLiteral("Analisa selesai");
    if (status == QLatin1String("SUCCESS_PUBLISH")) {
        // The debtor's own standing: a person analysed at both bureaus reads alike.
        const DemoDownloads::CreditStanding standing = DemoDownloads::standingOf(nik);
        return bureau == QLatin1String("slik")
                   ? QStringLiteral("Kolektibilitas %1").arg(standing.collectability)
                   : QStringLiteral("Skor kredit %1").arg(standing.score);
    }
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

// The active staff who reach a service, in the order they sign in.
QList<const SampleUser *> staffOf(const SampleData &data, const QString &code)
{
    QList<const SampleUser *> staff;
    for (const SampleUser &user : data.users) {
        if (user.status == 1 && user.appAccess.contains(code))
            staff.append(&user);
    }
    if (staff.isEmpty() && !data.users.isEmpty())
        staff.append(&data.users.constFirst());
    return staff;
}

// A session's status by its age: one sent minutes ago is still on its way
// through the analysis, as a new one would be; older ones ended, most of them
// analysed.
QString sessionStatusOf(Dice &dice, const QDateTime &at, const QDateTime &now)
{
    const int roll = dice.below(100);
    const QString paced = AnalysisPace::statusAfter(at.secsTo(now), true);
    if (paced != QLatin1String("SUCCESS_PUBLISH"))
        return paced;
    return roll < 92   ? QStringLiteral("SUCCESS_PUBLISH")
           : roll < 96 ? QStringLiteral("FAILED_UPLOAD")
                       : QStringLiteral("FAILED_PUBLISH");
}

// Whom a credit check of a debtor asks the bureau about: the debtor, and for some
// one or two guarantors, each another of the bank's customers of the debtor's own
// village; as many as there are.
QList<const DemoPerson *> reportedOn(const DemoPerson &debtor, int count, Dice &dice)
{
    QList<const DemoPerson *> neighbours;
    for (const DemoPerson &person : DemoPeople::all()) {
        if (person.nik != debtor.nik && person.nik.left(6) == debtor.nik.left(6))
            neighbours.append(&person);
    }
    QList<const DemoPerson *> people{&debtor};
    const int first = dice.below(int(neighbours.size()));
    for (int n = 0; n < count - 1 && n < neighbours.size(); ++n)
        people.append(neighbours.at((first + n) % neighbours.size()));
    return people;
}

/*
 * Each bureau's sessions are its own: the Pefindo ones are credit-score
 * requests for a borrower's loan, the SLIK ones debtor-information checks,
 * each about one of the demo's people in the bureau's own order, with their
 * files named after whom each reports on: the debtor's own, and for some the
 * reports of their guarantors; an analysed session is a billed report.
 */
QList<Use> applyCreditBureau(SampleData &data,
                             const QString &bureau,
                             const QList<QDateTime> &moments,
                             const QDateTime &now)
{
    const bool slik = bureau == QLatin1String("slik");
    const QString code =
        slik ? QStringLiteral("SLIK") : QStringLiteral("ANALISA_SKOR_KREDIT_PEFINDO");
    const QStringList purposes =
        slik ? QStringList{"Modal Kerja",
                           "KPR",
                           "Kredit Kendaraan",
                           "KUR Mikro",
                           "KUR Kecil",
                           "Multiguna"}
             : QStringList{
                   "KUR Mikro", "KUR Kecil", "Modal Usaha", "Kredit Investasi", "KPR", "Pegawai"};
    const QList<const SampleUser *> staff = staffOf(data, code);
    Dice dice(code + QStringLiteral(" sessions"));
    CreditBureauState &state = data.creditBureaus[bureau];
    state.sessions.clear();
    state.paced = true;
    QList<Use> uses;
    for (qsizetype i = 0; i < moments.size(); ++i) {
        const QDateTime &at = moments.at(i);
        const DemoPerson &person = DemoPeople::inOrderOf(code, i);
        const SampleUser *user = staff.at(dice.below(int(staff.size())));
        CreditReportSession session;
        session.id = uuidOf(dice);
        session.bizId = data.bank.bizId;
        session.userId = user->userId;
        session.userName = user->userName;
        session.sessionId = QStringLiteral("SES-") + session.id.left(8).toUpper();
        session.sessionName =
            (slik ? QStringLiteral("SLIK %1 - %2") : QStringLiteral("Skor Kredit %1 - %2"))
                .arg(titleCase(person.name), purposes.at(dice.below(int(purposes.size()))));
        session.bankCode = data.bank.bankCode;
        session.status = sessionStatusOf(dice, at, now);
        if (session.status != QLatin1String("SUCCESS_PUBLISH") &&
            !session.status.startsWith(QLatin1String("FAILED")))
            session.submittedAt = at.toSecsSinceEpoch(); // moves on as the clock runs
        session.createdAt = at.toString(Qt::ISODateWithMs);
        const QList<const DemoPerson *> reported = reportedOn(person, 1 + dice.below(3), dice);
        for (qsizetype n = 0; n < reported.size(); ++n) {
            const DemoPerson &about = *reported.at(n);
            const QString stem = about.name.section(QLatin1Char(' '), 0, 0).toLower().remove('.');
            CreditReportFile file;
            file.fileId = uuidOf(dice);
            file.fileName = slik ? QStringLiteral("ideb_%1_%2_%3.pdf")
                                       .arg(about.nik, stem)
                                       .arg(n + 1, 2, 10, QLatin1Char('0'))
                                 : QStringLiteral("pefindo_%1_%2_%3.pdf")
                                       .arg(stem, about.nik)
                                       .arg(n + 1, 2, 10, QLatin1Char('0'));
            file.status = session.status;
            file.createdAt = at.addSecs(40 * (n + 1)).toString(Qt::ISODateWithMs);
            file.size = 38'000 + dice.below(90'000);
            file.description = creditRemark(bureau, file.status, about.nik);
            session.files.append(file);
        }
        // The backend keeps files oldest first and answers newest first.
        std::reverse(session.files.begin(), session.files.end());
        uses.append({at, session.status == QLatin1String("SUCCESS_PUBLISH")});
        // Stored oldest first, as uploads append: the list answers from the end.
        state.sessions.append(session);
    }
    return uses;
}

// What staff call a bank in a file's name: a name of three words or more by its
// initials ("Bank Central Asia" as BCA, "Bank Rakyat Indonesia" as BRI), another by
// its own word ("Bank Mandiri" as Mandiri).
QString shortNameOf(const QString &bank)
{
    const QStringList words = bank.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 3)
        return words.isEmpty() ? bank : words.constLast();
    QString initials;
    for (const QString &word : words)
        initials += word.at(0).toUpper();
    return initials;
}

// The bank-statement analyses: one of the demo's people and their business, its
// statements from the banks the backend knows; an analysed session is billed.
QList<Use>
applyBankStatements(SampleData &data, const QList<QDateTime> &moments, const QDateTime &now)
{
    static const QStringList businesses = {"Toko Sembako",
                                           "Warung Makan",
                                           "Bengkel Motor",
                                           "Toko Bangunan",
                                           "Konveksi",
                                           "Apotek",
                                           "Toko Kelontong",
                                           "Usaha Katering",
                                           "Toko Pertanian",
                                           "Percetakan",
                                           "Toko Elektronik",
                                           "Peternakan Ayam",
                                           "Depot Air Minum",
                                           "Salon",
                                           "Laundry"};
    const QString code = QStringLiteral("ANALISA_MUTASI_REKENING");
    const QList<const SampleUser *> staff = staffOf(data, code);
    Dice dice(code + QStringLiteral(" sessions"));
    BankStatementState &state = data.bankStatements;
    state.sessions.clear();
    state.paced = true;
    QList<Use> uses;
    for (qsizetype i = 0; i < moments.size(); ++i) {
        const QDateTime &at = moments.at(i);
        const DemoPerson &person = DemoPeople::inOrderOf(code, i);
        const SampleUser *user = staff.at(dice.below(int(staff.size())));
        BankStatementSession session;
        session.id = uuidOf(dice);
        session.bizId = data.bank.bizId;
        session.userId = user->userId;
        session.userName = user->userName;
        session.sessionId = QStringLiteral("AMR-") + session.id.left(8).toUpper();
        // The owner's own account, which their business runs through, as a small
        // business's is.
        session.sessionName =
            QStringLiteral("Mutasi %1 - %2")
                .arg(titleCase(person.name), businesses.at(dice.below(int(businesses.size()))));
        session.package =
            dice.below(3) ? QStringLiteral("komprehensif") : QStringLiteral("esensial");
        session.status = sessionStatusOf(dice, at, now);
        if (session.status != QLatin1String("SUCCESS_PUBLISH") &&
            !session.status.startsWith(QLatin1String("FAILED")))
            session.submittedAt = at.toSecsSinceEpoch(); // moves on as the clock runs
        session.createdAt = at.toString(Qt::ISODateWithMs);
        const int files = 1 + dice.below(3);
        const QString bank = state.bankNames.value(dice.below(int(state.bankNames.size())));
        for (int n = 0; n < files; ++n) {
            BankStatementFile file;
            file.fileId = uuidOf(dice);
            file.bankName = bank;
            file.fileName =
                QStringLiteral("mutasi_%1_%2.pdf")
                    .arg(shortNameOf(bank).toLower(),
                         at.date().addMonths(-files + n).toString(QStringLiteral("yyyy_MM")));
            file.status = session.status;
            file.createdAt = at.addSecs(40 * (n + 1)).toString(Qt::ISODateWithMs);
            file.description = creditRemark(QStringLiteral("amr"), file.status);
            session.files.append(file);
        }
        uses.append({at, session.status == QLatin1String("SUCCESS_PUBLISH")});
        state.sessions.append(session);
    }
    return uses;
}

/*
 * The KTP checks, each about one of the demo's people with the photos of
 * its card and selfie; one that could not be processed is not billed. The
 * list names the submission in Jakarta's wall time, as the identity-check
 * backend writes it ("dd MMM yyyy HH:mm", no zone); the detail carries the
 * same moment in UTC with its zone marker. References run on from the
 * samples' own, so a new check reads like the others.
 */
QList<Use> applyIdChecks(SampleData &data, const QList<QDateTime> &moments)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString code = QStringLiteral("VERIFIKASI_KTP");
    const QList<const SampleUser *> staff = staffOf(data, code);
    Dice dice(code + QStringLiteral(" checks"));
    IdVerificationSamples &samples = data.idChecks;
    samples.checks.clear();
    samples.referencePrefix = QStringLiteral("VRF-S");
    samples.referenceDigits = 4;
    samples.issued = 0;
    QList<Use> uses;
    for (qsizetype i = 0; i < moments.size(); ++i) {
        const QDateTime &at = moments.at(i);
        const DemoPerson &person = DemoPeople::inOrderOf(code, i);
        const int roll = dice.below(100);
        const int status = roll < 80 ? 2 : roll < 95 ? 1 : 0;
        IdCheckRecord check;
        check.id = samples.nextReference();
        check.bizId = data.bank.bizId;
        check.verified = true;
        check.listStatus = status;
        check.submittedAt =
            english.toString(at.addSecs(kJakarta), QStringLiteral("dd MMM yyyy HH:mm"));
        check.ocrNik = person.nik;
        check.ocrName = person.name;
        check.ocrDob = person.dob();
        // A check that did not match had one field typed otherwise than the register holds.
        const bool nameOff = status == 1 && dice.below(2);
        const bool dobOff = status == 1 && !nameOff;
        check.detail = {{"verificationId", check.id},
                        {"nik", person.nik},
                        {"name", person.name},
                        {"dob", person.dob()},
                        {"userName", staff.at(dice.below(int(staff.size())))->userName},
                        {"isNikVerified", status != 0},
                        {"isNameVerified", status == 2 || dobOff},
                        {"isBirthDateVerified", status == 2 || nameOff},
                        {"idVerificationStatus", status == 0 ? "FAILED" : "COMPLETED"},
                        {"verificationResult", status == 2 ? "MATCH" : "NOT_MATCH"},
                        {"createdAt", at.toString(Qt::ISODateWithMs)},
                        {"updatedAt", at.addSecs(40).toString(Qt::ISODateWithMs)},
                        {"ktpImageUrl", QStringLiteral("images/ktp/%1.svg").arg(check.id)}};
        check.ktpPhoto = DemoPeople::ktpCard(person);
        check.ktpPhotoType = "image/svg+xml";
        if (status != 0) {
            // A processed check compared the selfie with the card's photo.
            check.detail.insert("selfieImageUrl",
                                QStringLiteral("images/selfie/%1.svg").arg(check.id));
            check.detail.insert(
                "selfieImageName",
                QStringLiteral("selfie_%1.jpg")
                    .arg(person.name.section(QLatin1Char(' '), 0, 0).toLower().remove('.')));
            check.detail.insert("similarityStatus", true);
            check.detail.insert("selfieImageLiveness",
                                QJsonObject{{"score", 88 + dice.below(11)}, {"is_live", true}});
            check.selfiePhoto = DemoPeople::selfie(person);
            check.selfiePhotoType = "image/svg+xml";
        }
        samples.checks.append(check);
        uses.append({at, status != 0});
    }
    // A new check reads the demo's own sample cards and is judged against its
    // people; a bulk sheet is answered row by row, each row matching or not as
    // the list then shows it.
    samples.readsSampleCards = true;
    samples.nextBulkResults = {
        QStringLiteral("MATCH"), QStringLiteral("MATCH"), QStringLiteral("NOT_MATCH")};
    samples.rowsFromSheet = true;
    return uses;
}

/*
 * The NPWP checks, each about one of the demo's people, by NIK or by NPWP
 * (written "KTP" and "NPWP" as the list shows them); every check is billed.
 * The list names the submission in Jakarta's wall time ("dd/MM/yyyy
 * HH:mm"), the detail in UTC.
 */
QList<Use> applyNpwpChecks(SampleData &data, const QList<QDateTime> &moments)
{
    const QString code = QStringLiteral("VERIFIKASI_NPWP");
    const QList<const SampleUser *> staff = staffOf(data, code);
    Dice dice(code + QStringLiteral(" checks"));
    NpwpVerificationSamples &samples = data.npwpChecks;
    samples.checks.clear();
    samples.referenceDigits = 6;
    samples.issued = 0;
    QList<Use> uses;
    for (qsizetype i = 0; i < moments.size(); ++i) {
        const QDateTime &at = moments.at(i);
        const DemoPerson &person = DemoPeople::inOrderOf(code, i);
        NpwpCheckRecord check;
        check.id = samples.nextReference();
        check.bizId = data.bank.bizId;
        check.kind = dice.below(2) ? QStringLiteral("NPWP") : QStringLiteral("KTP");
        const bool npwp = check.kind == QLatin1String("NPWP");
        check.number = npwp ? person.npwp() : person.nik;
        check.name = person.name;
        const int roll = dice.below(100);
        check.status = roll < 78 ? 1 : roll < 92 ? 2 : 0;
        check.submittedAt = at.addSecs(kJakarta).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        const QString status = check.status == 1   ? QStringLiteral("ACTIVE")
                               : check.status == 2 ? QStringLiteral("INACTIVE")
                                                   : QStringLiteral("NOT_FOUND");
        check.detail = {{"verificationId", check.id.toLower()},
                        {"userName", staff.at(dice.below(int(staff.size())))->userName},
                        {"verificationType", npwp ? "NPWP" : "NIK"},
                        {"verificationStatus", status},
                        // A NIK the tax register does not hold has no NPWP there, and a
                        // number it does not hold no address.
                        {"nomorNpwp", check.status == 0 && !npwp ? QString() : person.npwp()},
                        {"nomorKtp", person.nik},
                        {"namaLengkap", person.name},
                        {"alamat", check.status == 0 ? QString() : person.fullAddress()},
                        {"statusWp", check.status == 1 ? "AKTIF" : "NON AKTIF"},
                        {"statusSpt", check.status == 1 ? "VALID" : "INVALID"},
                        {"referenceId", check.id},
                        {"createdAt", at.toString(Qt::ISODateWithMs)}};
        samples.checks.append(check);
        uses.append({at, true});
    }
    samples.answersFromRegister = true;
    samples.nextBulkStatuses = {
        QStringLiteral("ACTIVE"), QStringLiteral("ACTIVE"), QStringLiteral("INACTIVE")};
    samples.rowsFromSheet = true;
    return uses;
}

/*
 * The monthly reports: one period for each month from the one before the
 * history's first to the last closed month. A report is sent in the days
 * after its month closed, all its forms; the last closed month's is being
 * sent now, so a month's files never bear a date still to come. Each
 * period's finish is the service's billed use. The charts read the six
 * reports up to the last closed month.
 */
QList<Use> applyLbbpr(SampleData &data, Timetable &timetable, const QDateTime &now)
{
    const QDate today = now.addSecs(kJakarta).date();
    const QDate lastClosed = QDate(today.year(), today.month(), 1).addMonths(-1);
    LbbprDashboardSamples::apply(data.lbbpr, lastClosed);
    data.lbbpr.periods.clear();
    data.lbbpr.periodFiles.clear();
    data.lbbpr.bankCode = data.bank.bankCode;
    data.lbbpr.summaryLength = 6;
    Dice dice(QStringLiteral("LBBPR periods"));
    QList<Use> uses;
    // Newest first, as the list answers.
    for (QDate month = lastClosed; month >= timetable.first().addMonths(-1);
         month = month.addMonths(-1)) {
        const bool current = month == lastClosed;
        // The current report: a few forms a working day since the month closed.
        int uploaded = 41;
        if (current) {
            int days = 0;
            for (QDate day = month.addMonths(1); day < today; day = day.addDays(1))
                days += DemoCalendar::isWorkingDay(day);
            uploaded = std::min(40, 4 + days);
        }
        const QJsonObject files =
            LbbprSampleData::periodFilesOf(month, data.bank.bankCode, 41, uploaded, current);
        QJsonObject period{{"month", month.month()},
                           {"year", month.year()},
                           {"uploaded", files.value("uploaded").toInt()},
                           {"total_required_data", 41}};
        const QDateTime sent =
            timetable.once(QStringLiteral("LBBPR %1").arg(month.toString("yyyy-MM")),
                           month.addMonths(1).addDays(1 + dice.below(6)));
        if (!current && sent < now) {
            period.insert("updated_at", sent.toString(Qt::ISODateWithMs));
            uses.append({sent, true});
        }
        data.lbbpr.periods.append(period);
        data.lbbpr.periodFiles.insert(QStringLiteral("%1-%2").arg(month.year()).arg(month.month()),
                                      files);
    }
    std::sort(uses.begin(), uses.end(), [](const Use &a, const Use &b) { return a.at < b.at; });
    return uses;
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
    // The sub-administrator was given the monthly reports as well; the staff
    // member was not, so the server refuses her their data.
    for (SampleUser &user : data.users) {
        if (user.roleCode == QLatin1String("BPR_ADMIN"))
            user.appAccess = subscribed + QStringList{DemoSamples::kUnconnectedApp};
        if (user.roleCode == QLatin1String("BPR_SUB_ADMIN") &&
            !user.appAccess.contains(QLatin1String("LBBPR")))
            user.appAccess.append(QStringLiteral("LBBPR"));
    }
    int connected = 0;
    for (MarketplaceApp &app : data.marketplace.apps) {
        const SampleApp *sample = data.appById(app.appId);
        const bool unconnected =
            sample && sample->code == QLatin1String(DemoSamples::kUnconnectedApp);
        // Every link leads to a page of this server: the partner's sign-up page, and a
        // summary without an outside address.
        app.signupUrl = QStringLiteral("/marketplace-content/approval/pendaftaran-mitra.html");
        // A partner sign-in goes through this server's own route.
        if (!app.signinApiUrl.isEmpty())
            app.signinApiUrl = QStringLiteral("/apps/app-auth");
        app.generalSummary =
            QStringLiteral("<p><b>%1</b> membantu BPR Anda melayani nasabah lebih cepat dan "
                           "tepat.</p>")
                .arg(app.appName.toHtmlEscaped());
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
            app.signinApiUrl = QStringLiteral("/apps/app-auth");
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
            // Each service was connected on a working day of its own, in office hours
            // (Jakarta), before the bank's first checks of the samples.
            QDate on = now.date().addMonths(-18).addDays(-6 - 9 * connected);
            while (on.dayOfWeek() > 5)
                on = on.addDays(-1);
            const QTime at = QTime(2, 0).addSecs(60 * ((connected * 97 + 13) % 390));
            app.lastConnectedAt = QDateTime(on, at, Qt::UTC).toString(Qt::ISODateWithMs);
            ++connected;
        }
        // The fee terms of the demo carry no picture from elsewhere; its partner
        // terms are written out in full.
        for (MarketplaceApproval &approval : app.approvals) {
            if (approval.contentFile == QLatin1String("pricing-policy.html"))
                approval.contentFile = QStringLiteral("ketentuan-biaya.html");
            if (approval.contentFile.startsWith(QLatin1String("partner-terms")))
                approval.contentFile = QStringLiteral("syarat-mitra.html");
        }
    }
}

/*
 * The usage history and the invoices, from what the lists hold: a month's
 * row of a service counts that month's billed uses in its list (the current
 * month's so far), one detail row a working day, each at the price the
 * service's basic scheme publishes. Every closed month with usage has its invoice, issued on the
 * first of the next month and due two weeks later; the newest awaits
 * payment, the older ones were paid, each with the transfer receipt of its
 * own month, whose proof the finance team judged within its working day.
 */
void applyBilling(SampleData &data,
                  const QList<QPair<QString, QList<Use>>> &usesOf,
                  QDate firstMonth,
                  const QDateTime &now)
{
    const QDate today = now.addSecs(kJakarta).date();
    const QDate lastClosed = QDate(today.year(), today.month(), 1).addMonths(-1);
    BillingSamples &billing = data.billing;
    billing.histories.clear();
    billing.details.clear();
    billing.invoices.clear();
    billing.proofPictures.clear();
    Dice dice(QStringLiteral("billing"));
    QList<InvoiceSample> invoices; // oldest first
    for (QDate month = firstMonth; month <= lastClosed.addMonths(1); month = month.addMonths(1)) {
        const QString monthText = month.toString(QStringLiteral("MM-yyyy"));
        qint64 monthTotal = 0;
        QList<UsageHistorySample> rows;
        for (const auto &[type, uses] : usesOf) {
            const DemoService *service = demoServiceOf(type);
            if (!service)
                continue;
            QMap<QDate, QPair<qint64, QDateTime>> days; // a day's uses and its last one
            for (const Use &use : uses) {
                const QDate day = use.at.addSecs(kJakarta).date();
                if (!use.billed || day.year() != month.year() || day.month() != month.month())
                    continue;
                auto &entry = days[day];
                ++entry.first;
                entry.second = std::max(entry.second, use.at);
            }
            if (days.isEmpty())
                continue;
            qint64 count = 0;
            QDateTime last;
            for (auto it = days.cbegin(); it != days.cend(); ++it) {
                count += it->first;
                last = std::max(last, it->second);
                billing.details.append(
                    {type,
                     monthText,
                     QJsonObject{{"lastUpdated", it->second.toString(Qt::ISODateWithMs)},
                                 {"estimatedUsage", it->first},
                                 {"estimatedEachCost", service->price},
                                 {"actualTotalCost", it->first * service->price}}});
            }
            UsageHistorySample row;
            row.lastUpdated = last.toString(Qt::ISODateWithMs);
            row.serviceName = QString::fromLatin1(service->name);
            row.serviceType = type;
            row.estimatedUsage = QString::number(count);
            row.estimatedEachCost = QString::number(service->price);
            row.actualTotalCost = QString::number(count * service->price);
            row.usageUnit = QString::fromLatin1(service->unit);
            rows.append(row);
            monthTotal += count * service->price;
        }
        // Newest month first, its services in the catalogue's order.
        billing.histories = rows + billing.histories;
        // The current month is billed once it closes.
        if (monthTotal == 0 || month > lastClosed)
            continue;
        InvoiceSample invoice;
        const QDate issued = month.addMonths(1);
        invoice.id = month.toString(QStringLiteral("'inv-'yyyyMM"));
        invoice.invoiceNumber =
            month.toString(QStringLiteral("'INV/'yyyy'/'MM'/'")) +
            QStringLiteral("%1").arg(invoices.size() + 1, 4, 10, QLatin1Char('0'));
        invoice.period = month.toString(Qt::ISODate);
        invoice.publishedDate = issued.toString(Qt::ISODate) + QStringLiteral("T00:00:00.000Z");
        invoice.dueDate = issued.addDays(14).toString(Qt::ISODate);
        invoice.grandTotal = monthTotal;
        invoice.zipName = month.toString(QStringLiteral("'Invoice_'yyyy'_'MM'.zip'"));
        invoices.append(invoice);
    }
    for (qsizetype i = 0; i < invoices.size(); ++i) {
        InvoiceSample &invoice = invoices[i];
        const QDate issued = QDate::fromString(invoice.publishedDate.left(10), Qt::ISODate);
        const qsizetype fromNewest = invoices.size() - 1 - i;
        if (fromNewest == 0) {
            invoice.status =
                issued.addDays(14) < today ? QStringLiteral("LATE") : QStringLiteral("UNPAID");
            continue;
        }
        // Paid within the fortnight, at the bank's hours; the receipt names the bill.
        const QDate paidOn = DemoCalendar::workingDayFrom(issued.addDays(3 + dice.below(8)));
        const QDateTime paid(paidOn, QTime(1 + dice.below(7), dice.below(60)), Qt::UTC);
        // A proof is judged within the working day it was sent in.
        invoice.proofJudgedAt = BillingSamples::judgedAt(paid.toSecsSinceEpoch());
        invoice.paidAt = paid.toSecsSinceEpoch();
        invoice.status = invoice.proofJudgedAt > now.toSecsSinceEpoch() ? QStringLiteral("PENDING")
                                                                        : QStringLiteral("PAID");
        const QDate period = QDate::fromString(invoice.period, Qt::ISODate);
        invoice.paymentProofPath = period.toString(
            QStringLiteral("'/billing-proofs/bukti_transfer_tagihan_'yyyy'_'MM'.png'"));
        billing.proofPictures.insert(
            invoice.paymentProofPath,
            DemoPictures::transferReceipt(
                invoice.invoiceNumber, invoice.grandTotal, paid, data.bank.bizName));
    }
    std::reverse(invoices.begin(), invoices.end());
    billing.invoices = invoices;
    billing.judgesProofs = true;
    billing.payer = data.bank.bizName;
    // The checks sent from now on count in the current month as they come.
    for (const DemoService &service : kDemoServices)
        billing.liveServices.insert(
            QString::fromLatin1(service.type),
            {QString::fromLatin1(service.name), QString::fromLatin1(service.unit), service.price});
}

// The published price schemes of each billed service: the basic price is
// what the bill charges; the business price applies from a monthly minimum
// that the demo bank does not reach.
void applyPricing(SampleData &data)
{
    for (MarketplaceApp &app : data.marketplace.apps) {
        const SampleApp *sample = data.appById(app.appId);
        const DemoService *service = sample ? demoServiceOf(sample->code) : nullptr;
        if (!service)
            continue;
        const QString unit = QString::fromLatin1(service->unit).toLower();
        app.pricingSchemes = {{QStringLiteral("Paket Dasar"),
                               QStringLiteral("<p>%1 per %2</p><p>Tanpa biaya bulanan.</p>")
                                   .arg(rupiah(service->price), unit),
                               {}}};
        if (service->businessPrice != service->price)
            app.pricingSchemes.append(
                {QStringLiteral("Paket Bisnis"),
                 QStringLiteral("<p>%1 per %2</p><p>Minimal %3 %2 sebulan.</p>")
                     .arg(rupiah(service->businessPrice), unit)
                     .arg(service->businessMinimum),
                 {}});
        app.pricingSchemes.append({QStringLiteral("Paket Korporat"),
                                   QStringLiteral("<p>Harga khusus.</p><p>Hubungi tim kami.</p>"),
                                   {}});
    }
}

// Each of the staff is reached at a number of their own, and works in a
// division and position of those the registration form offers, so a new user
// is entered as the ones before were.
void applyStaff(SampleData &data)
{
    static const QStringList phones = {
        "081229817364", "085640218875", "082137459012", "087731904456", "081390276641"};
    // clang-format off
    static const QHash<QString, QPair<QString, QString>> roles{
        {"BPR_ADMIN",     {"Operasional", "Kepala Bagian/Manager"}},
        {"BPR_SUB_ADMIN", {"Credit",      "Kepala Bagian/Manager"}},
        {"USER",          {"Credit",      "Staff"}},
    };
    // clang-format on
    for (qsizetype i = 0; i < data.users.size(); ++i) {
        SampleUser &user = data.users[i];
        user.phoneNumber = phones.at(i % phones.size());
        const auto role = roles.constFind(user.roleCode);
        if (role != roles.constEnd()) {
            user.division = role->first;
            user.jobPosition = role->second;
        }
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

void DemoSamples::apply(SampleData &data, const QDateTime &now, QDate historyStart)
{
    data.demoGuides = true;
    applyStaff(data);
    applySubscriptions(data, now);
    applyPricing(data);
    applyFeatureFlags(data, now);
    // The history behind the lists and the bill: the eighteen months up to the
    // last closed one, and the current month so far.
    const QDate today = now.addSecs(kJakarta).date();
    const QDate firstMonth = historyStart.isValid()
                                 ? QDate(historyStart.year(), historyStart.month(), 1)
                                 : QDate(today.year(), today.month(), 1).addMonths(-18);
    Timetable timetable(now, firstMonth);
    QList<QPair<QString, QList<Use>>> uses;
    uses.append({QStringLiteral("VERIFIKASI_KTP"),
                 applyIdChecks(data, timetable.of(QStringLiteral("VERIFIKASI_KTP"), 1.1))});
    uses.append({QStringLiteral("VERIFIKASI_NPWP"),
                 applyNpwpChecks(data, timetable.of(QStringLiteral("VERIFIKASI_NPWP"), 0.6))});
    uses.append({QStringLiteral("ANALISA_SKOR_KREDIT_PEFINDO"),
                 applyCreditBureau(data,
                                   QStringLiteral("pefindo"),
                                   timetable.of(QStringLiteral("ANALISA_SKOR_KREDIT_PEFINDO"), 0.4),
                                   now)});
    uses.append(
        {QStringLiteral("SLIK"),
         applyCreditBureau(
             data, QStringLiteral("slik"), timetable.of(QStringLiteral("SLIK"), 0.5), now)});
    uses.append({QStringLiteral("ANALISA_MUTASI_REKENING"),
                 applyBankStatements(
                     data, timetable.of(QStringLiteral("ANALISA_MUTASI_REKENING"), 0.3), now)});
    uses.append({QStringLiteral("LBBPR"), applyLbbpr(data, timetable, now)});
    applyBilling(data, uses, firstMonth, now);
}

bool DemoSamples::load(SubstituteBackend &server, const QString &set, QDate historyStart)
{
    if (set != QLatin1String("demo") && set != QLatin1String("varieties"))
        return false;
    SampleData fresh = SampleData::standard(server.samplePassword());
    if (set == QLatin1String("demo"))
        apply(fresh, QDateTime::fromSecsSinceEpoch(server.now(), Qt::UTC), historyStart);
    server.withData([&](SampleData &data) {
        fresh.serviceCredentials = data.serviceCredentials;
        fresh.pendingResetCodes = data.pendingResetCodes;
        data = fresh;
    });
    return true;
}

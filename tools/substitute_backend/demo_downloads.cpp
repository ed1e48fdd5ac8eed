#include "demo_downloads.h"

#include "demo_files.h"
#include "demo_people.h"
#include "seeded.h"
#include "sent_documents.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using DemoFiles::rupiah;

const QStringList kMonths{"Januari",
                          "Februari",
                          "Maret",
                          "April",
                          "Mei",
                          "Juni",
                          "Juli",
                          "Agustus",
                          "September",
                          "Oktober",
                          "November",
                          "Desember"};

QString monthName(QDate date)
{
    return kMonths.at(date.month() - 1) + QLatin1Char(' ') + QString::number(date.year());
}

QString dayText(QDate date)
{
    return QStringLiteral("%1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(kMonths.at(date.month() - 1).left(3))
        .arg(date.year());
}

// A stored time as the bank reads it: a time with its zone in Jakarta's (UTC+7),
// one without as written.
QString timeText(const QString &stored)
{
    QDateTime at = QDateTime::fromString(stored, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(stored, Qt::ISODate);
    if (!at.isValid())
        return stored;
    if (at.timeSpec() != Qt::LocalTime || stored.endsWith(QLatin1Char('Z')))
        at = at.toUTC().addSecs(7 * 3600);
    return dayText(at.date()) + at.toString(QStringLiteral(", HH:mm 'WIB'"));
}

QDate dateOf(const QString &stored)
{
    QDateTime at = QDateTime::fromString(stored, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(stored, Qt::ISODate);
    if (!at.isValid())
        return QDate::currentDate();
    return at.timeSpec() == Qt::LocalTime ? at.date() : at.toUTC().addSecs(7 * 3600).date();
}

// The session's status as the app's lists name it.
QString statusText(const QString &status)
{
    static const QHash<QString, QString> names{{"SUCCESS_PUBLISH", "Selesai Dianalisa"},
                                               {"PROCESSING_PUBLISH", "Proses Analisa"},
                                               {"WAITING_PUBLISH", "Dalam Antrean"},
                                               {"PENDING_PUBLISH", "Pending Analisa"},
                                               {"SUCCESS_UPLOAD", "Proses Analisa"},
                                               {"PENDING_UPLOAD", "Sedang Diunggah"},
                                               {"FAILED_UPLOAD", "Gagal Diunggah"},
                                               {"FAILED_PUBLISH", "Gagal Dianalisa"}};
    return names.value(status, status);
}

/*
 * Whom a session's name names, as the staff write one ("Mutasi Dewi Anggraini
 * Pindaian", "SLIK Pak Darmaji Bawen - KUR Kecil", "Mutasi Toko Sembako
 * Makmur Ungaran"): one of the demo's people whose whole name it holds, else
 * its words that read as a name (from the first such word up to the first that
 * does not: a service's or a document's word, a bank, a month, a number),
 * without the titles said before a name (Pak, Bu, H., Hj.) and without the
 * place the register knows that follows it, which is where they live; or a
 * business's name, from the word that says what it is.
 */
struct Named
{
    QString name;          // in capitals; empty when the session names no one
    QString place;         // the region code of the place it gives, or empty
    bool business = false; // "TOKO SEMBAKO MAKMUR": an account's or a trade's name
};

Named namedIn(const QString &sessionName)
{
    const QString text = QLatin1Char(' ') + sessionName.toUpper().simplified() + QLatin1Char(' ');
    QString known;
    for (const DemoPerson &person : DemoPeople::all()) {
        const QString whole = QLatin1Char(' ') + person.name + QLatin1Char(' ');
        if (person.name.size() > known.size() && text.contains(whole))
            known = person.name;
    }
    if (!known.isEmpty())
        return {known, {}, false};
    // clang-format off
    static const QSet<QString> notNames{
        "MUTASI", "REKENING", "KORAN", "REKAP", "SLIK", "IDEB", "OJK", "PEFINDO", "SKOR",
        "KREDIT", "PINDAIAN", "SCAN", "SCANNED", "HASIL", "PERIODE", "BULAN", "TAHUN",
        "TABUNGAN", "GIRO", "DEPOSITO", "BANK", "BRI", "BCA", "BNI", "BTN", "BSI", "BPD",
        "BPR", "MANDIRI", "JATENG", "CIMB", "PERMATA", "DANAMON", "MODAL", "KERJA", "USAHA",
        "KPR", "KUR", "MIKRO", "KECIL", "MULTIGUNA", "INVESTASI", "KENDARAAN", "PEGAWAI",
        "PENGAJUAN", "CEK", "ANALISA", "ANALISIS", "STATEMENT", "DOKUMEN", "FILE", "BERKAS",
        "PDF", "FOTO", "SALINAN", "COPY", "ASLI", "REVISI", "FINAL", "BARU", "LAMA", "DAN",
        "UNTUK", "ATAS", "NAMA", "AN", "A.N.", "A/N", "TBK", "JANUARI", "FEBRUARI", "MARET",
        "APRIL", "MEI", "JUNI", "JULI", "AGUSTUS", "SEPTEMBER", "OKTOBER", "NOVEMBER",
        "DESEMBER", "JAN", "FEB", "MAR", "APR", "JUN", "JUL", "AGU", "AGT", "AUG", "SEP",
        "OKT", "OCT", "NOV", "DES", "DEC", "MAY"};
    // Said before a name, no part of it; compared without their dots ("H.", "Hj.").
    static const QSet<QString> titles{
        "PAK", "BAPAK", "BPK", "BP", "BU", "IBU", "H", "HJ", "HJH", "HAJI", "HAJAH", "HAJJAH",
        "SDR", "SDRI", "SAUDARA", "SAUDARI", "MBAK", "MAS", "NY", "NYONYA", "TN", "TUAN", "KH",
        "DR", "DRS", "DRA", "IR"};
    // The word a business's name opens with.
    static const QSet<QString> trades{
        "TOKO", "WARUNG", "UD", "CV", "PT", "KOPERASI", "BENGKEL", "LAUNDRY", "PETERNAKAN",
        "KONVEKSI", "APOTEK", "SALON", "DEPOT", "PERCETAKAN", "KATERING", "CATERING", "RM",
        "KIOS", "KEDAI", "GROSIR", "AGEN", "MEBEL", "MEUBEL", "TAMBAK", "PABRIK", "JASA"};
    // clang-format on
    static const QRegularExpression apart(QStringLiteral("[\\s_,;:()\\[\\]-]+"));
    static const QRegularExpression nameWord(QStringLiteral("^[A-Z][A-Z.']*$"));
    Named named;
    QStringList words;
    for (const QString &word : sessionName.toUpper().split(apart, Qt::SkipEmptyParts)) {
        const QString bare = QString(word).remove(QLatin1Char('.'));
        if (words.isEmpty() && trades.contains(bare)) {
            named.business = true;
            words << word;
            continue;
        }
        if (words.isEmpty() && titles.contains(bare))
            continue;
        const bool isName = nameWord.match(word).hasMatch() && !notNames.contains(word) &&
                            !(trades.contains(bare) && !named.business);
        if (isName)
            words << word;
        else if (!words.isEmpty())
            break;
    }
    // Where they live, when a place the register knows follows the name.
    for (qsizetype n = std::min<qsizetype>(3, words.size() - 1); n >= 1; --n) {
        const QString place = DemoPeople::placeNamed(words.mid(words.size() - n).join(' '));
        if (!place.isEmpty()) {
            named.place = place;
            words.resize(words.size() - n);
            break;
        }
    }
    named.name = words.join(QLatin1Char(' '));
    return named;
}

struct Debtor
{
    QString name;
    QString nik;
    QString born; // "SEMARANG, 12-04-1979" or "-"
    QString address;
};

Debtor debtorOf(const DemoPerson &person)
{
    return {person.name,
            person.nik,
            person.birthPlace + QStringLiteral(", ") + person.dob(),
            person.fullAddress()};
}

// The birth date a NIK carries (DDMMYY, a woman's day counted from 41); invalid
// when its digits name no day.
QDate bornOf(const QString &nik)
{
    const int yy = nik.mid(10, 2).toInt();
    // No debtor was born in the thirties or this side of them.
    const int year = yy + (yy < 30 ? 2000 : 1900);
    return QDate(year, nik.mid(8, 2).toInt(), nik.mid(6, 2).toInt() % 40);
}

/*
 * A debtor the demo's people do not hold, as a bureau would know them: the
 * name, the NIK given (else one drawn for them) and a birth date, birth place
 * and address of the region the NIK names, else of the place given (a region
 * code), else of the bank's region. All of it follows from the name, the NIK
 * and the place, so every bureau and every report tells of the same person.
 */
Debtor drawnDebtor(const QString &name, const QString &givenNik, const QString &place)
{
    Seeded seeded(QStringLiteral("debtor ") + name + givenNik + place);
    const QList<DemoPerson> &people = DemoPeople::all();
    // Someone of the NIK's district, else regency, lends the region its places.
    const auto ofRegion = [&](qsizetype digits) -> const DemoPerson * {
        for (const DemoPerson &p : people) {
            if (p.nik.left(digits) == givenNik.left(digits))
                return &p;
        }
        return nullptr;
    };
    const DemoPerson *neighbour = nullptr;
    if (givenNik.size() == 16) {
        neighbour = ofRegion(6);
        if (!neighbour)
            neighbour = ofRegion(4);
    }
    DemoPerson person = neighbour          ? *neighbour
                        : !place.isEmpty() ? DemoPeople::residentOf(place, name)
                                           : seeded.pick(people);
    person.name = name;
    person.born = givenNik.size() == 16 ? bornOf(givenNik) : QDate();
    if (!person.born.isValid())
        person.born = QDate(int(seeded.between(1962, 1998)),
                            int(seeded.between(1, 12)),
                            int(seeded.between(1, 28)));
    person.nik = givenNik.size() == 16
                     ? givenNik
                     : QStringLiteral("%1%2%3")
                           .arg(person.nik.left(6), person.born.toString(QStringLiteral("ddMMyy")))
                           .arg(seeded.between(1, 9), 4, 10, QLatin1Char('0'));
    person.rtRw = QStringLiteral("%1/%2")
                      .arg(seeded.between(1, 9), 3, 10, QLatin1Char('0'))
                      .arg(seeded.between(1, 12), 3, 10, QLatin1Char('0'));
    static const QRegularExpression number(QStringLiteral("NO\\. \\d+"));
    person.address.replace(number, QStringLiteral("NO. %1").arg(seeded.between(1, 150)));
    return debtorOf(person);
}

/*
 * Whom a report is about: the debtor its text names (by NIK, else by name),
 * else the person whose NIK its file name carries, else the one its session
 * names ("SLIK Budi Santoso - Modal Kerja"); one of the demo's people when
 * they hold the NIK or the name, else drawn from them.
 */
Debtor debtorOf(const CreditReportFile &file, const QString &sessionName)
{
    const SentDocuments::Document sent =
        file.content.isEmpty() ? SentDocuments::Document() : SentDocuments::read(file.content);
    static const QRegularExpression nikPattern(QStringLiteral("(\\d{16})"));
    const QString nik = sent.nik.isEmpty() ? nikPattern.match(file.fileName).captured(1) : sent.nik;
    if (const DemoPerson *person = nik.isEmpty() ? nullptr : DemoPeople::byNik(nik)) {
        Debtor debtor = debtorOf(*person);
        if (!sent.address.isEmpty())
            debtor.address = sent.address;
        return debtor;
    }
    Named given = sent.name.isEmpty() ? namedIn(sessionName) : Named{sent.name, {}, false};
    // A session that names nobody, or only a business, is about someone of the bank's
    // own customers (the owner), of the place it gives when it gives one.
    if (given.name.isEmpty() || given.business) {
        QList<DemoPerson> customers;
        for (const DemoPerson &person : DemoPeople::all()) {
            if (person.nik.startsWith(given.place.left(4)))
                customers.append(person);
        }
        if (customers.isEmpty())
            customers = DemoPeople::all();
        given = {Seeded(QStringLiteral("named ") + sessionName).pick(customers).name, {}, false};
    }
    const DemoPerson *named = nullptr;
    for (const DemoPerson &person : DemoPeople::all()) {
        if (nik.isEmpty() && person.name == given.name)
            named = &person;
    }
    Debtor debtor = named ? debtorOf(*named) : drawnDebtor(given.name, nik, given.place);
    // The report's own address stands: the bureau knows where the debtor lives now.
    if (!sent.address.isEmpty())
        debtor.address = sent.address;
    return debtor;
}

// The figure a file's remark states, as its detail shows it ("Kolektibilitas 2",
// "Skor kredit 705"); 0 when it states none.
int remarkFigure(const QString &remark, const QString &label)
{
    const QRegularExpression pattern(label + QStringLiteral("\\s+(\\d+)"),
                                     QRegularExpression::CaseInsensitiveOption);
    return pattern.match(remark).captured(1).toInt();
}

// What a report tells of its debtor's standing: the worst collectability and
// the score its remark states, as its detail shows them, else the debtor's own.
struct Standing
{
    int worst = 1;
    int score = 0;
};
Standing standingIn(bool slik, const CreditReportFile &file, const QString &nik)
{
    const DemoDownloads::CreditStanding own = DemoDownloads::standingOf(nik);
    Standing standing{own.collectability, own.score};
    if (slik) {
        const int stated = remarkFigure(file.description, QStringLiteral("Kolektibilitas"));
        if (stated > 0)
            standing.worst = stated;
    } else {
        const int stated = remarkFigure(file.description, QStringLiteral("Skor kredit"));
        if (stated > 0)
            standing.score = stated;
        standing.worst = standing.score >= 650 ? 1 : standing.score >= 550 ? 2 : 3;
    }
    return standing;
}

struct Facility
{
    QString reporter;
    QString kind;
    qint64 limit = 0;
    qint64 outstanding = 0;
    double rate = 0;
    int collectability = 1;
    int daysLate = 0;
    QDate start;
    QDate end;
};

// What a lender offers under one programme: its limits (in rupiah, in steps),
// its tenors (in months) and its yearly rate (in hundredths of a percent), as
// the programme's rules and the market set them.
struct Offer
{
    const char *kind;
    int lender; // 0 the bank itself (a BPR), 1-3 banks, 4-5 finance companies
    qint64 lowest, highest, step;
    int shortest, longest, monthsStep;
    int rateLow, rateHigh;
};

// clang-format off
constexpr qint64 kJuta = 1'000'000;
const char *const kKurMikro = "Kredit Usaha Rakyat Mikro";
const char *const kKurKecil = "Kredit Usaha Rakyat Kecil";
const Offer kOffers[] = {
    // KUR, one at a time, 6 % a year through the appointed banks: Mikro up to Rp 100 juta
    // over up to three years, Kecil above it up to Rp 500 juta over up to four.
    {kKurMikro,                            1,  10 * kJuta, 100 * kJuta, 5 * kJuta,  12,  36, 12,  600,  600},
    {kKurMikro,                            2,  10 * kJuta, 100 * kJuta, 5 * kJuta,  12,  36, 12,  600,  600},
    {kKurMikro,                            3,  10 * kJuta, 100 * kJuta, 5 * kJuta,  12,  36, 12,  600,  600},
    {kKurKecil,                            1, 105 * kJuta, 500 * kJuta, 5 * kJuta,  24,  48, 12,  600,  600},
    {kKurKecil,                            2, 105 * kJuta, 500 * kJuta, 5 * kJuta,  24,  48, 12,  600,  600},
    {kKurKecil,                            3, 105 * kJuta, 500 * kJuta, 5 * kJuta,  24,  48, 12,  600,  600},
    {"Kredit Modal Kerja",                 0,  25 * kJuta, 250 * kJuta, 5 * kJuta,  12,  36, 12, 1300, 1650},
    {"Kredit Modal Kerja",                 1,  50 * kJuta, 500 * kJuta, 10 * kJuta, 12,  36, 12,  950, 1250},
    {"Kredit Modal Kerja",                 3,  50 * kJuta, 500 * kJuta, 10 * kJuta, 12,  36, 12,  975, 1275},
    {"Kredit Investasi",                   0,  50 * kJuta, 300 * kJuta, 10 * kJuta, 36,  60, 12, 1250, 1550},
    {"Kredit Investasi",                   1, 100 * kJuta, 750 * kJuta, 25 * kJuta, 36,  84, 12,  900, 1150},
    // A house over ten to twenty years; the subsidised one within its price cap at 5 %.
    {"Kredit Pemilikan Rumah",             1, 200 * kJuta, 750 * kJuta, 5 * kJuta, 120, 240, 60,  725, 1050},
    {"Kredit Pemilikan Rumah",             2, 200 * kJuta, 750 * kJuta, 5 * kJuta, 120, 240, 60,  750, 1075},
    {"Kredit Pemilikan Rumah Bersubsidi",  3, 120 * kJuta, 160 * kJuta, 1 * kJuta, 120, 240, 60,  500,  500},
    // A motorcycle from a finance company, a car from a finance company or a bank.
    {"Kredit Kendaraan Bermotor",          5,  12 * kJuta,  35 * kJuta, kJuta / 2,  12,  36,  6, 2400, 3000},
    {"Kredit Kendaraan Bermotor",          4, 120 * kJuta, 350 * kJuta, 5 * kJuta,  36,  60, 12, 1050, 1400},
    {"Kredit Kendaraan Bermotor",          2, 150 * kJuta, 450 * kJuta, 5 * kJuta,  36,  60, 12,  750,  999},
    {"Kredit Multiguna",                   0,  20 * kJuta, 150 * kJuta, 5 * kJuta,  12,  60, 12, 1400, 1800},
    {"Kredit Multiguna",                   1,  50 * kJuta, 300 * kJuta, 5 * kJuta,  12,  60, 12, 1000, 1300},
    {"Kredit Multiguna",                   4,  30 * kJuta, 200 * kJuta, 5 * kJuta,  12,  48, 12, 1600, 2000},
};
// clang-format on

// The offers of a programme (a kind of facility); of a vehicle loan, vehicle 1 keeps a
// motorcycle's (its least under Rp 50 juta) and 2 a car's.
QList<const Offer *> offersOf(const char *kind, int vehicle = 0)
{
    QList<const Offer *> offers;
    for (const Offer &offer : kOffers) {
        if (qstrcmp(offer.kind, kind) != 0)
            continue;
        const bool motorcycle = offer.lowest < 50 * kJuta;
        if (vehicle == 0 || (vehicle == 1) == motorcycle)
            offers.append(&offer);
    }
    return offers;
}

// What a debtor earns in a month, as their work lets one expect.
qint64 incomeOf(const DemoPerson *person, Seeded &seeded)
{
    // clang-format off
    static const QHash<QString, QPair<int, int>> byJob{
        {"PEGAWAI NEGERI SIPIL", {5, 9}}, {"KARYAWAN SWASTA", {4, 9}}, {"KARYAWAN BUMN", {7, 14}},
        {"GURU", {4, 7}}, {"PERAWAT", {4, 7}}, {"WIRASWASTA", {6, 20}}, {"PEDAGANG", {5, 15}},
        {"PETANI/PEKEBUN", {3, 6}}, {"BURUH HARIAN LEPAS", {3, 4}}, {"SOPIR", {3, 5}},
        {"TUKANG JAHIT", {3, 5}}, {"NELAYAN/PERIKANAN", {3, 6}}, {"PENSIUNAN", {3, 6}},
        {"MENGURUS RUMAH TANGGA", {3, 6}}, {"MAHASISWA", {2, 3}}};
    // clang-format on
    const QPair<int, int> range = person ? byJob.value(person->job, {5, 12}) : QPair(5, 12);
    return seeded.between(range.first * 10, range.second * 10) * kJuta / 10;
}

// The instalment of a loan repaid monthly in equal amounts (interest on what remains).
double instalmentOf(double principal, double monthlyRate, int months)
{
    if (monthlyRate <= 0)
        return principal / months;
    return principal * monthlyRate / (1 - std::pow(1 + monthlyRate, -months));
}

// What remains of it after `paid` of its instalments.
qint64 remainingOf(qint64 principal, double monthlyRate, int months, int paid)
{
    if (monthlyRate <= 0)
        return principal * (months - paid) / months;
    const double all = std::pow(1 + monthlyRate, months);
    const double done = std::pow(1 + monthlyRate, paid);
    return qint64(double(principal) * (all - done) / (all - 1));
}

/*
 * A debtor's facilities as the bureau reports them, the same lenders, loans and
 * terms at every bureau (they follow from the NIK); the worst one has the
 * collectability the file's remark names. Each is one a lender offers under its
 * programme, as the debtor's work calls for: a business's working capital (a
 * KUR, Kecil when it is over Rp 100 juta, or a bank's own loan) or an
 * employee's multipurpose loan, and beside it for many a house, a motorcycle
 * or a car; never two KUR at once. Each was taken when the debtor was of age
 * and ends before 70, and all of them together cost at most 40 % of what the
 * debtor earns; what remains is what the instalments paid since its start leave.
 */
QList<Facility> facilitiesOf(const QString &nik, int worst, QDate asOf, const QString &ownBank)
{
    Seeded seeded(QStringLiteral("facilities ") + nik);
    const QList<QString> reporters{ownBank,
                                   QStringLiteral("PT Bank Rakyat Indonesia (Persero) Tbk"),
                                   QStringLiteral("PT Bank Mandiri (Persero) Tbk"),
                                   QStringLiteral("PT Bank Pembangunan Daerah Jawa Tengah"),
                                   QStringLiteral("PT Adira Dinamika Multi Finance Tbk"),
                                   QStringLiteral("PT Federal International Finance")};
    const DemoPerson *person = DemoPeople::byNik(nik);
    QDate born = person ? person->born : bornOf(nik);
    if (!born.isValid())
        born = asOf.addYears(-int(seeded.between(28, 55)));
    const qint64 income = incomeOf(person, seeded);
    // clang-format off
    static const QSet<QString> trades{"WIRASWASTA", "PEDAGANG", "PETANI/PEKEBUN",
                                      "NELAYAN/PERIKANAN", "TUKANG JAHIT", "SOPIR"};
    // clang-format on
    const bool trader = !person || trades.contains(person->job);

    // What the debtor took, as their work calls for: a trade's working capital,
    // mostly a KUR (Kecil when the business asks for more than Rp 100 juta and can
    // carry it), else a bank's own, now and then an investment loan; an employee's
    // or a pensioner's multipurpose loan against the salary. Beside it a house for
    // some, a vehicle for many (a car for those who earn enough), and now and then a
    // trader's multipurpose loan of the bank's own. Each has its share of what the
    // debtor can repay, by how much it costs.
    enum class Need { workingCapital, investment, multipurpose, house, motorcycle, car };
    QList<QPair<Need, int>> needs; // with their weights
    if (trader) {
        needs.append({Need::workingCapital, 3});
        if (seeded.between(0, 9) < 2)
            needs.append({Need::investment, 2});
    } else if (seeded.between(0, 9) < 6) {
        needs.append({Need::multipurpose, 2});
    }
    if (seeded.between(0, 99) < 40)
        needs.append({Need::house, 4});
    if (seeded.between(0, 99) < 60)
        needs.append(income >= 10 * kJuta && seeded.between(0, 1) ? QPair(Need::car, 3)
                                                                  : QPair(Need::motorcycle, 1));
    if (trader && seeded.between(0, 99) < 20)
        needs.append({Need::multipurpose, 2});
    int weightsLeft = 0;
    for (const auto &need : std::as_const(needs))
        weightsLeft += need.second;
    // All of them together cost at most 40 % of what the debtor earns.
    double capacity = double(income) * 0.4;

    // One facility of a programme, from one of its lenders, as much as the debtor
    // asked for within their budget for it; none when even its least is too much.
    const auto take = [&](const QList<const Offer *> &offers,
                          qint64 wanted,
                          double budget) -> std::optional<Facility> {
        if (offers.isEmpty())
            return std::nullopt;
        const Offer &offer = *offers.at(seeded.between(0, offers.size() - 1));
        const double monthly =
            offer.rateLow / 1200.0 / 100.0 +
            double(seeded.between(0, offer.rateHigh - offer.rateLow)) / 120'000.0;
        const int tenors = (offer.longest - offer.shortest) / offer.monthsStep;
        int months = offer.shortest + int(seeded.between(0, tenors)) * offer.monthsStep;
        // What the budget repays over a tenor: a longer one when a shorter would not
        // reach the programme's least.
        const auto affordableOver = [&](int tenor) {
            return budget * (1 - std::pow(1 + monthly, -tenor)) / monthly;
        };
        while (months < offer.longest && affordableOver(months) < double(offer.lowest))
            months += offer.monthsStep;
        // Taken at 21 or later, repaid by 70 (as a pension does), at least a month old and
        // a month from its end.
        const int adultMonths = (asOf.year() - born.year() - 21) * 12 + asOf.month() - born.month();
        const int paid = int(seeded.between(1, std::max(1, std::min(months - 1, adultMonths))));
        QDate start = asOf.addMonths(-paid);
        start =
            QDate(start.year(), start.month(), std::min(int(seeded.between(1, 28)), asOf.day()));
        while (months > offer.shortest && start.addMonths(months) > born.addYears(70))
            months -= offer.monthsStep;
        if (start < born.addYears(21) || months <= paid ||
            start.addMonths(months) > born.addYears(70))
            return std::nullopt;
        // The limit the lender granted: what was asked (else a draw of its range),
        // within what the debtor could repay.
        const qint64 steps = (offer.highest - offer.lowest) / offer.step;
        qint64 limit = wanted > 0 ? std::clamp(wanted, offer.lowest, offer.highest)
                                  : offer.lowest + seeded.between(0, steps) * offer.step;
        limit = limit / offer.step * offer.step;
        limit = std::min(limit, qint64(affordableOver(months)) / offer.step * offer.step);
        if (limit < offer.lowest)
            return std::nullopt;
        capacity -= instalmentOf(double(limit), monthly, months);
        Facility f;
        f.reporter = reporters.at(offer.lender);
        f.kind = QString::fromLatin1(offer.kind);
        f.limit = limit;
        f.rate = std::round(monthly * 1200 * 100) / 100;
        f.start = start;
        f.end = start.addMonths(months);
        f.outstanding = remainingOf(limit, monthly, months, paid) / 1000 * 1000;
        return f;
    };

    QList<Facility> facilities;
    for (const auto &[need, weight] : std::as_const(needs)) {
        // Its share of what is left; what an earlier one did not take is the later ones'.
        const double budget = capacity * weight / weightsLeft;
        weightsLeft -= weight;
        std::optional<Facility> taken;
        switch (need) {
        case Need::workingCapital:
            // Never two KUR at once: one programme or the other, or a bank's own loan.
            if (seeded.between(0, 9) < 7) {
                // A small business (above micro) that earns enough asks for a KUR Kecil;
                // a micro one for up to about three months of what it earns.
                const bool smallBusiness = income >= 9 * kJuta && seeded.between(0, 2) > 0;
                const qint64 asked =
                    smallBusiness
                        ? seeded.between(21, 100) * 5 * kJuta
                        : seeded.between(2, std::clamp<qint64>(income * 3 / (5 * kJuta), 2, 20)) *
                              5 * kJuta;
                if (smallBusiness)
                    taken = take(offersOf(kKurKecil), asked, budget);
                if (!taken)
                    taken = take(offersOf(kKurMikro), std::min(asked, 100 * kJuta), budget);
            } else {
                taken = take(offersOf("Kredit Modal Kerja"), 0, budget);
            }
            break;
        case Need::investment:
            taken = take(offersOf("Kredit Investasi"), 0, budget);
            break;
        case Need::multipurpose:
            taken = take(offersOf("Kredit Multiguna"), 0, budget);
            break;
        case Need::house:
            // The subsidised one is for those whose budget does not reach a bank's own.
            taken = take(offersOf("Kredit Pemilikan Rumah"), 0, budget);
            if (!taken)
                taken = take(offersOf("Kredit Pemilikan Rumah Bersubsidi"), 0, budget);
            break;
        case Need::motorcycle:
        case Need::car:
            taken =
                take(offersOf("Kredit Kendaraan Bermotor", need == Need::car ? 2 : 1), 0, budget);
            break;
        }
        if (taken)
            facilities.append(*taken);
    }
    // Everyone a bureau reports on owes something: a trader a small KUR Mikro at the
    // least, anyone else a motorcycle's, in its shortest tenor.
    if (facilities.isEmpty()) {
        const Offer &offer = trader ? *offersOf(kKurMikro).constFirst()
                                    : *offersOf("Kredit Kendaraan Bermotor", 1).constFirst();
        Facility f;
        f.reporter = reporters.at(offer.lender);
        f.kind = QString::fromLatin1(offer.kind);
        f.limit = offer.lowest;
        f.rate = offer.rateLow / 100.0;
        const int paid = int(seeded.between(1, offer.shortest - 1));
        f.start = asOf.addMonths(-paid);
        f.start = QDate(
            f.start.year(), f.start.month(), std::min(int(seeded.between(1, 28)), asOf.day()));
        f.end = f.start.addMonths(offer.shortest);
        f.outstanding = remainingOf(f.limit, f.rate / 1200, offer.shortest, paid) / 1000 * 1000;
        facilities.append(f);
    }
    // Oldest first, as a report lists them.
    std::stable_sort(facilities.begin(),
                     facilities.end(),
                     [](const Facility &a, const Facility &b) { return a.start < b.start; });
    const int worstAt = int(seeded.between(0, facilities.size() - 1));
    for (qsizetype i = 0; i < facilities.size(); ++i) {
        Facility &f = facilities[i];
        f.collectability = i == worstAt ? std::max(1, worst) : 1;
        static const int lateFrom[] = {0, 0, 1, 91, 121, 181};
        static const int lateTo[] = {0, 0, 90, 120, 180, 360};
        const int c = std::clamp(f.collectability, 1, 5);
        f.daysLate = int(seeded.between(lateFrom[c], lateTo[c]));
    }
    return facilities;
}

// A Pefindo score's grade and its risk, as the bureau words them.
QPair<QString, QString> gradeOf(int score)
{
    if (score >= 750)
        return {QStringLiteral("A1"), QStringLiteral("Sangat Rendah")};
    if (score >= 700)
        return {QStringLiteral("A2"), QStringLiteral("Rendah")};
    if (score >= 650)
        return {QStringLiteral("B1"), QStringLiteral("Rendah")};
    if (score >= 600)
        return {QStringLiteral("B2"), QStringLiteral("Sedang")};
    if (score >= 550)
        return {QStringLiteral("C1"), QStringLiteral("Sedang")};
    if (score >= 500)
        return {QStringLiteral("C2"), QStringLiteral("Tinggi")};
    return {QStringLiteral("D"), QStringLiteral("Sangat Tinggi")};
}

QVariantList row(std::initializer_list<QVariant> cells)
{
    return QVariantList(cells);
}

DemoFiles::Sheet summarySheet(const QString &bankName,
                              const QString &sessionId,
                              const QString &sessionName,
                              const QString &userName,
                              const QString &createdAt,
                              const QString &status,
                              const QList<QVariantList> &more)
{
    DemoFiles::Sheet sheet{QStringLiteral("Ringkasan"), {row({"Keterangan", "Nilai"})}};
    sheet.rows << row({"Bank", bankName}) << row({"ID Sesi", sessionId})
               << row({"Nama Sesi", sessionName}) << row({"Diajukan Oleh", userName})
               << row({"Waktu Pengajuan", timeText(createdAt)})
               << row({"Status", statusText(status)});
    sheet.rows << more;
    return sheet;
}

// One line of a statement.
struct Entry
{
    QDate day;
    QString text;
    qint64 debit = 0;
    qint64 credit = 0;
    qint64 balance = 0;
};

// A month of an account: its lines, and the figures an analysis reads from them.
struct Month
{
    QDate first;
    qint64 opening = 0;
    qint64 credits = 0;
    int creditCount = 0;
    qint64 debits = 0;
    int debitCount = 0;
    qint64 closing = 0;
    qint64 average = 0; // of the balances at each day's end
    qint64 largestCredit = 0;
    QList<Entry> entries;
};

// The month a statement file covers: "mutasi_bca_2025_03.pdf" covers March 2025;
// a name without one takes the month before the session's, counting back.
QDate monthOfStatement(const QString &fileName, QDate fallback)
{
    static const QRegularExpression pattern(QStringLiteral("(20\\d\\d)[_-](\\d\\d)"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (match.hasMatch()) {
        const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), 1);
        if (date.isValid())
            return date;
    }
    return fallback;
}

/*
 * A small business's month on its account: takings paid in most days, a few
 * larger customer payments, purchases, wages and withdrawals, and the bank's
 * monthly fee of some thousands of rupiah; a debit never takes the balance
 * below zero. The figures of the month are read from these lines, so the
 * statement and its analysis agree.
 */
Month monthOf(Seeded &seeded, QDate first, qint64 opening)
{
    const QList<QString> takings{QStringLiteral("SETORAN TUNAI"),
                                 QStringLiteral("TRANSFER MASUK"),
                                 QStringLiteral("PEMBAYARAN PELANGGAN")};
    const QList<QString> spending{QStringLiteral("TARIK TUNAI"),
                                  QStringLiteral("TRANSFER KELUAR"),
                                  QStringLiteral("PEMBELIAN BAHAN")};
    Month m;
    m.first = first;
    m.opening = opening;
    const int days = first.daysInMonth();
    struct Drawn
    {
        int day;
        QString text;
        qint64 amount; // > 0 paid in, < 0 paid out
    };
    QList<Drawn> drawn;
    const int credits = int(seeded.between(15, 45));
    const int debits = int(seeded.between(10, 35));
    for (int i = 0; i < credits; ++i) {
        // Now and then a customer's larger payment.
        const qint64 amount = seeded.between(0, 9) == 0 ? seeded.between(8'000, 40'000) * 1000
                                                        : seeded.between(300, 9'000) * 1000;
        drawn.append({int(seeded.between(1, days)), seeded.pick(takings), amount});
    }
    for (int i = 0; i < debits; ++i)
        drawn.append({int(seeded.between(1, days)),
                      seeded.pick(spending),
                      -seeded.between(200, 12'000) * 1000});
    drawn.append({days, QStringLiteral("BIAYA ADMIN"), -seeded.between(10, 50) * 500});
    std::stable_sort(
        drawn.begin(), drawn.end(), [](const Drawn &a, const Drawn &b) { return a.day < b.day; });
    qint64 balance = opening;
    qint64 dayBalances = 0;
    int day = 1;
    for (const Drawn &d : std::as_const(drawn)) {
        for (; day < d.day; ++day)
            dayBalances += balance;
        Entry e{first.addDays(d.day - 1), d.text};
        if (d.amount > 0) {
            e.credit = d.amount;
            m.credits += d.amount;
            ++m.creditCount;
            m.largestCredit = std::max(m.largestCredit, d.amount);
        } else {
            // What the account holds, less what the month's fee needs.
            e.debit = std::min(-d.amount, std::max<qint64>(0, balance - 50'000) / 1000 * 1000);
            if (e.debit <= 0)
                continue;
            m.debits += e.debit;
            ++m.debitCount;
        }
        balance += e.credit - e.debit;
        e.balance = balance;
        m.entries.append(e);
    }
    for (; day <= days; ++day)
        dayBalances += balance;
    m.closing = balance;
    m.average = dayBalances / days;
    return m;
}

QString accountNumberOf(const QString &key)
{
    Seeded seeded(key + QStringLiteral(" account"));
    return QStringLiteral("%1xxxx%2").arg(seeded.between(100, 999)).arg(seeded.between(100, 999));
}

// What the analysis knows of one statement file: what its text states, else
// the bank the form named and the month its name or its place in the session gives.
struct Statement
{
    QString bank;
    QString account;
    QString holder;
    QString nik;     // "-" when its text holds none
    QDate month;     // the first day of the first month it covers
    QDate lastMonth; // of the last; a statement may cover a quarter
    std::optional<qint64> opening;
    QList<Entry> entries; // its own rows; none when it has no text to read
};

// The bank a statement's file name gives ("mutasi_bca_2025_03.pdf"), of those the
// analysis reads; empty when it gives none.
QString bankOfFileName(const QString &fileName)
{
    static const QHash<QString, QString> banks{{"BRI", "Bank Rakyat Indonesia"},
                                               {"BCA", "Bank Central Asia"},
                                               {"BNI", "Bank Negara Indonesia"},
                                               {"MANDIRI", "Bank Mandiri"}};
    static const QRegularExpression apart(QStringLiteral("[^A-Za-z]+"));
    for (const QString &word : fileName.toUpper().split(apart, Qt::SkipEmptyParts)) {
        if (banks.contains(word))
            return banks.value(word);
    }
    return {};
}

QList<Statement> statementsOf(const BankStatementSession &session)
{
    const QDate created = dateOf(session.createdAt);
    // A scan is the statement of the person the session names, or of the business's
    // account it names.
    QString named = namedIn(session.sessionName).name;
    if (named.isEmpty())
        named = Seeded(QStringLiteral("named ") + session.sessionName).pick(DemoPeople::all()).name;
    QList<Statement> statements;
    QString sessionBank;
    for (qsizetype i = 0; i < session.files.size(); ++i) {
        const BankStatementFile &file = session.files.at(i);
        const SentDocuments::Document sent =
            file.content.isEmpty() ? SentDocuments::Document() : SentDocuments::read(file.content);
        Statement s;
        s.bank = !file.bankName.isEmpty() ? file.bankName
                 : !sent.bank.isEmpty()   ? sent.bank
                                          : bankOfFileName(file.fileName);
        if (sessionBank.isEmpty())
            sessionBank = s.bank;
        s.account = sent.account;
        s.holder = !sent.name.isEmpty() ? sent.name : named;
        s.nik = sent.nik.isEmpty() ? QStringLiteral("-") : sent.nik;
        // A name without a month counts back from the session's.
        const QDate fallback =
            QDate(created.year(), created.month(), 1).addMonths(-int(session.files.size() - i));
        s.month = sent.from.isValid() ? QDate(sent.from.year(), sent.from.month(), 1)
                                      : monthOfStatement(file.fileName, fallback);
        s.lastMonth = s.month;
        if (sent.to.isValid())
            s.lastMonth = std::max(s.lastMonth, QDate(sent.to.year(), sent.to.month(), 1));
        for (const SentDocuments::Row &row : sent.rows) {
            s.entries.append({row.day, row.text, row.debit, row.credit, row.balance});
            s.lastMonth = std::max(s.lastMonth, QDate(row.day.year(), row.day.month(), 1));
        }
        // The balance it opens with as it states it, else as its first row's implies.
        if (sent.hasOpening)
            s.opening = sent.opening;
        else if (!sent.rows.isEmpty() && sent.rows.constFirst().hasBalance)
            s.opening = sent.rows.constFirst().balance - sent.rows.constFirst().credit +
                        sent.rows.constFirst().debit;
        statements.append(s);
    }
    // A scan that names no bank is of the account the session's other statements
    // name, else of one of the banks the analysis reads, fixed by the session.
    if (sessionBank.isEmpty()) {
        static const QStringList banks{
            "Bank Rakyat Indonesia", "Bank Central Asia", "Bank Negara Indonesia", "Bank Mandiri"};
        sessionBank = Seeded(QStringLiteral("bank ") + session.id + named).pick(banks);
    }
    for (qsizetype i = 0; i < statements.size(); ++i) {
        Statement &s = statements[i];
        if (s.bank.isEmpty())
            s.bank = sessionBank;
        if (s.account.isEmpty())
            s.account = accountNumberOf(session.id + session.files.at(i).bankName);
    }
    return statements;
}

// A month of the statements read for it: their rows together, from their
// opening balances together.
Month readMonth(QDate first, qint64 opening, QList<Entry> entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.day < b.day;
    });
    Month m;
    m.first = first;
    m.opening = opening;
    qint64 balance = opening;
    qint64 dayBalances = 0;
    const int days = first.daysInMonth();
    int day = 1;
    for (Entry e : std::as_const(entries)) {
        // A row dated outside the month counts on the day the last one was.
        const bool inMonth = e.day.year() == first.year() && e.day.month() == first.month();
        for (; inMonth && day < e.day.day(); ++day)
            dayBalances += balance;
        m.credits += e.credit;
        m.creditCount += e.credit > 0 ? 1 : 0;
        m.debits += e.debit;
        m.debitCount += e.debit > 0 ? 1 : 0;
        m.largestCredit = std::max(m.largestCredit, e.credit);
        balance += e.credit - e.debit;
        e.balance = balance;
        m.entries.append(e);
    }
    for (; day <= days; ++day)
        dayBalances += balance;
    m.closing = balance;
    m.average = dayBalances / days;
    return m;
}

// The session's months in order: a month its statements' rows were read for
// holds those rows; any other is drawn, opening with the last one's closing.
QList<Month> monthsOf(const BankStatementSession &session, const QList<Statement> &statements)
{
    const QDate created = dateOf(session.createdAt);
    QList<QDate> firsts;
    for (const Statement &s : statements) {
        for (QDate m = s.month; m <= s.lastMonth; m = m.addMonths(1)) {
            if (!firsts.contains(m))
                firsts.append(m);
        }
    }
    if (firsts.isEmpty())
        firsts.append(QDate(created.year(), created.month(), 1).addMonths(-1));
    std::sort(firsts.begin(), firsts.end());
    Seeded seeded(session.id + QStringLiteral(" statement"));
    qint64 balance = seeded.between(5, 60) * 1'000'000 + seeded.between(0, 999) * 1000;
    // What each read statement held as each month opened.
    QList<std::optional<qint64>> held(statements.size());
    QList<Month> months;
    for (const QDate &first : firsts) {
        QList<Entry> entries;
        qint64 opening = 0;
        bool read = false;
        for (qsizetype i = 0; i < statements.size(); ++i) {
            const Statement &s = statements.at(i);
            if (s.entries.isEmpty() || first < s.month || s.lastMonth < first)
                continue;
            // A statement that states no balance opens with what the last month closed.
            if (!held[i])
                held[i] = s.opening.value_or(balance);
            opening += *held[i];
            for (const Entry &e : s.entries) {
                // A row dated before the period counts in its first month.
                const QDate month = std::max(QDate(e.day.year(), e.day.month(), 1), s.month);
                if (month != first)
                    continue;
                entries.append(e);
                *held[i] += e.credit - e.debit;
            }
            read = true;
        }
        months.append(read ? readMonth(first, opening, entries) : monthOf(seeded, first, balance));
        balance = months.last().closing;
    }
    return months;
}

QString titleCase(const QString &text)
{
    QStringList words = text.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &word : words)
        word[0] = word.at(0).toUpper();
    return words.join(QLatin1Char(' '));
}

// The distinct values in their order, joined; "-" when none is known.
QString together(const QStringList &values)
{
    QStringList distinct;
    for (const QString &value : values) {
        if (value != QLatin1String("-") && !value.isEmpty() && !distinct.contains(value))
            distinct.append(value);
    }
    return distinct.isEmpty() ? QStringLiteral("-") : distinct.join(QStringLiteral(", "));
}

} // namespace

namespace DemoDownloads {

CreditStanding standingOf(const QString &nik)
{
    Seeded seeded(QStringLiteral("standing ") + nik);
    CreditStanding standing;
    // One debtor in five is a little late somewhere.
    standing.collectability = seeded.between(0, 4) ? 1 : 2;
    standing.score = standing.collectability == 1 ? int(seeded.between(650, 809))
                                                  : int(seeded.between(560, 649));
    return standing;
}

QString debtorNikOf(const CreditReportFile &file, const QString &sessionName)
{
    return debtorOf(file, sessionName).nik;
}

QByteArray
creditAnalysis(const QString &bureau, const CreditReportSession &session, const QString &bankName)
{
    const bool slik = bureau == QLatin1String("slik");
    const QDate asOf = dateOf(session.createdAt);
    DemoFiles::Sheet debtors{slik ? QStringLiteral("Debitur") : QStringLiteral("Skor"), {}};
    DemoFiles::Sheet facilities{QStringLiteral("Fasilitas"),
                                {row({"Nama Berkas",
                                      "NIK",
                                      "Nama Debitur",
                                      "Pelapor",
                                      "Jenis Fasilitas",
                                      "Plafon (Rp)",
                                      "Baki Debet (Rp)",
                                      "Suku Bunga (%)",
                                      "Kolektibilitas",
                                      "Hari Tunggakan",
                                      "Tanggal Mulai",
                                      "Jatuh Tempo"})}};
    if (slik)
        debtors.rows << row({"Nama Berkas",
                             "NIK",
                             "Nama Debitur",
                             "Tempat, Tanggal Lahir",
                             "Alamat",
                             "Jumlah Fasilitas",
                             "Total Plafon (Rp)",
                             "Total Baki Debet (Rp)",
                             "Kolektibilitas Terburuk"});
    else
        debtors.rows << row({"Nama Berkas",
                             "NIK",
                             "Nama Debitur",
                             "Skor",
                             "Grade",
                             "Tingkat Risiko",
                             "Fasilitas Aktif",
                             "Total Kewajiban (Rp)",
                             "Tunggakan Terlama (hari)"});
    // A debtor's report sent twice in a session (again, or a later copy) tells of the
    // same facilities: each debtor counts once, with the files that report on them,
    // oldest first as the reports were sent.
    struct Reported
    {
        Debtor debtor;
        QStringList files;
        int worst = 0;
        int score = std::numeric_limits<int>::max();
    };
    QList<Reported> reported;
    for (qsizetype i = session.files.size() - 1; i >= 0; --i) {
        const CreditReportFile &file = session.files.at(i);
        const Debtor debtor = debtorOf(file, session.sessionName);
        const Standing standing = standingIn(slik, file, debtor.nik);
        auto same = std::find_if(reported.begin(), reported.end(), [&](const Reported &r) {
            return r.debtor.nik == debtor.nik;
        });
        if (same == reported.end()) {
            reported.append({debtor, {}, 0, std::numeric_limits<int>::max()});
            same = reported.end() - 1;
        }
        same->files << file.fileName;
        // Of two reports that differ, the worse standing counts, as an analyst reads them.
        same->worst = std::max(same->worst, standing.worst);
        same->score = std::min(same->score, standing.score);
    }
    qint64 totalLimit = 0;
    qint64 totalOutstanding = 0;
    int worstOfAll = 0;
    for (const Reported &r : std::as_const(reported)) {
        const Debtor &debtor = r.debtor;
        const QString files = r.files.join(QStringLiteral(", "));
        const int worst = r.worst;
        const int score = r.score;
        const QList<Facility> list = facilitiesOf(debtor.nik, worst, asOf, bankName);
        qint64 limit = 0;
        qint64 outstanding = 0;
        int longestLate = 0;
        for (const Facility &f : list) {
            limit += f.limit;
            outstanding += f.outstanding;
            longestLate = std::max(longestLate, f.daysLate);
            facilities.rows << row({files,
                                    debtor.nik,
                                    debtor.name,
                                    f.reporter,
                                    f.kind,
                                    f.limit,
                                    f.outstanding,
                                    f.rate,
                                    f.collectability,
                                    f.daysLate,
                                    dayText(f.start),
                                    dayText(f.end)});
        }
        totalLimit += limit;
        totalOutstanding += outstanding;
        worstOfAll = std::max(worstOfAll, worst);
        if (slik) {
            debtors.rows << row({files,
                                 debtor.nik,
                                 debtor.name,
                                 debtor.born,
                                 debtor.address,
                                 int(list.size()),
                                 limit,
                                 outstanding,
                                 worst});
        } else {
            const auto [grade, risk] = gradeOf(score);
            debtors.rows << row({files,
                                 debtor.nik,
                                 debtor.name,
                                 score,
                                 grade,
                                 risk,
                                 int(list.size()),
                                 outstanding,
                                 longestLate});
        }
    }
    QList<QVariantList> more{row({"Jumlah Berkas", int(session.files.size())}),
                             row({"Total Plafon (Rp)", totalLimit}),
                             row({"Total Baki Debet (Rp)", totalOutstanding})};
    if (slik && worstOfAll > 0)
        more << row({"Kolektibilitas Terburuk", worstOfAll});
    const DemoFiles::Sheet summary = summarySheet(bankName,
                                                  session.sessionId,
                                                  session.sessionName,
                                                  session.userName,
                                                  session.createdAt,
                                                  session.status,
                                                  more);
    return DemoFiles::workbook({summary, debtors, facilities});
}

QByteArray creditReport(const QString &bureau,
                        const CreditReportSession &session,
                        const CreditReportFile &file,
                        const QString &bankName)
{
    const bool slik = bureau == QLatin1String("slik");
    const Debtor debtor = debtorOf(file, session.sessionName);
    const QDate asOf = dateOf(file.createdAt);
    const auto [worst, score] = standingIn(slik, file, debtor.nik);
    const QList<Facility> list = facilitiesOf(debtor.nik, worst, asOf, bankName);
    DemoFiles::Report report;
    report.issuer = slik ? QStringLiteral("Otoritas Jasa Keuangan - Sistem Layanan Informasi "
                                          "Keuangan")
                         : QStringLiteral("PT Pefindo Biro Kredit");
    report.title = slik ? QStringLiteral("Informasi Debitur (iDeb)")
                        : QStringLiteral("Laporan Kredit Individu");
    report.facts = {{QStringLiteral("Nama Debitur"), debtor.name},
                    {QStringLiteral("NIK"), debtor.nik},
                    {QStringLiteral("Tempat, Tanggal Lahir"), debtor.born},
                    {QStringLiteral("Alamat"), debtor.address},
                    {QStringLiteral("Tanggal Laporan"), dayText(asOf)},
                    {QStringLiteral("Nomor Laporan"), file.fileId.left(13).toUpper()}};
    if (!slik) {
        report.facts.append({QStringLiteral("Skor Kredit"),
                             QStringLiteral("%1 (%2)").arg(score).arg(gradeOf(score).first)});
    }
    report.columns = {"Pelapor", "Jenis Fasilitas", "Plafon", "Baki Debet", "Kol.", "Jatuh Tempo"};
    for (const Facility &f : list)
        report.rows.append({f.reporter,
                            f.kind,
                            rupiah(f.limit),
                            rupiah(f.outstanding),
                            QString::number(f.collectability),
                            dayText(f.end)});
    report.notes = {QStringLiteral("Dokumen ini memuat data yang bersifat rahasia dan hanya "
                                   "digunakan untuk keperluan penilaian kredit."),
                    QStringLiteral("Berkas: ") + file.fileName};
    return DemoFiles::pdf(report);
}

QByteArray bankStatementAnalysis(const BankStatementSession &session, const QString &bankName)
{
    const QList<Statement> statements = statementsOf(session);
    const QList<Month> months = monthsOf(session, statements);
    DemoFiles::Sheet accounts{
        QStringLiteral("Rekening"),
        {row({"Nama Berkas", "Bank", "Nomor Rekening", "Pemilik Rekening", "Periode", "Status"})}};
    QStringList banks;
    QStringList numbers;
    QStringList holders;
    QStringList niks;
    for (qsizetype i = 0; i < session.files.size(); ++i) {
        const BankStatementFile &file = session.files.at(i);
        const Statement &s = statements.at(i);
        accounts.rows << row({file.fileName,
                              s.bank,
                              s.account,
                              s.holder,
                              s.lastMonth == s.month ? monthName(s.month)
                                                     : monthName(s.month) + QStringLiteral(" - ") +
                                                           monthName(s.lastMonth),
                              statusText(file.status)});
        banks << s.bank;
        numbers << s.account;
        holders << s.holder;
        niks << s.nik;
    }
    DemoFiles::Sheet monthly{QStringLiteral("Ringkasan Bulanan"),
                             {row({"Bulan",
                                   "Saldo Awal (Rp)",
                                   "Mutasi Kredit (Rp)",
                                   "Jumlah Transaksi Kredit",
                                   "Mutasi Debit (Rp)",
                                   "Jumlah Transaksi Debit",
                                   "Saldo Akhir (Rp)",
                                   "Saldo Rata-rata (Rp)",
                                   "Kredit Terbesar (Rp)"})}};
    qint64 credits = 0;
    qint64 debits = 0;
    int creditCount = 0;
    int debitCount = 0;
    for (const Month &m : months) {
        monthly.rows << row({monthName(m.first),
                             m.opening,
                             m.credits,
                             m.creditCount,
                             m.debits,
                             m.debitCount,
                             m.closing,
                             m.average,
                             m.largestCredit});
        credits += m.credits;
        debits += m.debits;
        creditCount += m.creditCount;
        debitCount += m.debitCount;
    }
    const qint64 count = std::max<qint64>(1, months.size());
    const QString period = months.isEmpty() ? QStringLiteral("-")
                           : months.size() == 1
                               ? monthName(months.constFirst().first)
                               : monthName(months.constFirst().first) + QStringLiteral(" - ") +
                                     monthName(months.constLast().first);
    const DemoFiles::Sheet summary =
        summarySheet(bankName,
                     session.sessionId,
                     session.sessionName,
                     session.userName,
                     session.createdAt,
                     session.status,
                     {row({"Paket", titleCase(session.package)}),
                      row({"Bank Rekening", together(banks)}),
                      row({"Nomor Rekening", together(numbers)}),
                      row({"Pemilik Rekening", together(holders)}),
                      row({"NIK", together(niks)}),
                      row({"Periode", period}),
                      row({"Jumlah Berkas", int(session.files.size())}),
                      row({"Jumlah Bulan", int(months.size())}),
                      row({"Jumlah Transaksi", creditCount + debitCount}),
                      row({"Mutasi Kredit (Rp)", credits}),
                      row({"Jumlah Transaksi Kredit", creditCount}),
                      row({"Mutasi Debit (Rp)", debits}),
                      row({"Jumlah Transaksi Debit", debitCount}),
                      row({"Rata-rata Mutasi Kredit per Bulan (Rp)", credits / count}),
                      row({"Rata-rata Mutasi Debit per Bulan (Rp)", debits / count}),
                      row({"Saldo Akhir (Rp)", months.isEmpty() ? 0 : months.last().closing})});
    return DemoFiles::workbook({summary, accounts, monthly});
}

QByteArray bankStatement(const BankStatementSession &session, const BankStatementFile &file)
{
    // The month, holder and account as the analysis reads them.
    const QList<Statement> statements = statementsOf(session);
    qsizetype at = 0;
    while (at < session.files.size() && session.files.at(at).fileId != file.fileId)
        ++at;
    if (at == statements.size())
        return {};
    const Statement &statement = statements.at(at);
    const QDate month = statement.month;
    Month figures;
    for (const Month &m : monthsOf(session, statements)) {
        if (m.first == month)
            figures = m;
    }
    DemoFiles::Report report;
    report.issuer = statement.bank;
    report.title = QStringLiteral("Rekening Koran ") + monthName(month);
    report.facts = {
        {QStringLiteral("Nama"), statement.holder},
        {QStringLiteral("Nomor Rekening"), statement.account},
        {QStringLiteral("Periode"),
         dayText(month) + QStringLiteral(" - ") + dayText(month.addMonths(1).addDays(-1))},
        {QStringLiteral("Saldo Awal"), rupiah(figures.opening)},
        {QStringLiteral("Mutasi Kredit"),
         QStringLiteral("%1 (%2 transaksi)").arg(rupiah(figures.credits)).arg(figures.creditCount)},
        {QStringLiteral("Mutasi Debit"),
         QStringLiteral("%1 (%2 transaksi)").arg(rupiah(figures.debits)).arg(figures.debitCount)},
        {QStringLiteral("Saldo Akhir"), rupiah(figures.closing)}};
    report.columns = {"Tanggal", "Keterangan", "Debit", "Kredit", "Saldo"};
    for (const Entry &e : std::as_const(figures.entries))
        report.rows.append({dayText(e.day),
                            e.text,
                            e.debit ? rupiah(e.debit) : QString(),
                            e.credit ? rupiah(e.credit) : QString(),
                            rupiah(e.balance)});
    report.notes = {QStringLiteral("Berkas: ") + file.fileName};
    return DemoFiles::pdf(report);
}

QList<InvoiceLine> invoiceLines(const BillingSamples &billing, const InvoiceSample &invoice)
{
    const QDate period = QDate::fromString(invoice.period.left(10), Qt::ISODate);
    QList<InvoiceLine> lines;
    qint64 sum = 0;
    for (const UsageHistorySample &history : billing.histories) {
        if (!period.isValid() || dateOf(history.lastUpdated).year() != period.year() ||
            dateOf(history.lastUpdated).month() != period.month())
            continue;
        InvoiceLine line{history.serviceName,
                         history.usageUnit,
                         history.estimatedUsage.toLongLong(),
                         history.estimatedEachCost.toLongLong()};
        lines.append(line);
        sum += line.uses * line.price;
    }
    if (lines.isEmpty() || sum != invoice.grandTotal)
        return {{QStringLiteral("Pemakaian layanan ") +
                     (period.isValid() ? monthName(period) : invoice.period),
                 QStringLiteral("Bulan"),
                 1,
                 invoice.grandTotal}};
    return lines;
}

QByteArray invoiceArchive(const InvoiceSample &invoice,
                          const QList<InvoiceLine> &lines,
                          const SampleBank &bank)
{
    const QDate period = QDate::fromString(invoice.period.left(10), Qt::ISODate);
    const QString periodText = period.isValid() ? monthName(period) : invoice.period;
    static const QHash<QString, QString> statuses{{"PAID", "Lunas"},
                                                  {"UNPAID", "Belum Dibayar"},
                                                  {"PENDING", "Menunggu Verifikasi"},
                                                  {"LATE", "Terlambat"},
                                                  {"CANCELLED", "Dibatalkan"}};
    DemoFiles::Report bill;
    bill.issuer = QStringLiteral("Talvyn Connect");
    bill.title = QStringLiteral("Tagihan Layanan ") + periodText;
    bill.facts = {{QStringLiteral("Nomor Tagihan"), invoice.invoiceNumber},
                  {QStringLiteral("Ditagihkan kepada"), bank.bizName},
                  {QStringLiteral("Alamat"), bank.address},
                  {QStringLiteral("Periode Pemakaian"), periodText},
                  {QStringLiteral("Tanggal Terbit"), dayText(dateOf(invoice.publishedDate))},
                  {QStringLiteral("Jatuh Tempo"), dayText(dateOf(invoice.dueDate))},
                  {QStringLiteral("Status"), statuses.value(invoice.status, invoice.status)}};
    bill.columns = {"No.", "Layanan", "Jumlah", "Harga Satuan", "Subtotal"};
    qint64 total = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const InvoiceLine &line = lines.at(i);
        bill.rows.append({QString::number(i + 1),
                          line.service,
                          QStringLiteral("%1 %2").arg(line.uses).arg(line.unit),
                          rupiah(line.price),
                          rupiah(line.uses * line.price)});
        total += line.uses * line.price;
    }
    bill.rows.append(
        {QString(), QStringLiteral("Total Tagihan"), QString(), QString(), rupiah(total)});
    bill.notes = {QStringLiteral("Harga sudah termasuk pajak yang berlaku."),
                  QStringLiteral("Unggah bukti transfer pada menu Tagihan Layanan setelah "
                                 "membayar; pembayaran diverifikasi dalam 1x24 jam kerja.")};
    const QString stem = QString(invoice.invoiceNumber).replace(QLatin1Char('/'), QLatin1Char('_'));
    QList<QPair<QString, QByteArray>> entries{
        {stem + QStringLiteral(".pdf"), DemoFiles::pdf(bill)}};
    if (invoice.status == QLatin1String("PAID")) {
        DemoFiles::Report receipt;
        receipt.issuer = bill.issuer;
        receipt.title = QStringLiteral("Kuitansi Pembayaran");
        receipt.facts = {
            {QStringLiteral("Nomor Kuitansi"),
             QString(invoice.invoiceNumber).replace(QStringLiteral("INV"), QStringLiteral("KWT"))},
            {QStringLiteral("Telah diterima dari"), bank.bizName},
            {QStringLiteral("Untuk pembayaran"),
             QStringLiteral("Tagihan %1 (%2)").arg(invoice.invoiceNumber, periodText)},
            {QStringLiteral("Jumlah"), rupiah(invoice.grandTotal)}};
        // Paid when the transfer was made; a bill known only by its judged proof, then.
        const qint64 paid = invoice.paidAt > 0 ? invoice.paidAt : invoice.proofJudgedAt;
        if (paid > 0)
            receipt.facts.append(
                {QStringLiteral("Tanggal Pembayaran"),
                 timeText(
                     QDateTime::fromSecsSinceEpoch(paid, Qt::UTC).toString(Qt::ISODateWithMs))});
        receipt.facts.append({QStringLiteral("Status"), QStringLiteral("Lunas")});
        receipt.notes = {QStringLiteral("Kuitansi ini sah tanpa tanda tangan.")};
        entries.append(
            {QStringLiteral("Kuitansi_") + stem + QStringLiteral(".pdf"), DemoFiles::pdf(receipt)});
    }
    for (const auto &entry : std::as_const(entries)) {
        if (entry.second.isEmpty())
            return {};
    }
    return DemoFiles::archive(entries);
}

QByteArray lbbprArchive(const QJsonObject &periodFiles,
                        int year,
                        int month,
                        const QString &bankCode,
                        const std::optional<LbbprBooks> &books,
                        const QHash<QString, QByteArray> &uploaded)
{
    static const QStringList received{QStringLiteral("SUCCESS_UPLOAD"),
                                      QStringLiteral("PENDING_UPLOAD"),
                                      QStringLiteral("QUEUED"),
                                      QStringLiteral("ARCHIVED")};
    QList<QPair<QString, QByteArray>> entries;
    const QJsonArray files = periodFiles.value(QStringLiteral("data")).toArray();
    for (const QJsonValue &value : files) {
        const QJsonObject file = value.toObject();
        const QString name = file.value(QStringLiteral("fileName")).toString();
        if (name.isEmpty() || !received.contains(file.value(QStringLiteral("status")).toString()))
            continue;
        const auto sent = uploaded.constFind(name);
        if (sent != uploaded.constEnd()) {
            entries.append({name, *sent});
            continue;
        }
        // "LBBPRK-0100-R-M-20251130-600123-01.txt": the form, the period's last day, the bank.
        const QStringList parts = name.section(QLatin1Char('.'), 0, 0).split(QLatin1Char('-'));
        const QString form = parts.value(1);
        const QString stamp = parts.value(4);
        const QString bank = parts.value(5, bankCode);
        QByteArray text =
            QStringLiteral("H|%1|%2|%3|%4|%5\r\n")
                .arg(parts.value(0), form, bank, stamp)
                .arg(QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QLatin1Char('0')))
                .toUtf8();
        // The balance sheet (assets; liabilities and equity) and the profit and
        // loss state the books; the other forms' rows are the report's own.
        QList<qint64> amounts;
        if (books && form == QLatin1String("0100"))
            amounts = {books->cash,
                       books->placements,
                       books->loans,
                       books->fixedAssets,
                       books->otherAssets};
        else if (books && form == QLatin1String("0200"))
            amounts = {books->funds, books->otherLiabilities, books->equity};
        else if (books && form == QLatin1String("0300"))
            amounts = {books->operatingIncome,
                       books->otherIncome,
                       books->operatingExpense,
                       books->otherExpense};
        if (amounts.isEmpty()) {
            Seeded seeded(name);
            const int rows = int(seeded.between(6, 24));
            for (int r = 0; r < rows; ++r)
                amounts.append(seeded.between(0, 250'000) * 1000);
        }
        for (qsizetype r = 0; r < amounts.size(); ++r)
            text += QStringLiteral("D|%1|%2|%3\r\n")
                        .arg(form)
                        .arg((r + 1) * 10, 4, 10, QLatin1Char('0'))
                        .arg(amounts.at(r))
                        .toUtf8();
        text += QStringLiteral("F|%1\r\n").arg(amounts.size()).toUtf8();
        entries.append({name, text});
    }
    if (entries.isEmpty())
        return {};
    return DemoFiles::archive(entries);
}

QByteArray bulkTemplate(const QString &kind)
{
    const bool ktp = kind != QLatin1String("npwp");
    DemoFiles::Sheet data{QStringLiteral("Data"), {}};
    DemoFiles::Sheet guide{QStringLiteral("Petunjuk"), {row({"Petunjuk Pengisian"})}};
    if (ktp) {
        data.rows << row({"NIK", "Nama Lengkap", "Tanggal Lahir (DD-MM-YYYY)"});
        guide.rows << row({"Isi satu nasabah per baris pada lembar Data, mulai baris kedua."})
                   << row({"NIK: 16 angka sesuai KTP elektronik."})
                   << row({"Nama Lengkap: sesuai KTP, tanpa gelar."})
                   << row({"Tanggal Lahir: format DD-MM-YYYY, misalnya 12-04-1979."})
                   << row({"Contoh: 3374035204790002 | SRI WAHYUNINGSIH | 12-04-1979"});
    } else {
        data.rows << row({"Jenis Nomor (NPWP/NIK)", "Nomor", "Nama Lengkap"});
        guide.rows << row({"Isi satu nomor per baris pada lembar Data, mulai baris kedua."})
                   << row({"Jenis Nomor: NPWP atau NIK."})
                   << row({"Nomor: 15 atau 16 angka NPWP, atau 16 angka NIK, tanpa titik."})
                   << row({"Nama Lengkap: sesuai kartu, tanpa gelar."})
                   << row({"Contoh: NIK | 3374035204790002 | SRI WAHYUNINGSIH"});
    }
    data.cellsAsText = true;
    // The same file at every download.
    return DemoFiles::workbook({data, guide}, QDateTime(QDate(2025, 1, 2), QTime(9, 0), Qt::UTC));
}

} // namespace DemoDownloads

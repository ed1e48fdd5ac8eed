/*
 * Draws a partner portal's portfolio for one bank and renders it either as an HTML page or as a
 * PDF report. A path or kind is first reduced to a key, the key picks one of three builders, and
 * that builder fills a Portfolio with colours, texts, summary cards and table rows. Both outputs
 * go through these same steps with the same seed text, and everything portal-specific lives in the
 * Portfolio, so the rendering code has no branch per portal. Dates and statuses are worked out
 * relative to the day passed in, so a portfolio ages with the clock.
 */
#include "portal_pages.h"

#include "demo_files.h"
#include "sample_data.h"
#include "seeded.h"

#include <QList>
#include <QStringList>

namespace {

using DemoFiles::rupiah;

// Indonesian short month names, January first, held here so the text does not depend on the locale
// of the machine.
const QStringList kShortMonths{
    "Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};

// Pads the day to two digits, so 5 August 2025 gives "05 Agu 2025". The date must be valid: an
// invalid one has month 0, which would index the list at -1.
QString day(QDate date)
{
    return QStringLiteral("%1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(kShortMonths.at(date.month() - 1))
        .arg(date.year());
}

// Takes tenths of a percent and splits them by whole division around a decimal comma: 125 gives 12
// and 5, so "12,5%". Meant for values of zero or more, since a negative one would carry its sign
// into the remainder as well.
QString percent(qint64 tenths)
{
    return QStringLiteral("%1,%2%").arg(tenths / 10).arg(tenths % 10);
}

// "Rp 1,25 M" for the summary cards.
QString shortRupiah(qint64 amount)
{
    // From one billion up the amount is shown in billions with two decimals, below that in
    // millions with one: 850,000,000 gives "Rp 850,0 jt". Both forms keep the "Rp " start, which
    // the page uses to recognise money cells.
    if (amount >= 1'000'000'000)
        return QStringLiteral("Rp %1 M").arg(
            QString::number(double(amount) / 1e9, 'f', 2).replace('.', ','));
    return QStringLiteral("Rp %1 jt")
        .arg(QString::number(double(amount) / 1e6, 'f', 1).replace('.', ','));
}

// One portal's look and the bank's portfolio on it.
struct Portfolio
{
    QString key; // "p2p", "tessaro", "dadezedar": the sign-in message's suffix follows it
    // Written to the page's data-kind, where the script takes it as the suffix of its sign-in
    // answer if the address has no "kind" parameter.
    QString kind;
    QString brand;
    QString product;
    // Goes into the style sheet unescaped, so it has to stay a plain CSS colour.
    QString accent;
    QString accentSoft;
    // The second entry is the one the page marks as current, so the portfolio's own menu item
    // belongs there.
    QStringList menu;
    QString heading;
    QString intro;
    // Label and value pairs. The page lays them out in a grid of four columns, and the report
    // lists them after the bank's own facts.
    QList<QPair<QString, QString>> cards;
    QString tableTitle;
    // One heading for each cell of a row, in the same order, the status last.
    QStringList columns;
    QList<QStringList> rows; // the last cell is the status
    QString legal;
};

// The kind is tried first in any letter case, and only a kind that matches nothing lets the path
// decide. So kind "P2p" on "/portal/syndication" gives "p2p", while an empty kind on
// "/portal/deposit" matches no test and ends at "tessaro".
QString keyOf(const QString &path, const QString &kind)
{
    const QString k = kind.toLower();
    if (k == QLatin1String("p2p"))
        return QStringLiteral("p2p");
    if (k == QLatin1String("dadezedar"))
        return QStringLiteral("dadezedar");
    if (k == QLatin1String("tessaro"))
        return QStringLiteral("tessaro");
    // Unlike the kind, the path is matched with its case as given, and anywhere in the text.
    if (path.contains(QLatin1String("p2p")))
        return QStringLiteral("p2p");
    if (path.contains(QLatin1String("syndication")) || path.contains(QLatin1String("dadezedar")))
        return QStringLiteral("dadezedar");
    return QStringLiteral("tessaro");
}

// Makes one row for each borrower and sums the cards along the way. Only loans that are still
// running count towards the sums, so paid-off rows appear in the table without affecting the
// cards.
Portfolio p2p(const SampleBank &bank, QDate today)
{
    Portfolio p;
    p.key = QStringLiteral("p2p");
    p.kind = QStringLiteral("P2p");
    p.brand = QStringLiteral("Orvane");
    p.product = QStringLiteral("Pendanaan Bersama UMKM");
    p.accent = QStringLiteral("#0F7B6C");
    p.accentSoft = QStringLiteral("#E3F4F1");
    p.menu = {"Beranda", "Portofolio", "Pendanaan Baru", "Laporan", "Bantuan"};
    p.heading = QStringLiteral("Portofolio pendanaan ") + bank.bizName;
    p.intro = QStringLiteral("Dana bank yang disalurkan kepada pelaku UMKM melalui Orvane, "
                             "dengan angsuran pokok dan imbal hasil yang diterima setiap bulan.");
    p.tableTitle = QStringLiteral("Pendanaan yang berjalan dan selesai");
    p.columns = {"No. Pendanaan",
                 "Peminjam",
                 "Sektor",
                 "Nominal",
                 "Tenor",
                 "Imbal Hasil",
                 "Jatuh Tempo",
                 "Status"};
    // The length of this list sets the number of rows. The second text of each pair is the
    // borrower's sector.
    static const QList<QPair<QString, QString>> borrowers{
        {"Toko Sembako Bu Sri", "Perdagangan"},
        {"Konveksi Maju Jaya", "Industri Rumahan"},
        {"Warung Makan Pak Joko", "Kuliner"},
        {"Bengkel Motor Sinar", "Jasa"},
        {"Peternakan Ayam Barokah", "Peternakan"},
        {"Kios Pupuk Tani Makmur", "Pertanian"},
        {"Katering Dapur Ibu", "Kuliner"},
        {"Percetakan Cahaya", "Jasa"},
        {"Toko Bangunan Sentosa", "Perdagangan"},
        {"Laundry Bersih Wangi", "Jasa"},
        {"Depot Air Tirta", "Perdagangan"},
        {"Mebel Jati Lestari", "Industri Rumahan"}};
    // The portal's name is part of the seed text, so the same bank has a different seed on each
    // portal.
    Seeded seeded(bank.bizId + QStringLiteral(" p2p"));
    qint64 out = 0;
    qint64 active = 0;
    qint64 yield = 0;
    for (int i = 0; i < borrowers.size(); ++i) {
        // Six months fills two of the five places in the list.
        const int tenor = int(seeded.pick(QList<qint64>{3, 6, 6, 9, 12}));
        // Starts reach back further than the longest tenor, so the table mixes finished and
        // running loans: one begun 200 days ago is over with a tenor of 3 months and still running
        // with 12.
        const QDate start = today.addDays(-int(seeded.between(10, 420)));
        const QDate end = start.addMonths(tenor);
        const qint64 amount = seeded.between(10, 150) * 1'000'000;
        const qint64 rate = seeded.between(120, 180); // tenths of a percent a year
        // A loan due today still counts as running; it is paid off from the day after.
        QString status = end < today ? QStringLiteral("Lunas") : QStringLiteral("Lancar");
        // Marks the rows at index 5 and 11 as late, but only while they are running, so a paid-off
        // loan is never shown as late.
        if (end >= today && i % 7 == 5)
            status = QStringLiteral("Terlambat 1-30 hari");
        if (end >= today) {
            ++active;
            // Principal still owed, falling evenly by the day: 60,000,000 over 180 days with 45
            // left gives 15,000,000. Multiplying before dividing keeps the whole-number result
            // exact enough. The lower bound of 1 leaves one day's share owed on the due date
            // itself, and in the divisor it rules out a division by zero.
            const qint64 left = amount *
                                std::max<qint64>(1, start.daysTo(end) - start.daysTo(today)) /
                                std::max<qint64>(1, start.daysTo(end));
            // Cut down to whole thousands, so 12,345,678 adds 12,345,000.
            out += left / 1000 * 1000;
            // Dividing by 1000 turns tenths of a percent into a yearly amount, and by 12 into a
            // monthly one: 60,000,000 at 150 gives 9,000,000 a year and 750,000 a month.
            yield += amount * rate / 1000 / 12;
        }
        // The number climbs by 37 a row while the drawn part adds at most 30, so two rows cannot
        // share one: the first lies in 40000 to 40030, the second in 40037 to 40067. Cells must
        // follow the order of the columns above.
        p.rows.append({QStringLiteral("ORV-%1-%2")
                           .arg(start.year())
                           .arg(40'000 + i * 37 + seeded.between(0, 30)),
                       borrowers.at(i).first,
                       borrowers.at(i).second,
                       rupiah(amount),
                       QStringLiteral("%1 bulan").arg(tenor),
                       percent(rate) + QStringLiteral(" p.a."),
                       day(end),
                       status});
    }
    // The first three cards come from the sums of the loop; the last is a fixed text.
    p.cards = {{QStringLiteral("Pendanaan aktif"), QString::number(active)},
               {QStringLiteral("Pokok beredar"), shortRupiah(out)},
               {QStringLiteral("Imbal hasil bulan ini"), shortRupiah(yield)},
               {QStringLiteral("TKB90 platform"), QStringLiteral("98,71%")}};
    p.legal = QStringLiteral("Orvane berizin dan diawasi oleh Otoritas Jasa Keuangan. Pendanaan "
                             "mengandung risiko gagal bayar; pelajari risikonya sebelum mendanai.");
    return p;
}

// Makes one row for each partner bank. The cards cover placements not yet past their due date, and
// the average rate is weighted by amount rather than taken per row.
Portfolio tessaro(const SampleBank &bank, QDate today)
{
    Portfolio p;
    p.key = QStringLiteral("tessaro");
    p.kind = QStringLiteral("Tessaro");
    p.brand = QStringLiteral("Tessaro");
    p.product = QStringLiteral("Penempatan Dana Antarbank");
    p.accent = QStringLiteral("#1C3C6B");
    p.accentSoft = QStringLiteral("#E6EDF7");
    p.menu = {"Beranda", "Penempatan", "Penawaran Bunga", "Mutasi", "Bantuan"};
    p.heading = QStringLiteral("Penempatan dana ") + bank.bizName;
    p.intro = QStringLiteral("Deposito antarbank yang ditempatkan bank Anda pada bank mitra, "
                             "dengan suku bunga dan jatuh temponya.");
    p.tableTitle = QStringLiteral("Bilyet penempatan");
    p.columns = {"No. Bilyet",
                 "Bank Mitra",
                 "Jenis",
                 "Nominal",
                 "Tenor",
                 "Suku Bunga",
                 "Jatuh Tempo",
                 "Status"};
    static const QStringList partners{"PT BPR Arta Mulia Sejahtera",
                                      "PT BPR Gunung Rizki",
                                      "PT BPR Lestari Jawa Tengah",
                                      "PT BPR Bina Usaha Mandiri",
                                      "PT BPR Ekadharma Pratama",
                                      "PT BPR Nusamba Salatiga",
                                      "PT BPR Weleri Makmur",
                                      "PT BPR Karya Sentosa",
                                      "PT BPR Sinar Mas Pariaman"};
    Seeded seeded(bank.bizId + QStringLiteral(" tessaro"));
    qint64 total = 0;
    qint64 weighted = 0;
    int soon = 0;
    int count = 0;
    for (int i = 0; i < partners.size(); ++i) {
        const int tenor = int(seeded.pick(QList<qint64>{1, 3, 3, 6, 12}));
        const QDate placed = today.addDays(-int(seeded.between(3, 200)));
        QDate due = placed.addMonths(tenor);
        // Rows 0, 3, 6 and so on renew themselves at the end of their tenor.
        const bool rolled = i % 3 == 0;
        // Moves the due date on by whole tenors until it is no longer past: placed on 15 January
        // for 3 months and seen on 20 August, it goes from 15 April to 15 July to 15 October. The
        // loop ends because each tenor in the list is at least one month.
        while (rolled && due < today)
            due = due.addMonths(tenor);
        // Amounts come in steps of 50 million, from 250 million up to 2 billion.
        const qint64 amount = seeded.between(5, 40) * 50'000'000;
        // Tenths of a percent a year, so between 5,5% and 7,0%.
        const qint64 rate = seeded.between(55, 70);
        // A renewed placement cannot be past due after the loop above, so only the others can
        // become "Dicairkan".
        QString status = QStringLiteral("Aktif");
        if (rolled)
            status = QStringLiteral("Aktif (ARO)");
        else if (due < today)
            status = QStringLiteral("Dicairkan");
        // The sum of amount times rate is kept beside the plain total, so that the division for
        // the average happens once, at the end.
        if (due >= today) {
            total += amount;
            weighted += amount * rate;
            ++count;
            // Adds one when the comparison holds. Past dates are already excluded here, so the
            // test covers today through 30 days ahead.
            soon += today.daysTo(due) <= 30;
        }
        // The number carries the year and month of the placement, not of the renewed due date: one
        // placed in March 2025 starts with "TSR/2503/". Rows at index 3 and 7 are certificates,
        // the rest deposits.
        p.rows.append(
            {QStringLiteral("TSR/%1/%2")
                 .arg(placed.toString(QStringLiteral("yyMM")))
                 .arg(seeded.between(1000, 9999)),
             partners.at(i),
             i % 4 == 3 ? QStringLiteral("Sertifikat Deposito") : QStringLiteral("Deposito ABP"),
             rupiah(amount),
             QStringLiteral("%1 bulan").arg(tenor),
             percent(rate) + QStringLiteral(" p.a."),
             day(due),
             status});
    }
    // For 1 billion at 60 and 500 million at 66 the weighted average is 62, shown as "6,2%". With
    // nothing active the total is zero, and the check gives "0,0%" instead of dividing by it.
    p.cards = {{QStringLiteral("Total penempatan aktif"), shortRupiah(total)},
               {QStringLiteral("Bilyet aktif"), QString::number(count)},
               {QStringLiteral("Rata-rata suku bunga"),
                percent(total > 0 ? weighted / total : 0) + QStringLiteral(" p.a.")},
               {QStringLiteral("Jatuh tempo 30 hari"), QString::number(soon)}};
    p.legal = QStringLiteral("Penempatan dana antarbank dijamin LPS sesuai ketentuan yang "
                             "berlaku. Suku bunga dapat berubah mengikuti penawaran bank mitra.");
    return p;
}

// Makes one row for each debtor, the last of them always an open invitation. The bank's share is
// summed over running loans only, so neither the invitation nor a finished loan adds to it.
Portfolio dadezedar(const SampleBank &bank, QDate today)
{
    Portfolio p;
    p.key = QStringLiteral("dadezedar");
    p.kind = QStringLiteral("Dadezedar");
    p.brand = QStringLiteral("Dadezedar");
    p.product = QStringLiteral("Kredit Sindikasi BPR");
    p.accent = QStringLiteral("#7A3E9D");
    p.accentSoft = QStringLiteral("#F2EAF7");
    p.menu = {"Beranda", "Sindikasi Saya", "Undangan", "Dokumen", "Bantuan"};
    p.heading = QStringLiteral("Sindikasi yang diikuti ") + bank.bizName;
    p.intro = QStringLiteral("Kredit yang dibiayai bersama beberapa BPR: porsi bank Anda, baki "
                             "debetnya dan arranger yang memimpin tiap sindikasi.");
    p.tableTitle = QStringLiteral("Daftar sindikasi");
    p.columns = {
        "Kode", "Debitur", "Arranger", "Total Fasilitas", "Porsi Bank", "Tenor", "Mulai", "Status"};
    static const QStringList debtors{"CV Karya Bangun Konstruksi",
                                     "PT Tani Sejahtera Abadi",
                                     "Koperasi Produsen Susu Boyolali",
                                     "PT Mina Bahari Pekalongan",
                                     "CV Sumber Tekstil Pati",
                                     "PT Rumah Sakit Ibu Sehat",
                                     "Koperasi Karyawan Kudus Makmur",
                                     "PT Gudang Kopi Temanggung"};
    static const QStringList arrangers{"PT BPR Bank Daerah Semarang",
                                       "PT BPR Artha Daya",
                                       "PT BPR Restu Mulia",
                                       "PT BPR Kudus Makmur"};
    Seeded seeded(bank.bizId + QStringLiteral(" dadezedar"));
    qint64 share = 0;
    int running = 0;
    int invitations = 0;
    for (int i = 0; i < debtors.size(); ++i) {
        const int tenor = int(seeded.pick(QList<qint64>{24, 36, 48, 60}));
        // The last is an invitation the bank has not answered yet.
        const QDate start = i + 1 == debtors.size() ? today.addDays(int(seeded.between(7, 21)))
                                                    : today.addDays(-int(seeded.between(30, 900)));
        // Facilities come in steps of 500 million, from 2 billion up to 15 billion.
        const qint64 facility = seeded.between(4, 30) * 500'000'000;
        // The bank's part is a drawn percentage of the facility, cut to whole millions: 13 percent
        // of 3,500,000,000 is 455,000,000. The order matters, as dividing by the million and
        // multiplying back is what does the cutting.
        const qint64 portion = facility * seeded.between(8, 30) / 100 / 1'000'000 * 1'000'000;
        QString status = QStringLiteral("Berjalan");
        // Only the invitation starts after today, so the start date alone tells it apart.
        if (start > today) {
            status = QStringLiteral("Penawaran");
            ++invitations;
        } else if (start.addMonths(tenor) < today) {
            // Starts reach back at most 900 days, so only a tenor of 24 months, about 730 days,
            // can have run out; 36 months or more are still running.
            status = QStringLiteral("Lunas");
        } else {
            ++running;
            share += portion;
        }
        // The code's last part is the row's index plus 11 in three digits, so the rows run from
        // 011 to 018. Both money cells use the short form, which still starts with "Rp " and so is
        // aligned as a number.
        p.rows.append(
            {QStringLiteral("SND-%1-%2").arg(start.year()).arg(i + 11, 3, 10, QLatin1Char('0')),
             debtors.at(i),
             seeded.pick(QList<QString>(arrangers.cbegin(), arrangers.cend())),
             shortRupiah(facility),
             shortRupiah(portion),
             QStringLiteral("%1 bulan").arg(tenor),
             day(start),
             status});
    }
    p.cards = {{QStringLiteral("Sindikasi berjalan"), QString::number(running)},
               {QStringLiteral("Porsi bank berjalan"), shortRupiah(share)},
               {QStringLiteral("Undangan baru"), QString::number(invitations)},
               {QStringLiteral("BPR anggota jaringan"), QStringLiteral("214")}};
    p.legal = QStringLiteral("Setiap sindikasi diatur oleh perjanjian kredit sindikasi dan "
                             "perjanjian antarkreditur yang ditandatangani para anggota.");
    return p;
}

// Expects a key from keyOf; whatever is not one of the two names tested gets the tessaro
// portfolio.
Portfolio portfolioOf(const QString &key, const SampleBank &bank, QDate today)
{
    if (key == QLatin1String("p2p"))
        return p2p(bank, today);
    if (key == QLatin1String("dadezedar"))
        return dadezedar(bank, today);
    return tessaro(bank, today);
}

// Covers element text and attributes in double quotes. Single quotes are left as they are, so
// markup built here must not put such a value in a single-quoted attribute.
QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

// The portals' page-message protocol: the sign-in question is answered with
// "LoggedIn<kind>" or "LoggedOut<kind>" from the page's storage, "hideNavbar"
// hides the page's own bar and is answered "doneHideNavbar"; with
// order=navbar-first both answers wait for both questions, the bar's first.
// Storage writes are counted for the app's tests.
constexpr char kProtocolScript[] = R"JS(
window.__writes = [];
(function () {
    var setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
        window.__writes.push(key);
        return setItem.call(this, key, value);
    };
    var params = new URLSearchParams(location.search);
    var kind = params.get('kind') || document.documentElement.dataset.kind || 'Tessaro';
    var navbarFirst = params.get('order') === 'navbar-first';
    var asked = { signIn: false, navbar: false };
    function signInMessage() {
        return { eventMessage: (localStorage.getItem('isLoggedIn') === 'true' ? 'LoggedIn' : 'LoggedOut') + kind };
    }
    function answer() {
        var host = window.chrome && window.chrome.webview;
        if (!host) return;
        if (navbarFirst) {
            if (asked.signIn && asked.navbar) {
                host.postMessage({ eventMessage: 'doneHideNavbar' });
                host.postMessage(signInMessage());
            }
            return;
        }
        if (asked.signIn && !asked.signInAnswered) { asked.signInAnswered = true; host.postMessage(signInMessage()); }
        if (asked.navbar && !asked.navbarAnswered) { asked.navbarAnswered = true; host.postMessage({ eventMessage: 'doneHideNavbar' }); }
    }
    window.addEventListener('message', function (event) {
        var message = event.data || {};
        if (message.eventMessage === 'checkIsLoggedIn') asked.signIn = true;
        if (message.eventMessage === 'hideNavbar') {
            asked.navbar = true;
            var bar = document.getElementById('navbar');
            if (bar) bar.style.display = 'none';
        }
        answer();
    });
})();
function filterRows(select) {
    var wanted = select.value;
    Array.prototype.forEach.call(document.querySelectorAll('#portfolio tbody tr'), function (row) {
        row.style.display = !wanted || row.dataset.status === wanted ? '' : 'none';
    });
}
)JS";

// Relies on --accent and --soft, which page() defines just ahead of this text. Ids and class names
// here must match the markup of page() and the classes from badgeClass.
constexpr char kStyle[] = R"CSS(
* { box-sizing: border-box; }
body { margin: 0; font-family: "Segoe UI", "Noto Sans", "DejaVu Sans", sans-serif; background: #F4F6F8; color: #1D2733; font-size: 14px; }
#navbar { height: 60px; background: var(--accent); color: #FFFFFF; display: flex; align-items: center; padding: 0 28px; gap: 28px; }
#navbar .brand { display: flex; align-items: center; gap: 10px; font-size: 19px; font-weight: 700; letter-spacing: .3px; }
#navbar .mark { width: 30px; height: 30px; border-radius: 8px; background: #FFFFFF; color: var(--accent); display: flex; align-items: center; justify-content: center; font-weight: 800; }
#navbar nav { display: flex; gap: 20px; font-size: 14px; }
#navbar nav span { opacity: .8; }
#navbar nav span.on { opacity: 1; font-weight: 600; border-bottom: 2px solid #FFFFFF; padding-bottom: 4px; }
#navbar .who { margin-left: auto; font-size: 13px; opacity: .95; }
main { padding: 24px 28px 32px; max-width: 1280px; margin: 0 auto; }
.intro { display: flex; justify-content: space-between; align-items: flex-end; gap: 16px; margin-bottom: 18px; }
.intro h1 { font-size: 22px; margin: 0 0 6px; }
.intro p { margin: 0; color: #5A6573; max-width: 720px; line-height: 1.45; }
.product { font-size: 12px; font-weight: 700; color: var(--accent); text-transform: uppercase; letter-spacing: .8px; margin-bottom: 4px; }
.asof { color: #5A6573; font-size: 12px; white-space: nowrap; }
.cards { display: grid; grid-template-columns: repeat(4, minmax(0, 1fr)); gap: 12px; margin-bottom: 16px; }
.card { background: #FFFFFF; border: 1px solid #E3E7EC; border-radius: 12px; padding: 16px 18px; }
.card .label { color: #5A6573; font-size: 12px; }
.card .value { font-size: 19px; font-weight: 700; margin-top: 6px; color: var(--accent); }
.panel { background: #FFFFFF; border: 1px solid #E3E7EC; border-radius: 12px; overflow: hidden; }
.panel-head { display: flex; align-items: center; gap: 14px; padding: 14px 18px; border-bottom: 1px solid #E3E7EC; }
.panel-head h2 { font-size: 16px; margin: 0; margin-right: auto; }
.panel-head label { font-size: 13px; color: #5A6573; display: flex; align-items: center; gap: 8px; }
select { font: inherit; font-size: 13px; color: #1D2733; padding: 7px 30px 7px 10px; border: 1px solid #C9D1DA; border-radius: 8px; background: #FFFFFF; min-width: 150px; }
a.button { background: var(--accent); color: #FFFFFF; text-decoration: none; padding: 8px 14px; border-radius: 8px; font-size: 13px; font-weight: 600; }
.scroll { overflow-x: auto; }
table { border-collapse: collapse; width: 100%; }
th { background: var(--soft); color: #2F3B48; font-size: 12px; text-align: left; padding: 9px 10px; white-space: nowrap; }
th.num { text-align: right; }
td { border-top: 1px solid #EDF0F3; padding: 8px 10px; white-space: nowrap; font-size: 13px; }
td.num { text-align: right; font-variant-numeric: tabular-nums; }
.badge { display: inline-block; padding: 3px 10px; border-radius: 999px; font-size: 12px; font-weight: 600; background: #E8F5EA; color: #23773A; }
.badge.done { background: #EEF0F3; color: #4B5663; }
.badge.warn { background: #FDF1E3; color: #A35A00; }
.badge.new { background: var(--soft); color: var(--accent); }
footer { color: #6B7683; font-size: 12px; margin-top: 18px; line-height: 1.5; }
@media (max-width: 1100px) { #navbar nav { display: none; } main { padding: 20px 20px 28px; } }
@media (max-width: 760px) { .cards { grid-template-columns: repeat(2, minmax(0, 1fr)); } }
)CSS";

// Matches the start of the status, so "Terlambat 1-30 hari" is caught whatever its range of days.
// Anything not listed, such as "Lancar", "Aktif (ARO)" or "Berjalan", keeps the plain green badge.
QString badgeClass(const QString &status)
{
    if (status.startsWith(QLatin1String("Lunas")) || status.startsWith(QLatin1String("Dicairkan")))
        return QStringLiteral("badge done");
    if (status.startsWith(QLatin1String("Terlambat")))
        return QStringLiteral("badge warn");
    if (status.startsWith(QLatin1String("Penawaran")))
        return QStringLiteral("badge new");
    return QStringLiteral("badge");
}

} // namespace

namespace PortalPages {

// Appends the document piece by piece from top to bottom. Texts that are shown pass through esc,
// the bank's name among them; only constants of the builders go in unescaped.
QByteArray
page(const QString &path, const QString &kind, const SampleBank &bank, const QDateTime &now)
{
    // The day at UTC+7, the time of western Indonesia, whatever zone the machine is in: 18:30 UTC
    // on 1 March already counts as 2 March.
    const QDate today = now.toUTC().addSecs(7 * 3600).date();
    const Portfolio p = portfolioOf(keyOf(path, kind), bank, today);
    QString html;
    // Passing the values in a single arg call replaces the markers in one go, so a "%1" inside a
    // value would stay as text. The same holds for the bank's name further down.
    html +=
        QStringLiteral("<!doctype html>\n<html lang=\"id\" data-kind=\"%1\"><head><meta "
                       "charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
                       "<title>%2 - %3</title>\n<style>:root{--accent:%4;--soft:%5}")
            .arg(p.kind, esc(p.brand), esc(p.product), p.accent, p.accentSoft);
    // The style and the script are joined on rather than run through arg, so percent signs in them
    // are left alone.
    html += QString::fromUtf8(kStyle) + QStringLiteral("</style>\n<script>");
    html += QString::fromUtf8(kProtocolScript) + QStringLiteral("</script></head>\n<body>\n");
    // The script finds this bar by its id in order to hide it.
    html +=
        QStringLiteral(
            "<div id=\"navbar\"><div class=\"brand\"><span class=\"mark\">%1</span>%2</div><nav>")
            .arg(esc(p.brand.left(1)), esc(p.brand));
    for (qsizetype i = 0; i < p.menu.size(); ++i)
        html += QStringLiteral("<span%1>%2</span>")
                    .arg(i == 1 ? QStringLiteral(" class=\"on\"") : QString(), esc(p.menu.at(i)));
    html += QStringLiteral("</nav><div class=\"who\">Masuk sebagai <b>%1</b></div></div>\n")
                .arg(esc(bank.bizName));
    html +=
        QStringLiteral("<main>\n<div class=\"intro\"><div><div class=\"product\">%1</div>"
                       "<h1>%2</h1><p>%3</p></div><div class=\"asof\">Data per %4</div></div>\n")
            .arg(esc(p.product), esc(p.heading), esc(p.intro), day(today));
    html += QStringLiteral("<div class=\"cards\">");
    for (const auto &[label, value] : p.cards)
        html += QStringLiteral("<div class=\"card\"><div class=\"label\">%1</div><div "
                               "class=\"value\">%2</div></div>")
                    .arg(esc(label), esc(value));
    html += QStringLiteral("</div>\n<div class=\"panel\"><div class=\"panel-head\"><h2>%1</h2>")
                .arg(esc(p.tableTitle));
    // The distinct statuses in the order they first appear, so the filter offers only what the
    // table holds: with no late loan there is no entry for one.
    QStringList statuses;
    for (const QStringList &row : p.rows) {
        if (!statuses.contains(row.constLast()))
            statuses << row.constLast();
    }
    // The empty value of the first entry is what filterRows takes to mean every row.
    html += QStringLiteral(
        "<label for=\"status\">Status <select id=\"status\" onchange=\"filterRows(this)\">"
        "<option value=\"\">Semua status</option>");
    // One argument fills both markers, so value and label are the same. The script compares the
    // value with a row's data-status exactly, and both are taken from the row's last cell.
    for (const QString &status : std::as_const(statuses))
        html += QStringLiteral("<option value=\"%1\">%1</option>").arg(esc(status));
    // The link passes the key on, which monthlyReport accepts as its portal.
    html += QStringLiteral("</select></label><a id=\"download\" class=\"button\" "
                           "href=\"/portal-files/laporan-bulanan.pdf?portal=%1\">Unduh laporan "
                           "bulanan</a></div>\n")
                .arg(p.key);
    html += QStringLiteral("<div class=\"scroll\"><table id=\"portfolio\"><thead><tr>");
    // A heading is right-aligned when the first row has money in that column, so a column must
    // hold money in all rows or in none. Without rows the headings stay left-aligned.
    for (qsizetype c = 0; c < p.columns.size(); ++c) {
        const bool number =
            !p.rows.isEmpty() && p.rows.constFirst().value(c).startsWith(QLatin1String("Rp "));
        html +=
            QStringLiteral("<th%1>%2</th>")
                .arg(number ? QStringLiteral(" class=\"num\"") : QString(), esc(p.columns.at(c)));
    }
    html += QStringLiteral("</tr></thead><tbody>\n");
    for (const QStringList &row : p.rows) {
        html += QStringLiteral("<tr data-status=\"%1\">").arg(esc(row.constLast()));
        // Stops one short of the end because the last cell is the status, added below as a badge.
        // A row must therefore never be empty.
        for (qsizetype c = 0; c + 1 < row.size(); ++c) {
            const bool number = row.at(c).startsWith(QLatin1String("Rp "));
            html += QStringLiteral("<td%1>%2</td>")
                        .arg(number ? QStringLiteral(" class=\"num\"") : QString(), esc(row.at(c)));
        }
        html += QStringLiteral("<td><span class=\"%1\">%2</span></td></tr>\n")
                    .arg(badgeClass(row.constLast()), esc(row.constLast()));
    }
    html +=
        QStringLiteral("</tbody></table></div></div>\n<footer>%1<br>Butuh bantuan? Hubungi "
                       "tim layanan %2 melalui menu Bantuan.</footer>\n</main>\n</body></html>\n")
            .arg(esc(p.legal), esc(p.brand));
    // UTF-8, as the page's meta tag declares.
    return html.toUtf8();
}

// Hands the portal's name to keyOf as both path and kind, so it matches in any letter case and an
// unknown name gives the tessaro report.
QByteArray monthlyReport(const QString &portal, const SampleBank &bank, const QDateTime &now)
{
    const QDate today = now.toUTC().addSecs(7 * 3600).date();
    const Portfolio p = portfolioOf(keyOf(portal, portal), bank, today);
    DemoFiles::Report report;
    report.issuer = p.brand + QStringLiteral(" - ") + p.product;
    report.title = QStringLiteral("Laporan Bulanan %1").arg(bank.bizName);
    // The bank's own facts come first and the cards follow, so the report repeats the page's
    // summary.
    report.facts = {{QStringLiteral("Bank"), bank.bizName},
                    {QStringLiteral("Kode Bank"), bank.bankCode},
                    {QStringLiteral("Tanggal Laporan"), day(today)}};
    for (const auto &card : p.cards)
        report.facts.append(card);
    report.columns = p.columns;
    // The rows go in whole and unescaped, with the status as an ordinary last cell.
    report.rows = p.rows;
    report.notes = {p.legal};
    // Gives the eight columns of each portal's table more width.
    report.landscape = true;
    return DemoFiles::pdf(report);
}

} // namespace PortalPages

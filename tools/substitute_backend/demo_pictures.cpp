#include "demo_pictures.h"

#include "demo_people.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QByteArray esc(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

QByteArray num(double value)
{
    return QByteArray::number(value, 'f', 0);
}

QByteArray rect(double x, double y, double w, double h, const char *fill, double r = 0)
{
    return "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" +
           num(h) + "\" rx=\"" + num(r) + "\" fill=\"" + fill + "\"/>";
}

QByteArray text(double x,
                double y,
                const QString &shown,
                int size,
                const char *fill,
                bool bold = false,
                const char *anchor = "start")
{
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) +
           "\" font-family=\"sans-serif\" font-size=\"" + QByteArray::number(size) + "\" fill=\"" +
           fill + "\" text-anchor=\"" + anchor + "\"" + (bold ? " font-weight=\"bold\"" : "") +
           ">" + esc(shown) + "</text>";
}

struct Service
{
    QString name;
    QStringList columns;
    QString kind; // "ktp", "npwp", "credit", "lbbpr", "portal"
};

Service serviceOf(const QString &slug)
{
    if (slug == QLatin1String("verifikasi-ktp"))
        return {"Verifikasi KTP",
                {"No. Referensi", "No. KTP", "Nama Lengkap", "Waktu Pengajuan", "Status"},
                "ktp"};
    if (slug == QLatin1String("verifikasi-npwp"))
        return {"Verifikasi NPWP",
                {"No. Referensi", "No. Identitas", "Nama Nasabah", "Waktu Pengajuan", "Status"},
                "npwp"};
    if (slug == QLatin1String("lbbpr"))
        return {"Dashboard LBBPR", {"Periode", "Berkas", "Status", "Diperbarui", ""}, "lbbpr"};
    const QHash<QString, QString> credit{
        {"analisa-skor-kredit-pefindo", "Analisa Skor Kredit Pefindo"},
        {"slik", "Analisa SLIK"},
        {"analisa-mutasi-rekening", "Analisa Mutasi Rekening"}};
    if (credit.contains(slug))
        return {credit.value(slug),
                {"ID Sesi", "Nama Sesi", "Diajukan Oleh", "Waktu Pengajuan", "Status"},
                "credit"};
    const QHash<QString, QString> portals{{"linkage", "Kredit Linkage"},
                                          {"co-lending", "Co-Lending"},
                                          {"orvane-p2p", "Orvane P2P"},
                                          {"tessaro", "Tessaro"},
                                          {"dadezedar", "Dadezedar"}};
    return {
        portals.value(slug, slug), {"Pengajuan", "Debitur", "Plafon", "Tenor", "Status"}, "portal"};
}

QByteArray badge(double x, double y, bool good, const QString &label)
{
    return rect(x, y - 15, 96, 22, good ? "#EBF9ED" : "#F7E9E9", 11) +
           text(x + 48, y, label, 11, good ? "#2C9138" : "#B02222", true, "middle");
}

QStringList rowOf(const Service &service, int row, bool &good, QString &status)
{
    const DemoPerson &person = DemoPeople::at(row * 2 + 1);
    const QString when = QStringLiteral("%1 Des 2026, %2:%3")
                             .arg(14 - row)
                             .arg(9 + row, 2, 10, QLatin1Char('0'))
                             .arg((row * 17) % 60, 2, 10, QLatin1Char('0'));
    good = row % 3 != 2;
    if (service.kind == QLatin1String("ktp")) {
        status = good ? "Sesuai" : "Tidak Sesuai";
        return {QStringLiteral("VRF-S%1").arg(25 - row, 4, 10, QLatin1Char('0')),
                person.nik,
                person.name,
                when};
    }
    if (service.kind == QLatin1String("npwp")) {
        status = good ? "Aktif" : "Tidak Sesuai";
        return {QStringLiteral("NPWP-%1").arg(24310 - row * 7, 6, 10, QLatin1Char('0')),
                person.npwp(),
                person.name,
                when};
    }
    if (service.kind == QLatin1String("lbbpr")) {
        const int month = 12 - row;
        good = row >= 2;
        status = good ? "Selesai" : "Diproses";
        const QStringList months{
            "Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
        return {months.at(month - 1) + " 2026",
                good ? "41/41 file" : QStringLiteral("%1/41 file").arg(12 + row),
                "",
                good ? QStringLiteral("0%1 %2 2026").arg(3 + row).arg(months.at(month % 12)) : "-"};
    }
    if (service.kind == QLatin1String("credit")) {
        status = good ? "Selesai" : "Diproses";
        return {QStringLiteral("SES-%1").arg(7011 - row),
                QStringLiteral("Kredit %1").arg(person.name.section(' ', 0, 1)),
                "Ayu Lestari",
                when};
    }
    status = good ? "Berjalan" : "Diajukan";
    return {QStringLiteral("PJ-%1").arg(3120 + row),
            person.name,
            QStringLiteral("Rp %1.000.000").arg(50 + row * 25),
            QStringLiteral("%1 bulan").arg(12 + row * 6)};
}

// The app's frame: the sidebar with the service's menu and the top bar.
QByteArray frame(const Service &service, const QString &active)
{
    QByteArray svg = rect(0, 0, 960, 600, "#F5F7FA") + rect(0, 0, 200, 600, "#0E2A47") +
                     text(24, 40, "Talvyn Connect", 16, "#FFFFFF", true) +
                     text(24, 64, service.name, 11, "#9CC8E4");
    const QStringList menu{"Beranda", active, "Ajukan Baru", "Panduan"};
    for (int i = 0; i < menu.size(); ++i) {
        if (i == 1)
            svg += rect(12, 92 + i * 40, 176, 32, "#1B658C", 6);
        svg += text(28, 113 + i * 40, menu.at(i), 13, i == 1 ? "#FFFFFF" : "#B8C7D6");
    }
    svg += rect(200, 0, 760, 56, "#FFFFFF") + text(224, 34, service.name, 15, "#0E1E35", true) +
           "<circle cx=\"920\" cy=\"28\" r=\"14\" fill=\"#1B658C\"/>" +
           text(920, 33, "AL", 11, "#FFFFFF", true, "middle");
    return svg;
}

QByteArray listScreen(const Service &service)
{
    QByteArray svg = frame(service, "Daftar Aktivitas");
    svg += text(224, 96, "Daftar Aktivitas", 20, "#0E1E35", true);
    svg += rect(224, 112, 150, 36, "#1B658C", 6) +
           text(299, 135, "+ Ajukan Baru", 13, "#FFFFFF", true, "middle");
    svg += rect(706, 112, 230, 36, "#FFFFFF", 6) +
           text(720, 135, "Cari nama atau nomor", 12, "#91979D");
    svg += rect(224, 164, 712, 44, "#E8F0F4", 6);
    const double widths[] = {120, 150, 190, 150, 102};
    double x = 236;
    for (int c = 0; c < 5; ++c) {
        svg += text(x, 191, service.columns.value(c), 12, "#0E1E35", true);
        x += widths[c] + 2;
    }
    for (int row = 0; row < 7; ++row) {
        bool good = true;
        QString status;
        const QStringList cells = rowOf(service, row, good, status);
        const double y = 208 + row * 52;
        svg += rect(224, y, 712, 52, row % 2 ? "#FAFBFC" : "#FFFFFF");
        x = 236;
        for (int c = 0; c < 4; ++c) {
            svg += text(x, y + 31, cells.value(c).left(c == 2 ? 24 : 20), 12, "#404652");
            x += widths[c] + 2;
        }
        svg += badge(x, y + 31, good, status);
    }
    return svg;
}

QByteArray resultScreen(const Service &service)
{
    QByteArray svg = frame(service, "Hasil");
    svg += rect(0, 0, 960, 600, "#0E1E35")
               .replace("fill=\"#0E1E35\"", "fill=\"#0E1E35\" fill-opacity=\"0.45\"");
    svg += rect(250, 40, 520, 520, "#FFFFFF", 12);
    const DemoPerson &person = DemoPeople::at(2);
    if (service.kind == QLatin1String("ktp") || service.kind == QLatin1String("npwp")) {
        const bool ktp = service.kind == QLatin1String("ktp");
        svg += text(510,
                    84,
                    ktp ? "Hasil Verifikasi KTP" : "Hasil Verifikasi NPWP",
                    18,
                    "#0E1E35",
                    true,
                    "middle");
        svg += text(282, 124, "Diajukan oleh", 13, "#616469") +
               text(738, 124, "Ayu Lestari", 13, "#0E1E35", true, "end");
        svg += text(282, 150, "Waktu pengajuan", 13, "#616469") +
               text(738, 150, "12 Des 2026, 10:42", 13, "#0E1E35", true, "end");
        svg +=
            rect(282, 168, 456, 44, "#EBF9ED", 8) +
            text(300,
                 195,
                 ktp ? "Data nasabah sesuai dengan data kependudukan" : "NPWP aktif dan SPT valid",
                 13,
                 "#2C9138",
                 true);
        const QStringList labels = ktp ? QStringList{"No. KTP", "Nama Lengkap", "Tanggal Lahir"}
                                       : QStringList{"No. NPWP", "Nama Lengkap", "Alamat"};
        const QStringList values =
            ktp ? QStringList{person.nik, person.name, person.born.toString("dd MMM yyyy")}
                : QStringList{person.npwp(), person.name, person.town};
        for (int i = 0; i < 3; ++i) {
            const double y = 250 + i * 58;
            svg += text(282, y, labels.at(i), 12, "#616469") +
                   text(282, y + 22, values.at(i), 14, "#0E1E35", true);
            svg += badge(642, y + 12, true, "Sesuai");
        }
        svg += rect(282, 430, 120, 76, "#CFE6F5", 6) +
               "<circle cx=\"342\" cy=\"458\" r=\"14\" fill=\"#3C4A5C\"/>" +
               rect(318, 476, 48, 26, "#3C4A5C", 12);
        svg += rect(420, 470, 318, 44, "#1B658C", 8) +
               text(579, 498, "Unduh Surat Keterangan", 14, "#FFFFFF", true, "middle");
        return svg;
    }
    // A summary with the month's figures as bars.
    svg += text(510,
                84,
                service.kind == QLatin1String("lbbpr") ? "Total Aset 6 Bulan"
                                                       : "Ringkasan " + service.name,
                17,
                "#0E1E35",
                true,
                "middle");
    const QStringList months{"Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
    for (int i = 0; i < 6; ++i) {
        const double h = 120 + i * 22 + (i % 2) * 14;
        svg += rect(300 + i * 72, 400 - h, 40, h, i == 5 ? "#1B658C" : "#9CC8E4", 4);
        svg += text(320 + i * 72, 420, months.at(i), 12, "#616469", false, "middle");
    }
    svg += "<line x1=\"290\" y1=\"400\" x2=\"730\" y2=\"400\" stroke=\"#C9D1D9\"/>";
    const QStringList figures = service.kind == QLatin1String("lbbpr")
                                    ? QStringList{"Aset Rp 198,7 M", "LDR 84,3%", "BOPO 81,2%"}
                                    : QStringList{"Diajukan 128", "Selesai 117", "Diproses 11"};
    for (int i = 0; i < 3; ++i)
        svg += rect(282 + i * 156, 450, 144, 64, "#F5F7FA", 8) +
               text(354 + i * 156, 488, figures.at(i), 13, "#0E1E35", true, "middle");
    return svg;
}

QByteArray wrap(int w, int h, const QByteArray &body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + QByteArray::number(w) +
           "\" height=\"" + QByteArray::number(h) + "\" viewBox=\"0 0 " + QByteArray::number(w) +
           " " + QByteArray::number(h) + "\">" + body + "</svg>";
}

} // namespace

QByteArray DemoPictures::servicePreview(const QString &file)
{
    static const QRegularExpression pattern(QStringLiteral("^screen-([a-z0-9-]+)-([12])\\.svg$"));
    const QRegularExpressionMatch match = pattern.match(file);
    if (!match.hasMatch())
        return {};
    const Service service = serviceOf(match.captured(1));
    return wrap(960,
                600,
                match.captured(2) == QLatin1String("1") ? listScreen(service)
                                                        : resultScreen(service));
}

QByteArray DemoPictures::benefitIcon(const QString &file)
{
    QByteArray body = "<circle cx=\"32\" cy=\"32\" r=\"32\" fill=\"#E8F0F4\"/>";
    if (file == QLatin1String("icon-speed.svg"))
        body += "<path d=\"M36 10 L18 36 L30 36 L26 54 L46 26 L34 26 Z\" fill=\"#1B658C\"/>";
    else if (file == QLatin1String("icon-secure.svg"))
        body +=
            "<path d=\"M32 10 L50 17 L50 31 C50 43 42 51 32 55 C22 51 14 43 14 31 L14 17 Z\" "
            "fill=\"#1B658C\"/><path d=\"M23 32 L30 39 L42 26\" stroke=\"#FFFFFF\" "
            "stroke-width=\"4\" fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    else if (file == QLatin1String("icon-linked.svg"))
        body +=
            "<g stroke=\"#1B658C\" stroke-width=\"3\"><line x1=\"32\" y1=\"32\" x2=\"16\" "
            "y2=\"20\"/>"
            "<line x1=\"32\" y1=\"32\" x2=\"48\" y2=\"20\"/><line x1=\"32\" y1=\"32\" x2=\"32\" "
            "y2=\"50\"/></g><circle cx=\"32\" cy=\"32\" r=\"8\" fill=\"#1B658C\"/>"
            "<circle cx=\"16\" cy=\"20\" r=\"6\" fill=\"#3BC14A\"/><circle cx=\"48\" cy=\"20\" "
            "r=\"6\" fill=\"#3BC14A\"/><circle cx=\"32\" cy=\"50\" r=\"6\" fill=\"#3BC14A\"/>";
    else
        return {};
    return wrap(64, 64, body);
}

QByteArray DemoPictures::tutorialThumbnail(const QString &subject, const QString &title)
{
    QByteArray body = "<rect width=\"320\" height=\"180\" fill=\"#14466e\"/>";
    // The subject stands right of the middle, where the app's play mark does not cover it.
    body += "<g transform=\"translate(14 0)\">";
    if (subject == QLatin1String("ktp") || subject == QLatin1String("npwp")) {
        // A card with its photo, the way the check reads it.
        body += rect(170, 24, 128, 82, "#CFE6F5", 8) + rect(262, 38, 28, 36, "#C9463D") +
                "<circle cx=\"276\" cy=\"51\" r=\"7\" fill=\"#3C4A5C\"/>" +
                rect(266, 60, 20, 14, "#3C4A5C", 6);
        for (int i = 0; i < 4; ++i)
            body += rect(180, 42 + i * 12, 70 - i * 8, 5, "#6C8CA8", 2);
        body +=
            text(180, 98, subject == QLatin1String("ktp") ? "KTP" : "NPWP", 11, "#0E2A47", true);
    } else if (subject == QLatin1String("users")) {
        for (int i = 0; i < 3; ++i) {
            const double x = 196 + i * 36;
            body += "<circle cx=\"" + num(x) + "\" cy=\"50\" r=\"12\" fill=\"" +
                    (i == 1 ? "#3BC14A" : "#9CC8E4") + "\"/>" +
                    rect(x - 17, 66, 34, 30, i == 1 ? "#3BC14A" : "#9CC8E4", 14);
        }
        body += text(232, 120, "+ Pengguna", 11, "#FFFFFF", true, "middle");
    } else {
        // A report with its bars: the analysis or the month's figures.
        body += rect(180, 22, 116, 96, "#FFFFFF", 8);
        for (int i = 0; i < 5; ++i) {
            const double h = 18 + ((i * 13 + subject.size() * 7) % 44);
            body += rect(192 + i * 20, 104 - h, 12, h, i == 4 ? "#3BC14A" : "#1B658C", 2);
        }
        body += text(238, 36, subject.toUpper(), 9, "#616469", false, "middle");
    }
    body += "</g>";
    // The title band; the app draws its own play mark over the picture.
    body += rect(0, 128, 320, 52, "#0E1E35").replace("/>", " fill-opacity=\"0.7\"/>");
    QStringList words = title.split(QLatin1Char(' '));
    QString first, second;
    for (const QString &word : words) {
        if ((first + word).size() <= 30 && second.isEmpty())
            first += (first.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        else
            second += (second.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    body += text(14, second.isEmpty() ? 160 : 150, first, 15, "#FFFFFF", true);
    if (!second.isEmpty())
        body += text(14, 170, second.left(34), 15, "#FFFFFF", true);
    return wrap(320, 180, body);
}

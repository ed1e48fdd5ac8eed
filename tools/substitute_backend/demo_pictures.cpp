/*
 * Draws the demo's pictures in two ways: as SVG text joined from small element builders, and as a
 * PNG painted into a pixel buffer. A service preview starts from a file name, whose slug becomes a
 * Service; the app frame is drawn first, the list or result screen is laid over it, and wrap()
 * closes the document. Later SVG elements cover earlier ones, so the order in which the strings
 * are appended is the stacking order. Icons and thumbnails use the same builders, while the
 * transfer receipt goes through Raster. No state is kept between calls beyond constant tables, so
 * a picture depends on its arguments and, for the previews, on DemoPeople.
 */
#include "demo_pictures.h"

#include "demo_people.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QtEndian>

#include <array>

namespace {

// Text from outside, such as a thumbnail's title or a slug shown as a service name, may hold "<",
// "&" or quotes, which would break the markup if they were joined in raw.
QByteArray esc(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Rounds to whole units, so 77.6 is written as 78. Fractions such as an opacity cannot go through
// here and are written as literal text where they are needed.
QByteArray num(double value)
{
    return QByteArray::number(value, 'f', 0);
}

// The fill goes into the attribute unescaped, so pass a literal colour. Callers that need an
// opacity patch the returned string, which ties them to the exact way the attributes are written
// here.
QByteArray rect(double x, double y, double w, double h, const char *fill, double r = 0)
{
    return "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" +
           num(h) + "\" rx=\"" + num(r) + "\" fill=\"" + fill + "\"/>";
}

// y is the baseline of the letters, not their top, unlike the y of rect(). With the anchor
// "middle", x is the centre of the text, which is how labels are centred on buttons and badges.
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

// What the screens need to know of a service. The kind selects the row format and the result
// screen, and columns holds five headings because listScreen() draws five; the last one stands
// over the status badge.
struct Service
{
    QString name;
    QStringList columns;
    QString kind; // "ktp", "npwp", "credit", "lbbpr", "portal"
};

// Never fails: a slug that matches none of the known ones falls through to the portal case at the
// end.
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
    // These three share their columns and kind and differ only in the name shown.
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
    // The second argument of value() is the fallback, so an unknown slug is shown as its own title
    // with the portal columns.
    return {
        portals.value(slug, slug), {"Pengajuan", "Debitur", "Plafon", "Tenor", "Status"}, "portal"};
}

// y is the baseline of the label. The pill starts 15 above it, its radius of 11 is half its height
// of 22, and the label is centred at 48, half its width of 96.
QByteArray badge(double x, double y, bool good, const QString &label)
{
    return rect(x, y - 15, 96, 22, good ? "#EBF9ED" : "#F7E9E9", 11) +
           text(x + 48, y, label, 11, good ? "#2C9138" : "#B02222", true, "middle");
}

// A line of text shown as a grey bar: the preview shows the screen's layout, not
// records, so nothing in it can disagree with the bank's own lists.
QByteArray bar(double x, double baseline, double width)
{
    // Takes a baseline like text(), so a bar can replace a text at the same coordinates: it fills
    // the 10 units above that line.
    return rect(x, baseline - 10, width, 10, "#DDE3EA", 5);
}

// Returns the first four cells of a list row and hands the fifth, the status, back through the
// references, as it is drawn as a badge. Everything is computed from the row number, so a preview
// looks the same each time. The formats hold for the rows 0 to 6 that listScreen() asks for; see
// the dates of the lbbpr rows.
QStringList rowOf(const Service &service, int row, bool &good, QString &status)
{
    // Takes every second person from the second on: rows 0, 1 and 2 show persons 1, 3 and 5.
    const DemoPerson &person = DemoPeople::at(row * 2 + 1);
    // Goes back a day and forward an hour with each row, with the minutes spread by 17 modulo 60:
    // row 4 gives day 10 at 13:08, since 68 % 60 is 8. Hours and minutes are padded to two digits.
    const QString when = QStringLiteral("%1 Des 2026, %2:%3")
                             .arg(14 - row)
                             .arg(9 + row, 2, 10, QLatin1Char('0'))
                             .arg((row * 17) % 60, 2, 10, QLatin1Char('0'));
    // Every third row is a bad one, rows 2 and 5 of the seven. The lbbpr case replaces this with a
    // rule of its own.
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
        // Counts back from December, so row 0 is month 12 and row 6 is month 6. The month is
        // 1-based while the list below is 0-based, hence the "- 1" for the period.
        const int month = 12 - row;
        // The two newest periods are still in progress and the older ones done, instead of every
        // third row standing out.
        good = row >= 2;
        status = good ? "Selesai" : "Diproses";
        const QStringList months{
            "Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
        // The update falls in the month after the period: for row 2, month is 10, so the period is
        // at(9), "Okt", and the update at(10), "Nov", giving "05 Nov 2026". The literal leading
        // zero fits while 3 + row is one digit, that is up to row 6. The empty third cell belongs
        // to the "Status" heading.
        return {months.at(month - 1) + " 2026",
                good ? "41/41 file" : QStringLiteral("%1/41 file").arg(12 + row),
                "",
                good ? QStringLiteral("0%1 %2 2026").arg(3 + row).arg(months.at(month % 12)) : "-"};
    }
    if (service.kind == QLatin1String("credit")) {
        status = good ? "Selesai" : "Diproses";
        // The session is named after the first two words of the customer's name; a name of one
        // word is used whole.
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
    // Paints the background first, as everything else of the screen lies on top of it. The canvas
    // is 960 by 600, with the sidebar taking x 0 to 200, so the screens place their content from x
    // 224 on.
    QByteArray svg = rect(0, 0, 960, 600, "#F5F7FA") + rect(0, 0, 200, 600, "#0E2A47") +
                     text(24, 40, "Talvyn Connect", 16, "#FFFFFF", true) +
                     text(24, 64, service.name, 11, "#9CC8E4");
    const QStringList menu{"Beranda", active, "Ajukan Baru", "Panduan"};
    for (int i = 0; i < menu.size(); ++i) {
        // The caller's entry is always the second of the menu, so the index alone decides the
        // highlight. Its box is added before the text, or it would cover the label.
        if (i == 1)
            svg += rect(12, 92 + i * 40, 176, 32, "#1B658C", 6);
        svg += text(28, 113 + i * 40, menu.at(i), 13, i == 1 ? "#FFFFFF" : "#B8C7D6");
    }
    svg += rect(200, 0, 760, 56, "#FFFFFF") + text(224, 34, service.name, 15, "#0E1E35", true) +
           "<circle cx=\"920\" cy=\"28\" r=\"14\" fill=\"#1B658C\"/>" +
           text(920, 33, "AL", 11, "#FFFFFF", true, "middle");
    return svg;
}

// Draws a header and seven rows. The rows start at 208, right under the header, and are 52 high,
// so the last ends at 572, inside the canvas of 600; an eighth would run past it.
QByteArray listScreen(const Service &service)
{
    QByteArray svg = frame(service, "Daftar Aktivitas");
    svg += text(224, 96, "Daftar Aktivitas", 20, "#0E1E35", true);
    svg += rect(224, 112, 150, 36, "#1B658C", 6) +
           text(299, 135, "+ Ajukan Baru", 13, "#FFFFFF", true, "middle");
    svg += rect(706, 112, 230, 36, "#FFFFFF", 6) +
           text(720, 135, "Cari nama atau nomor", 12, "#91979D");
    svg += rect(224, 164, 712, 44, "#E8F0F4", 6);
    // One width for each column, used by both the headings and the rows. With the gap of 2 the
    // columns start at 236, 358, 510, 702 and 854.
    const double widths[] = {120, 150, 190, 150, 102};
    double x = 236;
    for (int c = 0; c < 5; ++c) {
        svg += text(x, 191, service.columns.value(c), 12, "#0E1E35", true);
        x += widths[c] + 2;
    }
    for (int row = 0; row < 7; ++row) {
        bool good = true;
        QString status;
        // Only the outcome and the status label are drawn from the row; the other columns become
        // bars whose lengths do not depend on the cells.
        rowOf(service, row, good, status);
        const double y = 208 + row * 52;
        svg += rect(224, y, 712, 52, row % 2 ? "#FAFBFC" : "#FFFFFF");
        // Back to the first column, as the loops for the headings and for the previous row leave x
        // at the last one.
        x = 236;
        for (int c = 0; c < 4; ++c) {
            // Varies the bars between 45 and 85 percent of the column so that the rows do not look
            // alike: row 1, column 0 gives 7 % 5 = 2, a share of 0.65 and a bar of 78 in a column
            // of 120.
            svg += bar(x, y + 31, widths[c] * (0.45 + ((row * 7 + c * 3) % 5) * 0.1));
            x += widths[c] + 2;
        }
        svg += badge(x, y + 31, good, status);
    }
    return svg;
}

// Shows a dialog over the dimmed app. The identity and tax checks get a result with compared
// fields and return early; the other kinds get a chart with three figures.
QByteArray resultScreen(const Service &service)
{
    QByteArray svg = frame(service, "Hasil");
    // Dims the frame drawn so far, so it has to come after frame() and before the white dialog.
    // The replaced text must match the fill that rect() writes: if the two colours differ, no
    // opacity is added and the frame disappears behind a solid backdrop.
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
        svg += text(282, 124, "Diajukan oleh", 13, "#616469") + bar(618, 124, 120);
        svg += text(282, 150, "Waktu pengajuan", 13, "#616469") + bar(598, 150, 140);
        svg +=
            rect(282, 168, 456, 44, "#EBF9ED", 8) +
            text(300,
                 195,
                 ktp ? "Data nasabah sesuai dengan data kependudukan" : "NPWP aktif dan SPT valid",
                 13,
                 "#2C9138",
                 true);
        // Labels and values are parallel lists of three, read by the same index below. The row for
        // the address takes the person's town.
        const QStringList labels = ktp ? QStringList{"No. KTP", "Nama Lengkap", "Tanggal Lahir"}
                                       : QStringList{"No. NPWP", "Nama Lengkap", "Alamat"};
        const QStringList values =
            ktp ? QStringList{person.nik, person.name, person.born.toString("dd MMM yyyy")}
                : QStringList{person.npwp(), person.name, person.town};
        // The values are not written out; their lengths only set the widths of the bars, so
        // fifteen digits give 150 + 60 = 210. Up to 52 characters a bar ends by x 640, left of the
        // badge at 642.
        for (int i = 0; i < 3; ++i) {
            const double y = 250 + i * 58;
            svg += text(282, y, labels.at(i), 12, "#616469") +
                   bar(282, y + 22, 150 + values.at(i).size() * 4);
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
        // Grows by 22 a month, with 14 more for every second one: 120, 156, 164 and so on up to
        // 244. As y runs downwards in SVG, a column starts at 400 - h to stand on the axis at 400.
        const double h = 120 + i * 22 + (i % 2) * 14;
        svg += rect(300 + i * 72, 400 - h, 40, h, i == 5 ? "#1B658C" : "#9CC8E4", 4);
        svg += text(320 + i * 72, 420, months.at(i), 12, "#616469", false, "middle");
    }
    svg += "<line x1=\"290\" y1=\"400\" x2=\"730\" y2=\"400\" stroke=\"#C9D1D9\"/>";
    const QStringList figures = service.kind == QLatin1String("lbbpr")
                                    ? QStringList{"Aset Rp 198,7 M", "LDR 84,3%", "BOPO 81,2%"}
                                    : QStringList{"Diajukan 128", "Selesai 117", "Diproses 11"};
    // Only the first word of a figure is written, "Aset" of "Aset Rp 198,7 M"; a bar takes the
    // place of the amount. Word and bar share the centre of the tile, 282 + 72 = 354 for the
    // first.
    for (int i = 0; i < 3; ++i)
        svg += rect(282 + i * 156, 450, 144, 64, "#F5F7FA", 8) +
               text(354 + i * 156,
                    476,
                    figures.at(i).section(QLatin1Char(' '), 0, 0),
                    12,
                    "#616469",
                    false,
                    "middle") +
               bar(314 + i * 156, 500, 80);
    return svg;
}

// The viewBox equals the size, so one unit of the drawing is one pixel at natural size and the
// picture still scales when it is shown larger or smaller.
QByteArray wrap(int w, int h, const QByteArray &body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + QByteArray::number(w) +
           "\" height=\"" + QByteArray::number(h) + "\" viewBox=\"0 0 " + QByteArray::number(w) +
           " " + QByteArray::number(h) + "\">" + body + "</svg>";
}

// A picture drawn pixel by pixel and written as a PNG, for the pictures a
// user would have taken as photos or screenshots (the substitute backend has
// no painter of Qt's: it runs without a GUI).
class Raster
{
public:
    // The product is computed as qsizetype, so it cannot overflow int. Both sizes must be
    // positive, as png() writes them as unsigned numbers.
    Raster(int width, int height, quint32 fill)
        : m_width(width)
        , m_height(height)
        , m_pixels(qsizetype(width) * height, fill)
    {}

    // Clips to the picture, so shapes may reach over its edges. The circle, the line and the text
    // all paint through here and rely on this for staying inside the buffer.
    void fillRect(int x, int y, int w, int h, quint32 colour)
    {
        for (int row = std::max(0, y); row < std::min(m_height, y + h); ++row) {
            for (int col = std::max(0, x); col < std::min(m_width, x + w); ++col)
                m_pixels[qsizetype(row) * m_width + col] = colour;
        }
    }

    // Tests each pixel of the surrounding square by its squared distance from the centre, which
    // needs no square root, and includes the pixels at exactly r.
    void fillCircle(int cx, int cy, int r, quint32 colour)
    {
        for (int row = cy - r; row <= cy + r; ++row) {
            for (int col = cx - r; col <= cx + r; ++col) {
                if ((row - cy) * (row - cy) + (col - cx) * (col - cx) <= r * r)
                    fillRect(col, row, 1, 1, colour);
            }
        }
    }

    // A line drawn with a square pen.
    void line(int x0, int y0, int x1, int y1, int pen, quint32 colour)
    {
        // One step for each pixel of the longer direction, so the pen leaves no gaps. From (177,
        // 141) to (194, 120) that is 21 steps, and step 10 lands on (185, 131).
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            // Multiplies before dividing, as the integer division would otherwise drop the
            // fraction at every step. When both ends are the same point steps is 0; the max() then
            // avoids a division by zero and a single dot is drawn.
            const int x = x0 + (x1 - x0) * i / std::max(1, steps);
            const int y = y0 + (y1 - y0) * i / std::max(1, steps);
            fillRect(x - pen / 2, y - pen / 2, pen, pen, colour);
        }
    }

    // Text in capitals of a 5x7 font, scale pixels a dot; the width it took.
    int text(int x, int y, const QString &shown, int scale, quint32 colour)
    {
        // clang-format off
        static const QHash<QChar, std::array<quint8, 7>> glyphs = {
    {'A', {0x0e, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11}},
    {'B', {0x1e, 0x11, 0x11, 0x1e, 0x11, 0x11, 0x1e}},
    {'C', {0x0e, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0e}},
    {'D', {0x1e, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1e}},
    {'E', {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x1f}},
    {'F', {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x10}},
    {'G', {0x0e, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0f}},
    {'H', {0x11, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11}},
    {'I', {0x0e, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0e}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0c}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1f}},
    {'M', {0x11, 0x1b, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0e, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0e}},
    {'P', {0x1e, 0x11, 0x11, 0x1e, 0x10, 0x10, 0x10}},
    {'Q', {0x0e, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0d}},
    {'R', {0x1e, 0x11, 0x11, 0x1e, 0x14, 0x12, 0x11}},
    {'S', {0x0f, 0x10, 0x10, 0x0e, 0x01, 0x01, 0x1e}},
    {'T', {0x1f, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0e}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0a, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0a}},
    {'X', {0x11, 0x11, 0x0a, 0x04, 0x0a, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0a, 0x04, 0x04, 0x04, 0x04}},
    {'Z', {0x1f, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1f}},
    {'0', {0x0e, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0e}},
    {'1', {0x04, 0x0c, 0x04, 0x04, 0x04, 0x04, 0x0e}},
    {'2', {0x0e, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1f}},
    {'3', {0x1f, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0e}},
    {'4', {0x02, 0x06, 0x0a, 0x12, 0x1f, 0x02, 0x02}},
    {'5', {0x1f, 0x10, 0x1e, 0x01, 0x01, 0x11, 0x0e}},
    {'6', {0x06, 0x08, 0x10, 0x1e, 0x11, 0x11, 0x0e}},
    {'7', {0x1f, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0e, 0x11, 0x11, 0x0e, 0x11, 0x11, 0x0e}},
    {'9', {0x0e, 0x11, 0x11, 0x0f, 0x01, 0x02, 0x0c}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0c, 0x0c}},
    {',', {0x00, 0x00, 0x00, 0x00, 0x0c, 0x04, 0x08}},
    {':', {0x00, 0x0c, 0x0c, 0x00, 0x0c, 0x0c, 0x00}},
    {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}},
    {'-', {0x00, 0x00, 0x00, 0x1f, 0x00, 0x00, 0x00}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
    {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
        };
        // clang-format on
        int at = x;
        // The table holds capitals only, so the text is raised first. A character without a glyph,
        // a space among them, paints nothing but still moves the position on.
        for (const QChar c : shown.toUpper()) {
            const auto glyph = glyphs.constFind(c);
            if (glyph != glyphs.constEnd()) {
                for (int row = 0; row < 7; ++row) {
                    for (int col = 0; col < 5; ++col) {
                        // The five low bits of a row are its dots, with 0x10 at the left and 0x01
                        // at the right.
                        if ((*glyph)[row] & (0x10 >> col))
                            fillRect(at + col * scale, y + row * scale, scale, scale, colour);
                    }
                }
            }
            // Five dots of the letter and one empty dot between letters.
            at += 6 * scale;
        }
        return at - x;
    }

    // Must use the same six dots a character as text(), since centred and right-aligned text is
    // placed by this width before it is drawn. "M-BANKING" at scale 3 takes 9 * 18 = 162 pixels
    // and so starts at 99 on a receipt 360 wide. The empty dot after the last letter is counted
    // too.
    static int textWidth(const QString &shown, int scale) { return int(shown.size()) * 6 * scale; }

    // Writes the smallest complete PNG: signature, header, one block of compressed pixels and the
    // end mark, in the order the format asks for.
    QByteArray png() const
    {
        QByteArray raw;
        // Three bytes a pixel and one filter byte a row: 600 * (360 * 3 + 1) = 648600 bytes for a
        // receipt.
        raw.reserve(qsizetype(m_height) * (m_width * 3 + 1));
        for (int row = 0; row < m_height; ++row) {
            raw.append('\0'); // no filter
            for (int col = 0; col < m_width; ++col) {
                const quint32 pixel = m_pixels.at(qsizetype(row) * m_width + col);
                raw.append(char((pixel >> 16) & 0xff));
                raw.append(char((pixel >> 8) & 0xff));
                raw.append(char(pixel & 0xff));
            }
        }
        // The three bytes not set below stay zero and stand for the standard compression, the
        // standard filtering and no interlacing. Numbers in a PNG are big-endian, whatever the
        // machine uses.
        QByteArray header(13, '\0');
        qToBigEndian<quint32>(quint32(m_width), header.data());
        qToBigEndian<quint32>(quint32(m_height), header.data() + 4);
        header[8] = 8; // bits a channel
        header[9] = 2; // truecolour
        QByteArray png("\x89PNG\r\n\x1a\n", 8);
        png += chunk("IHDR", header);
        // qCompress gives a zlib stream behind four bytes of length.
        png += chunk("IDAT", qCompress(raw, 9).mid(4));
        png += chunk("IEND", QByteArray());
        return png;
    }

private:
    // The CRC-32 that PNG requires behind each chunk. Starting from all ones and inverting at the
    // end are part of its definition; readers reject a chunk whose sum differs.
    static quint32 crc(const QByteArray &bytes)
    {
        // Built once, on the first call: the entry n is the remainder of the byte n after eight
        // shifts, which lets the loop below work by bytes rather than bits.
        static const auto table = [] {
            std::array<quint32, 256> t{};
            for (quint32 n = 0; n < 256; ++n) {
                quint32 c = n;
                for (int k = 0; k < 8; ++k)
                    c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
                t[n] = c;
            }
            return t;
        }();
        quint32 c = 0xffffffffu;
        for (const char byte : bytes)
            c = table[(c ^ quint8(byte)) & 0xff] ^ (c >> 8);
        return c ^ 0xffffffffu;
    }

    // The length counts the data alone, while the checksum covers the type and the data. The type
    // must be a text of exactly four letters, as readers take the four bytes after the length for
    // it.
    static QByteArray chunk(const char *type, const QByteArray &data)
    {
        QByteArray length(4, '\0');
        qToBigEndian<quint32>(quint32(data.size()), length.data());
        const QByteArray body = QByteArray(type) + data;
        QByteArray sum(4, '\0');
        qToBigEndian<quint32>(crc(body), sum.data());
        return length + body + sum;
    }

    int m_width;
    int m_height;
    // Row after row from the top, m_width * m_height values of the form 0xRRGGBB; png() ignores
    // the top byte, so there is no transparency.
    QList<quint32> m_pixels;
};

// Sets the dots from the right, so an insertion does not move the places still to come: 1250000
// becomes 1250.000 and then 1.250.000. Stopping at i > 0 keeps 250000 from starting with a dot.
QString rupiahText(qint64 amount)
{
    QString digits = QString::number(amount);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return QStringLiteral("RP ") + digits;
}

} // namespace

// Returns an empty array for a name that does not match. A well-formed name with an unknown slug
// still gets a picture, that of a portal.
QByteArray DemoPictures::servicePreview(const QString &file)
{
    // The slug may hold hyphens itself; the last hyphen and digit are the screen's number, so
    // "screen-verifikasi-ktp-1.svg" gives "verifikasi-ktp" and "1". 1 is the list and 2 the
    // result.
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

// Knows three file names and returns an empty array for the rest, unlike tutorialThumbnail(),
// which has a picture for any subject.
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

// The subject selects the drawing and the title is written in a band below it. The drawings stand
// inside a shifted group that is closed after the last branch, so a new branch must add its shapes
// only and leave no element open.
QByteArray DemoPictures::tutorialThumbnail(const QString &subject, const QString &title)
{
    QByteArray body = "<rect width=\"320\" height=\"180\" fill=\"#14466e\"/>";
    // The subject stands right of the middle, where the app's play mark does not cover it.
    body += "<g transform=\"translate(14 0)\">";
    if (subject == QLatin1String("ktp-photo")) {
        // The card, and beside it a phone taking the selfie.
        body += rect(176, 34, 92, 58, "#CFE6F5", 6) + rect(242, 44, 20, 26, "#2F6DB5") +
                "<circle cx=\"252\" cy=\"53\" r=\"5\" fill=\"#E3B48F\"/>" +
                rect(245, 60, 14, 10, "#F2F2F2", 5);
        for (int i = 0; i < 3; ++i)
            body += rect(184, 48 + i * 11, 48 - i * 8, 4, "#6C8CA8", 2);
        body += text(184, 86, "KTP", 10, "#0E2A47", true);
        body += rect(262, 46, 40, 74, "#0E1E35", 7) + rect(266, 54, 32, 56, "#E9E2D6", 2) +
                "<circle cx=\"282\" cy=\"74\" r=\"8\" fill=\"#D29F78\"/>" +
                rect(271, 84, 22, 16, "#7A2E3A", 8);
    } else if (subject == QLatin1String("ktp-bulk")) {
        // The sheet of many rows that the bulk check takes, over a card.
        body += rect(176, 52, 96, 60, "#CFE6F5", 6) + rect(248, 62, 18, 24, "#2F6DB5") +
                text(184, 104, "KTP", 10, "#0E2A47", true);
        body += rect(206, 14, 96, 62, "#FFFFFF", 4) + rect(206, 14, 96, 13, "#2C9138", 4);
        for (int i = 0; i < 4; ++i)
            body += rect(212, 36 + i * 10, 84, 1, "#9AA5B1");
        body += rect(236, 27, 1, 48, "#9AA5B1") + rect(268, 27, 1, 48, "#9AA5B1");
    } else if (subject == QLatin1String("npwp")) {
        // The tax card, and a magnifier over its number.
        body += rect(170, 28, 124, 78, "#F4F1E8", 8) + rect(170, 28, 124, 16, "#7A5A2E", 8) +
                text(180, 40, "NPWP", 10, "#FFFFFF", true);
        for (int i = 0; i < 3; ++i)
            body += rect(180, 56 + i * 13, 90 - i * 16, 5, "#8C7A5A", 2);
        body += "<circle cx=\"270\" cy=\"98\" r=\"16\" fill=\"none\" stroke=\"#FFFFFF\" "
                "stroke-width=\"5\"/><line x1=\"282\" y1=\"110\" x2=\"296\" y2=\"124\" "
                "stroke=\"#FFFFFF\" stroke-width=\"6\" stroke-linecap=\"round\"/>";
    } else if (subject == QLatin1String("slik-upload")) {
        // An iDeb file going up.
        body += rect(186, 20, 80, 100, "#FFFFFF", 6) + text(198, 40, "iDeb", 12, "#1B658C", true);
        for (int i = 0; i < 5; ++i)
            body += rect(198, 52 + i * 11, 56 - (i % 2) * 16, 5, "#9AA5B1", 2);
        body += "<circle cx=\"274\" cy=\"98\" r=\"20\" fill=\"#3BC14A\"/>"
                "<path d=\"M274 86 L264 98 L270 98 L270 110 L278 110 L278 98 L284 98 Z\" "
                "fill=\"#FFFFFF\"/>";
    } else if (subject == QLatin1String("slik-result")) {
        // The debtor's facilities with their collectibility.
        body += rect(170, 20, 130, 100, "#FFFFFF", 8) +
                text(180, 38, "Kolektibilitas", 10, "#616469", true);
        // Colours and labels go together by index: the row rated 2 is the amber one.
        const char *fills[] = {"#2C9138", "#2C9138", "#E0A100", "#2C9138"};
        const char *labels[] = {"1", "1", "2", "1"};
        for (int i = 0; i < 4; ++i) {
            body += rect(180, 50 + i * 16, 70, 6, "#C9D1D9", 3) +
                    rect(262, 44 + i * 16, 28, 13, fills[i], 6) +
                    text(276, 54 + i * 16, labels[i], 9, "#FFFFFF", true, "middle");
        }
    } else if (subject == QLatin1String("pefindo")) {
        // A score gauge with its needle.
        body += "<path d=\"M180 104 A56 56 0 0 1 292 104\" fill=\"none\" stroke=\"#B02222\" "
                "stroke-width=\"14\" stroke-dasharray=\"58 200\"/>"
                "<path d=\"M180 104 A56 56 0 0 1 292 104\" fill=\"none\" stroke=\"#E0A100\" "
                "stroke-width=\"14\" stroke-dasharray=\"0 58 58 200\"/>"
                "<path d=\"M180 104 A56 56 0 0 1 292 104\" fill=\"none\" stroke=\"#2C9138\" "
                "stroke-width=\"14\" stroke-dasharray=\"0 116 60 200\"/>"
                "<line x1=\"236\" y1=\"104\" x2=\"272\" y2=\"74\" stroke=\"#FFFFFF\" "
                "stroke-width=\"4\" stroke-linecap=\"round\"/>"
                "<circle cx=\"236\" cy=\"104\" r=\"6\" fill=\"#FFFFFF\"/>" +
                text(236, 124, "712", 14, "#FFFFFF", true, "middle");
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
            // The length of the subject shifts the pattern, so different reports get different
            // charts, with columns from 18 to 61 high. A subject of four letters starts with 28 %
            // 44, a height of 46, and goes on with 59 and 28.
            const double h = 18 + ((i * 13 + subject.size() * 7) % 44);
            body += rect(192 + i * 20, 104 - h, 12, h, i == 4 ? "#3BC14A" : "#1B658C", 2);
        }
        body += text(238, 36, subject.toUpper(), 9, "#616469", false, "middle");
    }
    body += "</g>";
    // The title band; the app draws its own play mark over the picture.
    body += rect(0, 128, 320, 52, "#0E1E35").replace("/>", " fill-opacity=\"0.7\"/>");
    // Breaks the title between words into two lines, as SVG text does not wrap by itself.
    QStringList words = title.split(QLatin1Char(' '));
    QString first, second;
    for (const QString &word : words) {
        // The joining space is not counted, so the first line can reach 31 characters. Once a word
        // has gone to the second line the later ones must follow it, even short ones that would
        // still fit above, or the words would change their order.
        if ((first + word).size() <= 30 && second.isEmpty())
            first += (first.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        else
            second += (second.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // A single line sits at 160, near the middle of the band; with two they move to 150 and 170.
    // The second is cut at 34 characters.
    body += text(14, second.isEmpty() ? 160 : 150, first, 15, "#FFFFFF", true);
    if (!second.isEmpty())
        body += text(14, 170, second.left(34), 15, "#FFFFFF", true);
    return wrap(320, 180, body);
}

namespace {

// The bank's own account that its transfers leave from: one account whatever it pays.
QString sourceAccountOf(const QString &payer)
{
    // Hashing the payer gives the same account on each receipt of that payer without storing it
    // anywhere.
    const QByteArray digest = QCryptographicHash::hash(payer.toUtf8(), QCryptographicHash::Sha256);
    QString digits;
    // Each byte of the digest gives one digit, 156 giving 6, so seven of its 32 bytes are used.
    // The cast to quint8 matters where char is signed: a negative remainder would not be a digit.
    for (qsizetype i = 0; digits.size() < 7; ++i)
        digits += QChar(u'0' + quint8(digest.at(i)) % 10);
    return QStringLiteral("1-018-") + digits.left(3) + QLatin1Char('-') + digits.mid(3);
}

} // namespace

// Paints a receipt from top to bottom and returns it with its MIME type. The same arguments give
// the same picture, as nothing is taken from the clock or at random.
QPair<QByteArray, QByteArray> DemoPictures::transferReceipt(const QString &invoiceNumber,
                                                            qint64 amount,
                                                            const QDateTime &paidAt,
                                                            const QString &payer)
{
    const int width = 360;
    const int height = 600;
    const quint32 ink = 0x2b3340;
    const quint32 muted = 0x7a828e;
    Raster receipt(width, height, 0xe4e8ec);
    // The paper, its torn bottom edge, and the bank's band.
    receipt.fillRect(20, 20, width - 40, height - 60, 0xffffff);
    // Each tooth is a triangle pointing down, with rows of 12, 10, 8, 6, 4 and 2 pixels in the
    // colour of the paper. They start at height - 40, exactly where the paper ends: 20 + 540 =
    // 560.
    for (int x = 20; x < width - 20; x += 12) {
        for (int d = 0; d < 6; ++d) {
            receipt.fillRect(x + d, height - 40 + d, 12 - 2 * d, 1, 0xffffff);
        }
    }
    receipt.fillRect(20, 20, width - 40, 64, 0x1b5a8c);
    const QString bank = QStringLiteral("M-BANKING");
    receipt.text((width - Raster::textWidth(bank, 3)) / 2, 32, bank, 3, 0xffffff);
    const QString kind = QStringLiteral("BUKTI TRANSFER");
    receipt.text((width - Raster::textWidth(kind, 2)) / 2, 62, kind, 2, 0xcfe3f2);
    // The success mark.
    receipt.fillCircle(width / 2, 130, 28, 0x2c9a45);
    // Two strokes that meet at the same point form the tick; they come after the circle, which
    // would otherwise cover them.
    receipt.line(width / 2 - 13, 131, width / 2 - 3, 141, 6, 0xffffff);
    receipt.line(width / 2 - 3, 141, width / 2 + 14, 120, 6, 0xffffff);
    const QString done = QStringLiteral("TRANSAKSI BERHASIL");
    receipt.text((width - Raster::textWidth(done, 2)) / 2, 172, done, 2, 0x2c9a45);
    // WIB is seven hours ahead of UTC, so the time shown is right for a paidAt given in UTC. The
    // date moves along with it: 18:30 becomes 01:30 of the next day.
    const QDateTime jakarta = paidAt.addSecs(7 * 3600);
    const QString when =
        jakarta.toString(QStringLiteral("dd/MM/yyyy HH:mm")) + QStringLiteral(" WIB");
    receipt.text((width - Raster::textWidth(when, 2)) / 2, 198, when, 2, muted);
    const auto dashes = [&](int y) {
        for (int x = 36; x < width - 36; x += 10)
            receipt.fillRect(x, y, 6, 2, 0xc3c9d0);
    };
    dashes(226);
    // Ten digits of the time shown and the last four characters of the invoice number, so the
    // reference agrees with the date printed above it.
    const QString reference =
        jakarta.toString(QStringLiteral("yyMMddHHmm")) + invoiceNumber.right(4);
    const QList<QPair<QString, QString>> lines = {
        {QStringLiteral("NO. REF"), reference},
        {QStringLiteral("DARI"), payer.left(22)},
        {QStringLiteral("REK. ASAL"), sourceAccountOf(payer)},
        {QStringLiteral("KE"), QStringLiteral("VA 8808 6001 2300")},
        {QStringLiteral("BERITA"), invoiceNumber},
        {QStringLiteral("BIAYA"), QStringLiteral("RP 0")},
    };
    int y = 246;
    // Labels start at the left margin of 36 and values end at the right one. The six rows take y
    // from 246 to 426, and the amount below is placed from there: a seventh row would bring the
    // total to 500, down onto the closing line fixed at 520.
    for (const auto &[label, value] : lines) {
        receipt.text(36, y, label, 2, muted);
        receipt.text(width - 36 - Raster::textWidth(value, 2), y, value, 2, ink);
        y += 30;
    }
    dashes(y + 2);
    receipt.text(36, y + 20, QStringLiteral("JUMLAH"), 2, muted);
    const QString total = rupiahText(amount);
    receipt.text(width - 36 - Raster::textWidth(total, 3), y + 44, total, 3, ink);
    const QString keep = QStringLiteral("SIMPAN BUKTI INI");
    receipt.text((width - Raster::textWidth(keep, 2)) / 2, height - 80, keep, 2, muted);
    return {receipt.png(), QByteArrayLiteral("image/png")};
}

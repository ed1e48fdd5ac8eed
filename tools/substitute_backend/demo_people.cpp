#include "demo_people.h"

namespace {

struct Row
{
    const char *name;
    const char *region; // the NIK's province, regency and district code
    int year, month, day;
    const char *birthPlace;
    const char *address;
    const char *town;
    bool woman;
    int serial;
};

// clang-format off
const Row kRows[] = {
    {"SRI WAHYUNINGSIH",   "337403", 1979,  4, 12, "SEMARANG",   "Jl. Kedungmundu Raya No. 45, RT 03/RW 05", "Kota Semarang",    true,  2},
    {"AGUS SETIAWAN",      "332201", 1985, 11,  3, "UNGARAN",    "Perum Gedang Asri Blok C-7, RT 02/RW 09",  "Kab. Semarang",    false, 1},
    {"DEWI KARTIKA SARI",  "332108", 1991,  2, 27, "DEMAK",      "Ds. Kalikondang RT 04/RW 02",              "Kab. Demak",       true,  5},
    {"BAMBANG SUTRISNO",   "331905", 1968,  8, 17, "KUDUS",      "Jl. Sunan Muria Gg. 3 No. 11",             "Kab. Kudus",       false, 3},
    {"NUR AINI FITRIANA",  "332406", 1996,  6,  9, "KENDAL",     "Ds. Pegulon RT 01/RW 04, Kec. Kendal",     "Kab. Kendal",      true,  1},
    {"HERU PRASETYO",      "337101", 1982,  1, 21, "MAGELANG",   "Jl. Tidar No. 88, RT 05/RW 01",            "Kota Magelang",    false, 4},
    {"SITI MARYAM",        "331806", 1974, 10, 30, "PATI",       "Ds. Sidoharjo RT 07/RW 03, Kec. Pati",     "Kab. Pati",        true,  6},
    {"YUDHA PRATAMA",      "337202", 1999,  3,  5, "SURAKARTA",  "Jl. Kapten Mulyadi No. 21, Pasar Kliwon",  "Kota Surakarta",   false, 2},
    {"RATNA WULANDARI",    "332507", 1988, 12, 14, "BATANG",     "Perum Kalisalak Indah Blok A-12",          "Kab. Batang",      true,  3},
    {"SUGENG RIYADI",      "332304", 1971,  5, 23, "TEMANGGUNG", "Ds. Kledung RT 02/RW 06",                  "Kab. Temanggung",  false, 7},
    {"LESTARI HANDAYANI",  "337504", 1993,  9,  1, "PEKALONGAN", "Jl. Hayam Wuruk No. 7, Podosugih",         "Kota Pekalongan",  true,  2},
    {"M. RIZKY FIRMANSYAH","337305", 2000,  7, 19, "SALATIGA",   "Jl. Diponegoro No. 52, Sidorejo",          "Kota Salatiga",    false, 1},
};
// clang-format on

QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

QString DemoPerson::dob() const
{
    return born.toString(QStringLiteral("dd-MM-yyyy"));
}

QString DemoPerson::npwp() const
{
    // Fifteen digits: a serial from the NIK, a check digit, the tax office and branch.
    return nik.mid(6, 8) + nik.right(1) + QStringLiteral("517000");
}

QString DemoPerson::fullAddress() const
{
    return address + QStringLiteral(", ") + town;
}

const QList<DemoPerson> &DemoPeople::all()
{
    static const QList<DemoPerson> people = [] {
        QList<DemoPerson> list;
        for (const Row &row : kRows) {
            DemoPerson person;
            person.name = QString::fromLatin1(row.name);
            person.born = QDate(row.year, row.month, row.day);
            person.birthPlace = QString::fromLatin1(row.birthPlace);
            person.address = QString::fromLatin1(row.address);
            person.town = QString::fromLatin1(row.town);
            person.woman = row.woman;
            const int day = row.day + (row.woman ? 40 : 0);
            person.nik = QStringLiteral("%1%2%3%4%5")
                             .arg(QLatin1String(row.region))
                             .arg(day, 2, 10, QLatin1Char('0'))
                             .arg(row.month, 2, 10, QLatin1Char('0'))
                             .arg(row.year % 100, 2, 10, QLatin1Char('0'))
                             .arg(row.serial, 4, 10, QLatin1Char('0'));
            list.append(person);
        }
        return list;
    }();
    return people;
}

const DemoPerson &DemoPeople::at(qsizetype n)
{
    const QList<DemoPerson> &people = all();
    return people.at(((n % people.size()) + people.size()) % people.size());
}

QByteArray DemoPeople::ktpCard(const DemoPerson &person)
{
    const QByteArray born = escaped(person.birthPlace + QStringLiteral(", ") +
                                    person.born.toString(QStringLiteral("dd-MM-yyyy")));
    const QByteArray line = "font-family=\"sans-serif\" font-size=\"11\" fill=\"#1d2b3a\"";
    const auto field = [&](int y, const char *label, const QByteArray &value) {
        return "<text x=\"18\" y=\"" + QByteArray::number(y) + "\" " + line + ">" + label +
               "</text><text x=\"112\" y=\"" + QByteArray::number(y) + "\" " + line +
               ">: " + value + "</text>";
    };
    QByteArray svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"428\" height=\"270\" "
        "viewBox=\"0 0 428 270\">"
        "<rect width=\"428\" height=\"270\" rx=\"14\" fill=\"#bcdcf0\"/>"
        "<text x=\"214\" y=\"26\" text-anchor=\"middle\" font-family=\"sans-serif\" "
        "font-size=\"13\" font-weight=\"bold\" fill=\"#1d2b3a\">PROVINSI JAWA TENGAH</text>"
        "<text x=\"214\" y=\"43\" text-anchor=\"middle\" font-family=\"sans-serif\" "
        "font-size=\"12\" font-weight=\"bold\" fill=\"#1d2b3a\">" +
        escaped(person.town.toUpper()) +
        "</text>"
        "<text x=\"18\" y=\"70\" font-family=\"sans-serif\" font-size=\"14\" font-weight=\"bold\" "
        "fill=\"#1d2b3a\">NIK : " +
        escaped(person.nik) + "</text>";
    svg += field(94, "Nama", escaped(person.name));
    svg += field(112, "Tempat/Tgl Lahir", born);
    svg += field(130, "Jenis Kelamin", person.woman ? "PEREMPUAN" : "LAKI-LAKI");
    svg += field(148, "Alamat", escaped(person.address.left(30).toUpper()));
    svg += field(166, "Kota", escaped(person.town.toUpper()));
    svg += field(184, "Agama", "ISLAM");
    svg += field(202, "Pekerjaan", person.woman ? "WIRASWASTA" : "PEDAGANG");
    svg += field(220, "Berlaku Hingga", "SEUMUR HIDUP");
    // The photo area: a red backdrop with a neutral silhouette.
    const QByteArray shade = person.woman ? "#5b4a6b" : "#3c4a5c";
    svg += "<rect x=\"316\" y=\"62\" width=\"94\" height=\"118\" fill=\"#c9463d\"/>"
           "<circle cx=\"363\" cy=\"104\" r=\"24\" fill=\"" +
           shade +
           "\"/>"
           "<path d=\"M322 180 C326 146 344 134 363 134 C382 134 400 146 404 180 Z\" fill=\"" +
           shade + "\"/>";
    svg += "<text x=\"363\" y=\"204\" text-anchor=\"middle\" font-family=\"sans-serif\" "
           "font-size=\"10\" fill=\"#1d2b3a\">" +
           escaped(person.town.section(QLatin1Char(' '), -1).toUpper()) +
           "</text><text x=\"363\" y=\"218\" text-anchor=\"middle\" font-family=\"sans-serif\" "
           "font-size=\"10\" fill=\"#1d2b3a\">" +
           person.born.addYears(17).toString(QStringLiteral("dd-MM-yyyy")).toLatin1() +
           "</text><path d=\"M336 244 q10 -14 20 0 t20 0\" stroke=\"#1d2b3a\" fill=\"none\"/>"
           "</svg>";
    return svg;
}

QByteArray DemoPeople::selfie(const DemoPerson &person)
{
    const QByteArray shade = person.woman ? "#5b4a6b" : "#3c4a5c";
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" height=\"320\" "
           "viewBox=\"0 0 240 320\"><rect width=\"240\" height=\"320\" fill=\"#e9e2d6\"/>"
           "<rect y=\"230\" width=\"240\" height=\"90\" fill=\"#d8cfc0\"/>"
           "<circle cx=\"120\" cy=\"120\" r=\"54\" fill=\"" +
           shade +
           "\"/><path d=\"M30 320 C36 236 80 196 120 196 C160 196 204 236 210 320 Z\" fill=\"" +
           shade +
           "\"/><rect x=\"150\" y=\"214\" width=\"78\" height=\"50\" rx=\"4\" fill=\"#9cc8e4\" "
           "transform=\"rotate(-12 189 239)\"/></svg>";
}

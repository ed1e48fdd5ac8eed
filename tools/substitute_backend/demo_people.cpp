/*
 * Builds a fixed population of demo customers and answers questions about them. A table of literal
 * rows goes through personOf, which composes each NIK; morePeople then draws further customers
 * with a fixed seed until the list holds kPeopleCount. DemoPeople::all builds that list once, and
 * the lookups by index, NIK, tax number, place and service order read it. Where no listed person
 * fits, taxpayerOf and residentOf make an answer from a hash or seed of the question, so a
 * repeated question gets the same reply. ktpCard and selfie draw a person as SVG through the
 * shared portrait.
 */
#include "demo_people.h"

#include "region_register.h"
#include "sample_data.h"
#include "seeded.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <mutex>
#include <random>
#include <tuple>

namespace {

// The literal form of a person. It holds no NIK, since personOf composes one from region, birth
// date, sex and serial. The pointers are borrowed: in kRows they point at literals, but morePeople
// aims some of them at byte arrays of its loop body, so such a row must not outlive the pass that
// made it.
struct Row
{
    // Upper case, as morePeople compares names exactly when it looks for duplicates.
    const char *name;
    // Six digits. Its first four must agree with the town, because taxpayerOf and residentOf match
    // people and places by these prefixes.
    const char *region; // the NIK's province, regency and district code
    // The year has four digits; the NIK takes its last two, while age and marriage are worked out
    // from the whole.
    int year, month, day;
    const char *birthPlace;
    const char *address;
    // Neighbourhood numbers as "003/005"; fullAddress splits them at the slash.
    const char *rtRw;
    const char *village;
    const char *district;
    // Spelled exactly as the keys of taxOfficeOf and streetsOf. The prefixes "Kab. " and "Kota "
    // also carry meaning: jobFitting, placeOf and ktpCard test for them.
    const char *town;
    const char *job;
    // Besides the card's text and the portrait, this changes the NIK, whose day part is raised by
    // 40 for a woman.
    bool woman;
    // Becomes the NIK's last four digits, padded with zeros. It tells apart two people of one
    // district, birth date and sex.
    int serial;
};

// clang-format off
const Row kRows[] = {
    {"SRI WAHYUNINGSIH",         "337403",   1979,   4,  12, "SEMARANG",    "JL. DR. CIPTO NO. 45",            "003/005",  "KARANGTEMPEL",     "SEMARANG TIMUR",      "Kota Semarang",    "WIRASWASTA",            true,   2},
    {"AGUS SETIAWAN",            "332201",   1985,  11,   3, "UNGARAN",     "DK. KRAJAN",                      "002/009",  "KOPENG",           "GETASAN",             "Kab. Semarang",    "KARYAWAN SWASTA",       false,  1},
    {"DEWI KARTIKA SARI",        "332108",   1991,   2,  27, "DEMAK",       "DK. KRAJAN",                      "004/002",  "GAJAH",            "GAJAH",               "Kab. Demak",       "PEDAGANG",              true,   5},
    {"BAMBANG SUTRISNO",         "331905",   1968,   8,  17, "KUDUS",       "JL. LINGKAR TIMUR GG. 3 NO. 11",  "001/004",  "JEPANG",           "MEJOBO",              "Kab. Kudus",       "PEDAGANG",              false,  3},
    {"NUR AINI FITRIANA",        "332406",   1996,   6,   9, "KENDAL",      "DK. KRAJAN",                      "001/004",  "LIMBANGAN",        "LIMBANGAN",           "Kab. Kendal",      "GURU",                  true,   1},
    {"HERU PRASETYO",            "337101",   1982,   1,  21, "MAGELANG",    "JL. TIDAR NO. 88",                "005/001",  "MAGERSARI",        "MAGELANG SELATAN",    "Kota Magelang",    "WIRASWASTA",            false,  4},
    {"SITI MARYAM",              "331806",   1974,  10,  30, "PATI",        "DK. SUMBERAN LOR",                "007/003",  "SUMBERAN",         "JAKEN",               "Kab. Pati",        "PETANI/PEKEBUN",        true,   6},
    {"YUDHA PRATAMA",            "337202",   1999,   3,   5, "SURAKARTA",   "JL. VETERAN NO. 21",              "002/006",  "SERENGAN",         "SERENGAN",            "Kota Surakarta",   "KARYAWAN SWASTA",       false,  2},
    {"RATNA WULANDARI",          "332507",   1988,  12,  14, "BATANG",      "PERUM GRINGSING INDAH A-12",      "004/008",  "GRINGSING",        "GRINGSING",           "Kab. Batang",      "WIRASWASTA",            true,   3},
    {"SUGENG RIYADI",            "332304",   1971,   5,  23, "TEMANGGUNG",  "DK. KRAJAN",                      "002/006",  "PRINGSURAT",       "PRINGSURAT",          "Kab. Temanggung",  "PETANI/PEKEBUN",        false,  7},
    {"LESTARI HANDAYANI",        "337504",   1993,   9,   1, "PEKALONGAN",  "JL. KH. MAS MANSYUR NO. 7",       "003/002",  "BUARAN KRADENAN",  "PEKALONGAN SELATAN",  "Kota Pekalongan",  "PEDAGANG",              true,   2},
    {"M. RIZKY FIRMANSYAH",      "337303",   2000,   7,  19, "SALATIGA",    "JL. VETERAN NO. 52",              "006/003",  "LEDOK",            "ARGOMULYO",           "Kota Salatiga",    "MAHASISWA",             false,  1},
    {"ENDANG SUSILOWATI",        "337407",   1976,   3,  28, "SEMARANG",    "JL. LAMPER TENGAH RAYA NO. 214",  "008/002",  "LAMPER TENGAH",    "SEMARANG SELATAN",    "Kota Semarang",    "PEDAGANG",              true,   4},
    {"DIDIK HARYANTO",           "332205",   1980,   9,  11, "AMBARAWA",    "DK. KRAJAN",                      "001/003",  "PABELAN",          "PABELAN",             "Kab. Semarang",    "WIRASWASTA",            false,  2},
    {"TRI WIDAYATI",             "332112",   1987,   7,   4, "DEMAK",       "DK. KRAJAN",                      "005/001",  "GEBANG",           "BONANG",              "Kab. Demak",       "KARYAWAN SWASTA",       true,   3},
    {"SLAMET RAHARJO",           "331902",   1965,  12,  30, "KUDUS",       "JL. KH. WAHID HASYIM NO. 3",      "003/001",  "PANJUNAN",         "KOTA KUDUS",          "Kab. Kudus",       "PENSIUNAN",             false,  1},
    {"IKA NOVITASARI",           "332411",   1994,   5,  16, "KALIWUNGU",   "DK. KRAJAN",                      "002/004",  "GEMUHBLANTEN",     "GEMUH",               "Kab. Kendal",      "PERAWAT",               true,   2},
    {"WAHYU NUGROHO",            "337102",   1990,   4,   2, "MAGELANG",    "JL. IKHLAS NO. 31",               "004/007",  "KEDUNGSARI",       "MAGELANG UTARA",      "Kota Magelang",    "PEGAWAI NEGERI SIPIL",  false,  3},
    {"SUMIYATI",                 "331810",   1970,   1,   9, "PATI",        "JL. KOLONEL SUGIONO NO. 12",      "006/002",  "PATI KIDUL",       "PATI",                "Kab. Pati",        "PEDAGANG",              true,   5},
    {"ARIF BUDIMAN",             "337203",   1984,  10,  25, "SURAKARTA",   "JL. KAPTEN MULYADI NO. 402",      "001/009",  "KEDUNGLUMBU",      "PASAR KLIWON",        "Kota Surakarta",   "WIRASWASTA",            false,  6},
    {"NINGSIH PURWANTI",         "332503",   1983,   2,   7, "BATANG",      "DK. KRAJAN",                      "002/003",  "BLADO",            "BLADO",               "Kab. Batang",      "PETANI/PEKEBUN",        true,   1},
    {"SUPARNO",                  "332309",   1962,   6,  14, "TEMANGGUNG",  "JL. KH. WAHID HASYIM NO. 5",      "003/004",  "NGADIREJO",        "NGADIREJO",           "Kab. Temanggung",  "PEDAGANG",              false,  4},
    {"FITRIA RAHMAWATI",         "337501",   1997,  11,  22, "PEKALONGAN",  "JL. DR. SUTOMO NO. 17",           "004/005",  "BENDAN KERGON",    "PEKALONGAN BARAT",    "Kota Pekalongan",  "KARYAWAN SWASTA",       true,   3},
    {"DANANG KURNIAWAN",         "337302",   1989,   8,   8, "SALATIGA",    "JL. LINGKAR SELATAN NO. 40",      "005/002",  "TINGKIR LOR",      "TINGKIR",             "Kota Salatiga",    "WIRASWASTA",            false,  2},
    {"RINI ASTUTI",              "337405",   1981,   5,   5, "SEMARANG",    "JL. WOLTER MONGINSIDI NO. 9",     "002/011",  "BANGETAYU WETAN",  "GENUK",               "Kota Semarang",    "GURU",                  true,   7},
    {"JOKO PURNOMO",             "332213",   1975,   3,  19, "BERGAS",      "DK. NGEMPON",                     "004/002",  "NGEMPON",          "BERGAS",              "Kab. Semarang",    "KARYAWAN SWASTA",       false,  3},
    {"YULIANA SAFITRI",          "332104",   1998,   9,  27, "DEMAK",       "DS. SAYUNG",                      "001/006",  "SAYUNG",           "SAYUNG",              "Kab. Demak",       "WIRASWASTA",            true,   2},
    {"HADI SUSANTO",             "331907",   1973,  11,   1, "KUDUS",       "JL. RAYA KUDUS-COLO NO. 12",      "006/001",  "BACIN",            "BAE",                 "Kab. Kudus",       "PEDAGANG",              false,  5},
    {"PUJI LESTARI",             "332409",   1986,  12,  12, "WELERI",      "JL. RAYA BRANGSONG NO. 77",       "003/003",  "BRANGSONG",        "BRANGSONG",           "Kab. Kendal",      "PEDAGANG",              true,   4},
    {"BAYU ADI NUGROHO",         "337103",   1995,   2,  18, "MAGELANG",    "JL. PAHLAWAN NO. 23",             "002/004",  "CACABAN",          "MAGELANG TENGAH",     "Kota Magelang",    "KARYAWAN SWASTA",       false,  1},
    {"KASMINI",                  "331803",   1966,   8,  29, "PATI",        "DK. KRAJAN",                      "005/004",  "TAMBAKROMO",       "TAMBAKROMO",          "Kab. Pati",        "PETANI/PEKEBUN",        true,   3},
    {"ANDRI SETYAWAN",           "337204",   1992,   6,  30, "SURAKARTA",   "JL. IR. SUTAMI NO. 8",            "007/012",  "JEBRES",           "JEBRES",              "Kota Surakarta",   "WIRASWASTA",            false,  2},
    {"WIWIK SRI REJEKI",         "332508",   1978,   4,  20, "BATANG",      "DK. LIMPUNG KRAJAN",              "001/002",  "LIMPUNG",          "LIMPUNG",             "Kab. Batang",      "PEDAGANG",              true,   6},
    {"TEGUH SANTOSO",            "332312",   1969,  10,   6, "TEMANGGUNG",  "DK. KRAJAN",                      "004/001",  "CANDIROTO",        "CANDIROTO",           "Kab. Temanggung",  "WIRASWASTA",            false,  2},
    {"DIAN PERMATASARI",         "337503",   1990,   1,  31, "PEKALONGAN",  "JL. PATIUNUS NO. 14",             "003/007",  "KRAPYAK",          "PEKALONGAN UTARA",    "Kota Pekalongan",  "KARYAWAN SWASTA",       true,   1},
    {"EKO WALUYO",               "337301",   1977,   7,  13, "SALATIGA",    "JL. DIPONEGORO NO. 61",           "002/005",  "SIDOREJO LOR",     "SIDOREJO",            "Kota Salatiga",    "PEGAWAI NEGERI SIPIL",  false,  4},
    {"ANISA RAHMA PUTRI",        "337408",   2001,   3,   3, "SEMARANG",    "JL. SULTAN AGUNG NO. 2",          "005/003",  "JATINGALEH",       "CANDISARI",           "Kota Semarang",    "MAHASISWA",             true,   1},
    {"SUHARTO",                  "332208",   1960,   5,  10, "TUNTANG",     "DK. KRAJAN",                      "003/002",  "JAMBU",            "JAMBU",               "Kab. Semarang",    "PETANI/PEKEBUN",        false,  2},
    {"MARYATUN",                 "332105",   1972,   9,  24, "DEMAK",       "DK. KRAJAN",                      "002/001",  "BATU",             "KARANGTENGAH",        "Kab. Demak",       "PEDAGANG",              true,   3},
    {"RUDY HARTANTO",            "331908",   1988,   3,  15, "KUDUS",       "JL. RAYA GEBOG NO. 131",          "004/003",  "GRIBIG",           "GEBOG",               "Kab. Kudus",       "KARYAWAN SWASTA",       false,  1},
    // Customers whose cards were issued in the country's main cities.
    {"RIZAL FAUZI",              "317101",   1986,   6,  14, "JAKARTA",     "JL. TANAH ABANG II NO. 9",        "005/003",  "PETOJO SELATAN",   "GAMBIR",              "Jakarta Pusat",    "KARYAWAN SWASTA",       false,  2},
    {"DWI RETNO ANGGRAENI",      "357806",   1990,   3,  22, "SURABAYA",    "JL. BANYU URIP NO. 31",           "004/006",  "BANYU URIP",       "SAWAHAN",             "Kota Surabaya",    "WIRASWASTA",            true,   3},
    {"ASEP SOPANDI",             "327306",   1978,   9,   5, "BANDUNG",     "JL. PAJAJARAN NO. 120",           "002/007",  "PAJAJARAN",        "CICENDO",             "Kota Bandung",     "PEDAGANG",              false,  4},
    {"RAHMAT HIDAYAT NASUTION",  "127102",   1983,   1,  17, "MEDAN",       "JL. SEI BATANG HARI NO. 44",      "003/001",  "BABURA SUNGGAL",   "MEDAN SUNGGAL",       "Kota Medan",       "WIRASWASTA",            false,  2},
    {"ANDI NURHAYATI",           "737110",   1988,  11,   2, "MAKASSAR",    "JL. DAENG TATA NO. 18",           "001/004",  "PARANG TAMBUNG",   "TAMALATE",            "Kota Makassar",    "GURU",                  true,   1},
    {"YOGI PRABOWO",             "347107",   1994,   4,  30, "YOGYAKARTA",  "JL. HOS COKROAMINOTO NO. 58",     "012/003",  "PAKUNCEN",         "WIROBRAJAN",          "Kota Yogyakarta",  "KARYAWAN SWASTA",       false,  2},
    {"NI MADE SUASTINI",         "517102",   1991,   8,   8, "DENPASAR",    "JL. WR. SUPRATMAN NO. 21",        "002/005",  "KESIMAN",          "DENPASAR TIMUR",      "Kota Denpasar",    "WIRASWASTA",            true,   3},
    {"M. FIKRI ALAMSYAH",        "167106",   1987,   5,  11, "PALEMBANG",   "JL. SLAMET RIYADI NO. 7",         "009/002",  "LAWANGKIDUL",      "ILIR TIMUR DUA",      "Kota Palembang",   "PEDAGANG",              false,  1},
};
// The first forty live in the bank's own region, where its further customers live too.
constexpr size_t kRegionRows = 40;
// clang-format on

// The tax office (KPP) code of a town, as an NPWP's digits 10 to 12 name it.
QString taxOfficeOf(const QString &town)
{
    // Codes are text, so that "012" and "004" keep their zeros. Each is three digits long and no
    // two towns share one, which lets taxpayerOf find the town again from the code inside an NPWP.
    static const QHash<QString, QString> offices = {
        {"Kota Semarang", "508"},   {"Kab. Semarang", "505"},   {"Kab. Demak", "514"},
        {"Kab. Kudus", "506"},      {"Kab. Kendal", "516"},     {"Kota Magelang", "524"},
        {"Kab. Pati", "507"},       {"Kota Surakarta", "526"},  {"Kab. Batang", "531"},
        {"Kab. Temanggung", "528"}, {"Kota Pekalongan", "502"}, {"Kota Salatiga", "519"},
        {"Jakarta Selatan", "012"}, {"Jakarta Timur", "004"},   {"Jakarta Pusat", "028"},
        {"Jakarta Barat", "030"},   {"Jakarta Utara", "044"},   {"Kota Surabaya", "614"},
        {"Kota Bandung", "423"},    {"Kota Medan", "122"},      {"Kota Makassar", "805"},
        {"Kota Yogyakarta", "541"}, {"Kota Denpasar", "901"},   {"Kota Palembang", "301"}};
    // A town outside the table gets this code. No listed town has it, so an NPWP made with it
    // leads taxpayerOf back to no town.
    return offices.value(town, QStringLiteral("517"));
}

/*
 * The fifteen-digit NPWP the tax office gave the holder of a NIK: a serial of
 * eight digits with its check digit (Luhn's), the office's code and "000" for
 * the taxpayer's own registration. The serial is the office's to give and
 * tells nothing of the person: it is drawn from the NIK, so that the same
 * person has the same number in every list and run, and is not made of the
 * NIK's digits (a birth date would show through). An individual's serial
 * begins with 0 and a digit from 4 to 9.
 */
QString npwpOf(const QString &nik, const QString &office)
{
    // The "npwp " prefix keeps these draws apart from those of other keys, such as residentOf's
    // "resident " ones. Changing the key changes every number made here.
    Seeded seeded(QStringLiteral("npwp ") + nik);
    // One zero, one digit from 4 to 9 and six padded digits make the eight. The padding matters: a
    // draw of 42 must give "000042", or the office code would move from its place.
    QString serial = QStringLiteral("0%1%2")
                         .arg(seeded.between(4, 9))
                         .arg(seeded.between(0, 999999), 6, 10, QLatin1Char('0'));
    // For the serial 04123456 the digits from the right count as 3 (12 less 9), 5, 8, 3, 4, 1, 8
    // and 0, which sum to 32; the check digit is then 8.
    int sum = 0;
    for (qsizetype i = 0; i < serial.size(); ++i) {
        // From the right, every second digit of the serial is doubled once the check
        // digit stands after it.
        int digit = serial.at(serial.size() - 1 - i).digitValue();
        // Position 0 is the serial's last digit. Taking 9 from a two-digit product equals adding
        // its digits: 7 doubled is 14, which counts as 5.
        if (i % 2 == 0) {
            digit *= 2;
            if (digit > 9)
                digit -= 9;
        }
        sum += digit;
    }
    // The outer remainder covers a sum that is already a multiple of ten: 10 - 0 would be two
    // digits long, and becomes 0.
    serial += QString::number((10 - sum % 10) % 10);
    // Nine digits, three and three make fifteen. The office therefore stands at index 9, where
    // taxpayerOf reads it.
    return serial + office + QStringLiteral("000");
}

// The towns the register covers by a NIK's province and regency digits (the bank's
// region and the country's main cities), with a street of each for the addresses of
// taxpayers who are not among the people.
struct Town
{
    // Four digits, compared with the start of a NIK. No two rows share them, so a NIK matches one
    // town at most.
    const char *region;
    // Must be a key of taxOfficeOf, or the town could not be found from an NPWP.
    const char *name;
    // Used for invented taxpayers alone; the people's own streets come from their rows or from
    // streetsOf.
    const char *street;
};

// clang-format off
const Town kTowns[] = {
    {"3374", "Kota Semarang",   "Jl. Pandanaran"},
    {"3322", "Kab. Semarang",   "Jl. Gatot Subroto"},
    {"3321", "Kab. Demak",      "Jl. Sultan Fatah"},
    {"3319", "Kab. Kudus",      "Jl. Jend. Sudirman"},
    {"3324", "Kab. Kendal",     "Jl. Soekarno-Hatta"},
    {"3371", "Kota Magelang",   "Jl. Pemuda"},
    {"3318", "Kab. Pati",       "Jl. Panglima Sudirman"},
    {"3372", "Kota Surakarta",  "Jl. Slamet Riyadi"},
    {"3325", "Kab. Batang",     "Jl. Jend. A. Yani"},
    {"3323", "Kab. Temanggung", "Jl. Diponegoro"},
    {"3375", "Kota Pekalongan", "Jl. Hayam Wuruk"},
    {"3373", "Kota Salatiga",   "Jl. Jend. Sudirman"},
    {"3171", "Jakarta Pusat",   "Jl. Kramat Raya"},
    {"3172", "Jakarta Utara",   "Jl. Yos Sudarso"},
    {"3173", "Jakarta Barat",   "Jl. Daan Mogot"},
    {"3174", "Jakarta Selatan", "Jl. RS. Fatmawati"},
    {"3175", "Jakarta Timur",   "Jl. Pemuda Rawamangun"},
    {"3578", "Kota Surabaya",   "Jl. Raya Darmo"},
    {"3273", "Kota Bandung",    "Jl. Ir. H. Juanda"},
    {"1271", "Kota Medan",      "Jl. Gatot Subroto"},
    {"7371", "Kota Makassar",   "Jl. Urip Sumoharjo"},
    {"3471", "Kota Yogyakarta", "Jl. Kusumanegara"},
    {"5171", "Kota Denpasar",   "Jl. Teuku Umar"},
    {"1671", "Kota Palembang",  "Jl. Jend. Sudirman"},
};
// clang-format on

// The province a NIK's first two digits name, as a card heads it.
QString provinceOf(const QString &nik)
{
    // Keyed by the first two digits and covering the provinces of both kRows and kTowns. A new row
    // from another province needs an entry here, or its card is headed with the fallback.
    static const QHash<QString, QString> provinces = {{"12", "SUMATERA UTARA"},
                                                      {"16", "SUMATERA SELATAN"},
                                                      {"31", "DKI JAKARTA"},
                                                      {"32", "JAWA BARAT"},
                                                      {"33", "JAWA TENGAH"},
                                                      {"34", "DAERAH ISTIMEWA YOGYAKARTA"},
                                                      {"35", "JAWA TIMUR"},
                                                      {"51", "BALI"},
                                                      {"73", "SULAWESI SELATAN"}};
    // Digits outside the table are headed as Central Java, the province of the first forty people.
    return provinces.value(nik.left(2), QStringLiteral("JAWA TENGAH"));
}

// "Kab. Kudus" as "KUDUS", "Kota Surabaya" as "SURABAYA", "Jakarta Selatan" as it is.
QString placeOf(const QString &town)
{
    // The space belongs to the prefix, so that a name which merely begins with the same letters is
    // not cut.
    for (const QLatin1String prefix : {QLatin1String("Kab. "), QLatin1String("Kota ")}) {
        if (town.startsWith(prefix))
            return town.mid(prefix.size()).toUpper();
    }
    // Names such as "Jakarta Pusat" carry neither prefix and are only put in upper case.
    return town.toUpper();
}

// Bali's people are mostly Hindu, as its names say; the demo's other people are Muslim.
bool isHindu(const DemoPerson &person)
{
    // The province of the NIK decides, not the name or the present address. The card's religion
    // line and the choice of a headscarf in portrait both follow this one test, so the two agree.
    return person.nik.startsWith(QLatin1String("51"));
}

// Text for the SVG: markup characters are replaced, so that a name with "&" or "<" cannot break
// the document, and the bytes are UTF-8, which XML assumes where no encoding is declared.
QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// "PEDURUNGAN TENGAH" as "Pedurungan Tengah".
QString titleCaseOf(const QString &text)
{
    // Everything is lowered first, then the first letter of each word raised. Empty pieces from
    // double spaces stay in the list, so joining gives the same spacing back; they are skipped
    // below because they have no first letter.
    QStringList words = text.toLower().split(QLatin1Char(' '));
    for (QString &word : words) {
        if (!word.isEmpty())
            word[0] = word.at(0).toUpper();
    }
    return words.join(QLatin1Char(' '));
}

// A short name for the whole numbers that portrait and ktpCard put into SVG attributes.
QByteArray number(int value)
{
    return QByteArray::number(value);
}

/*
 * A drawn head and shoulders in a 100 by 125 box, placed at (x, y) and
 * scaled: a face with eyes, brows and mouth, hair (or a headscarf for some
 * of the women) and a collared shirt, in tones of the person's own, so that
 * a card's photo and the selfie show the same person.
 */
QByteArray portrait(const DemoPerson &person, int x, int y, double scale)
{
    // The lengths of these three lists are repeated as the divisors 4, 5 and 4 below; a list that
    // changes length needs its divisor changed too.
    static const char *const skins[] = {"#e3b48f", "#d29f78", "#c18a63", "#b57d58"};
    static const char *const shirts[] = {"#2f5d8a", "#f2f2f2", "#7a2e3a", "#3f6b4a", "#5a4a7a"};
    static const char *const scarves[] = {"#1f3b5c", "#7d3552", "#3c5a46", "#5a6f9a"};
    // The person's whole look comes from this number, so it takes nothing that differs between two
    // drawings. For NIK 3374035204790002, born on 12 April, it is 2 + 12 + 4 = 18.
    const int seed = person.nik.right(4).toInt() + person.born.day() + person.born.month();
    const QByteArray skin = skins[seed % 4];
    // Halving first keeps shirt and skin from moving in step. The seed 18 gives skin 2 and shirt 9
    // % 5 = 4.
    const QByteArray shirt = shirts[(seed / 2) % 5];
    // Women who are not Hindu wear a scarf unless the seed divides by three: 18 does, so that
    // woman is drawn with her hair showing.
    const bool scarf = person.woman && !isHindu(person) && seed % 3 != 0;
    // The scaling applies inside the translation, so x and y are in the caller's units and are not
    // scaled themselves. SVG paints in document order, which is why the parts below run from back
    // to front.
    QByteArray g = "<g transform=\"translate(" + number(x) + " " + number(y) + ") scale(" +
                   QByteArray::number(scale, 'f', 3) + ")\">";
    // Shoulders and collar.
    g += "<path d=\"M8 125 C10 100 28 92 50 92 C72 92 90 100 92 125 Z\" fill=\"" + shirt +
         "\"/><path d=\"M40 92 L50 108 L60 92 Z\" fill=\"#ffffff\"/>"
         "<rect x=\"43\" y=\"78\" width=\"14\" height=\"16\" fill=\"" +
         skin + "\"/>";
    // Scarf or hair goes in before the face, whose ellipse then covers its middle and leaves a
    // frame around it.
    if (scarf) {
        // A headscarf framing the face and falling over the shoulders.
        g += "<path d=\"M22 58 C18 18 82 18 78 58 L90 116 C72 126 28 126 10 116 Z\" fill=\"" +
             QByteArray(scarves[seed % 4]) + "\"/>";
    } else {
        const QByteArray hair = "#2a211c";
        g += person.woman
                 ? "<path d=\"M24 50 C20 14 80 14 76 50 L80 86 L20 86 Z\" fill=\"" + hair + "\"/>"
                 : "<path d=\"M27 46 C26 18 74 18 73 46 C70 34 30 34 27 46 Z\" "
                   "fill=\"" +
                       hair + "\"/>";
    }
    // The face is a little smaller under a scarf, so that the cloth shows all round it.
    g += scarf ? "<ellipse cx=\"50\" cy=\"58\" rx=\"19\" ry=\"23\" fill=\"" + skin + "\"/>"
               : "<ellipse cx=\"50\" cy=\"56\" rx=\"21\" ry=\"26\" fill=\"" + skin + "\"/>";
    // A man's hairline is painted after the face, since it has to lie over the top of the
    // forehead.
    if (!scarf && !person.woman)
        g += "<path d=\"M29 44 C30 26 70 26 71 44 C64 36 36 36 29 44 Z\" fill=\"#2a211c\"/>";
    // Eyes, brows, nose and mouth come last, or the face would hide them. The closing tag ends the
    // group opened above, so the result can be set into any SVG as one piece.
    g += "<ellipse cx=\"42\" cy=\"54\" rx=\"2.6\" ry=\"2\" fill=\"#2a211c\"/>"
         "<ellipse cx=\"58\" cy=\"54\" rx=\"2.6\" ry=\"2\" fill=\"#2a211c\"/>"
         "<path d=\"M37 48 q5 -3 10 0 M53 48 q5 -3 10 0\" stroke=\"#2a211c\" "
         "stroke-width=\"1.4\" fill=\"none\"/>"
         "<path d=\"M50 56 l-2 9 h4\" stroke=\"#8a5a40\" stroke-width=\"1.1\" fill=\"none\"/>"
         "<path d=\"M43 70 q7 4 14 0\" stroke=\"#8a3a32\" stroke-width=\"1.6\" fill=\"none\"/>"
         "</g>";
    return g;
}

} // namespace

// The birth date written as on the card, day first with two digits. Qt gives an empty string for
// an invalid date.
QString DemoPerson::dob() const
{
    return born.toString(QStringLiteral("dd-MM-yyyy"));
}

// Worked out anew on each call from the NIK and the town. Changing either on a copy of a person
// therefore changes the number too.
QString DemoPerson::npwp() const
{
    return npwpOf(nik, taxOfficeOf(town));
}

// The first row reads "JL. DR. CIPTO NO. 45 RT 003 RW 005, Kel. Karangtempel, Kec. Semarang Timur,
// Kota Semarang": street in capitals as on the card, village and district in title case, town as
// stored.
QString DemoPerson::fullAddress() const
{
    return QStringLiteral("%1 RT %2 RW %3, Kel. %4, Kec. %5, %6")
        .arg(address, rtRw.section(QLatin1Char('/'), 0, 0), rtRw.section(QLatin1Char('/'), 1))
        .arg(titleCaseOf(village), titleCaseOf(district), town);
}

namespace {

// The names the demo's further customers are made of, as Central Java names
// them: a given name and a second one of the same person's sex (a man's
// "-O"/"-AN"/"-TO" names, a woman's "-I"/"-NINGSIH"/"-WATI"), or, for many born
// before the seventies, one name alone.
// clang-format off
const char *const kMenGiven[] = {
    "AHMAD", "BUDI", "EKO", "FAJAR", "GUNAWAN", "HARI", "IMAM", "JOKO", "KUSNO", "LUKMAN",
    "MUHAMMAD", "NANANG", "PURWANTO", "RAHMAT", "SAPTO", "TAUFIK", "UNTUNG", "WAHYUDI",
    "YUSUF", "AGUNG", "BAMBANG", "DARMAWAN", "ENDRO", "HENDRA", "IRFAN", "KUKUH", "MULYADI",
    "PRIYO", "SUGIYANTO", "TONI", "WIDODO", "ANDI", "BAGUS", "RIYANTO"};
// Entries are taken by position modulo the list's length, so adding, removing or moving a name in
// any of these lists changes the generated customers.
const char *const kMenSecond[] = {
    "SANTOSO", "PRASETYO", "WIBOWO", "HIDAYAT", "SETIAWAN", "SAPUTRA", "NUGROHO", "SUSANTO",
    "KURNIAWAN", "HARTONO", "WIJAYA", "PERMANA", "SUHARTONO", "SULISTYO", "RIYADI",
    "PAMUNGKAS", "UTOMO", "YULIANTO", "FIRMANSYAH", "PRATAMA"};
// Used for about half of the men born before 1972, in place of a pair of names.
const char *const kMenAlone[] = {
    "SUPARMAN", "SUKIMAN", "PAIDI", "SAMIDI", "TUKIRAN", "WAGIMAN", "SUWARNO", "SUPRIYADI",
    "KATIMIN", "SARDI"};
const char *const kWomenGiven[] = {
    "ANI", "BUDIARTI", "DEWI", "ENDAH", "FITRI", "HARTINI", "INDAH", "JUMIATI", "KARTINI",
    "MARGARETH", "NOVI", "PARTINI", "RINA", "SRI", "TITIK", "UMI", "WINARSIH", "YUNITA", "AYU",
    "ERNA", "HENI", "IKA", "LINDA", "NUNUK", "PUTRI", "RATIH", "SUSI", "TUTIK", "WULAN",
    "YANTI", "ASTUTI"};
// ASTUTI stands among the given names too, which is why morePeople turns down a pair of equal
// names.
const char *const kWomenSecond[] = {
    "RAHAYU", "LESTARI", "HANDAYANI", "ASTUTI", "SURYANI", "PURWATI", "WAHYUNI", "MULYANI",
    "SETYANINGSIH", "FEBRIANTI", "ANGGRAINI", "WULANDARI", "PERTIWI", "KUSUMAWATI",
    "RAHMAWATI", "PUSPITASARI", "SAPUTRI", "NOVITASARI"};
const char *const kWomenAlone[] = {
    "SUKINAH", "PAINEM", "SUPARMI", "TUMINAH", "SUMARNI", "WAGINAH", "SARINAH", "JUMINTEN",
    "SUMIATI", "PARIYEM"};
// The hamlets (dukuh) a village's people live in, as their cards write them.
const char *const kHamlets[] = {
    "KRAJAN", "KRAJAN LOR", "KRAJAN KIDUL", "NGASEM", "SUMBERSARI", "GUNUNGSARI", "BANARAN",
    "TEGALREJO", "SIDOMULYO", "KARANGANYAR", "WONOREJO", "NGABEAN", "PUCANG", "GEDANGAN"};
// jobFitting and morePeople compare some of these by exact spelling, so a renamed job has to be
// renamed there as well.
const char *const kJobs[] = {
    "WIRASWASTA", "KARYAWAN SWASTA", "PEDAGANG", "PETANI/PEKEBUN", "GURU", "BURUH HARIAN LEPAS",
    "MENGURUS RUMAH TANGGA", "PEGAWAI NEGERI SIPIL", "SOPIR", "PERAWAT", "PENSIUNAN",
    "KARYAWAN BUMN", "TUKANG JAHIT", "NELAYAN/PERIKANAN"};
// clang-format on

// How many customers the demo's bank has met in its eighteen months.
constexpr int kPeopleCount = 420;

// Takes the length from the array's type, so it works on real arrays and not on pointers. One call
// uses up one number of the generator.
template<typename T, size_t N>
const T &pick(const T (&list)[N], std::mt19937 &random)
{
    return list[random() % N];
}

// Turns a row into a person. It copies every string, so the row and whatever its pointers refer to
// may go away afterwards; morePeople depends on that.
DemoPerson personOf(const Row &row)
{
    DemoPerson person;
    person.name = QString::fromLatin1(row.name);
    person.born = QDate(row.year, row.month, row.day);
    person.birthPlace = QString::fromLatin1(row.birthPlace);
    person.address = QString::fromLatin1(row.address);
    person.rtRw = QString::fromLatin1(row.rtRw);
    person.village = QString::fromLatin1(row.village);
    person.district = QString::fromLatin1(row.district);
    person.town = QString::fromLatin1(row.town);
    person.job = QString::fromLatin1(row.job);
    person.woman = row.woman;
    // The students and the youngest are not married yet.
    person.married = row.year < 1996;
    // Women have 40 added to the day. The first row, born 12-04-1979 with serial 2, becomes
    // 337403, 52, 04, 79 and 0002, that is 3374035204790002. The zero padding keeps every NIK at
    // sixteen digits, a length that taxpayerOf tests.
    const int day = row.day + (row.woman ? 40 : 0);
    person.nik = QStringLiteral("%1%2%3%4%5")
                     .arg(QLatin1String(row.region))
                     .arg(day, 2, 10, QLatin1Char('0'))
                     .arg(row.month, 2, 10, QLatin1Char('0'))
                     .arg(row.year % 100, 2, 10, QLatin1Char('0'))
                     .arg(row.serial, 4, 10, QLatin1Char('0'));
    return person;
}

// A place of the first forty lies in a village, whose people live in its hamlets
// ("DK."), or in a town's quarter, whose people live on the town's streets.
bool inVillage(const Row &place)
{
    // Decided by how the row's address begins, not by the town: a regency has both villages and
    // streets, as Kudus and Batang show in the table.
    const QByteArray address(place.address);
    return address.startsWith("DK. ") || address.startsWith("DS. ");
}

// The streets of each town of the first forty's quarters, theirs among them.
QStringList streetsOf(const QString &town)
{
    // clang-format off
    static const QHash<QString, QStringList> streets{
        {"Kota Semarang",   {"JL. DR. CIPTO", "JL. PANDANARAN", "JL. PEMUDA", "JL. MAJAPAHIT",
                             "JL. MT. HARYONO", "JL. SETIABUDI", "JL. SULTAN AGUNG",
                             "JL. BRIGJEN SUDIARTO", "JL. FATMAWATI", "JL. WOLTER MONGINSIDI",
                             "JL. KEDUNGMUNDU RAYA", "JL. LAMPER TENGAH RAYA", "JL. SRIWIJAYA"}},
        {"Kab. Kudus",      {"JL. LINGKAR TIMUR", "JL. KH. WAHID HASYIM", "JL. RAYA KUDUS-COLO",
                             "JL. RAYA GEBOG", "JL. SUNAN KUDUS", "JL. JEND. SUDIRMAN",
                             "JL. AKBP R. AGIL KUSUMADYA", "JL. SUNAN MURIA"}},
        {"Kab. Kendal",     {"JL. RAYA BRANGSONG", "JL. SOEKARNO-HATTA", "JL. RAYA KALIWUNGU",
                             "JL. LAUT"}},
        {"Kota Magelang",   {"JL. TIDAR", "JL. IKHLAS", "JL. PAHLAWAN", "JL. A. YANI",
                             "JL. TENTARA PELAJAR", "JL. SOEKARNO-HATTA", "JL. KAPTEN SUPARMAN"}},
        {"Kab. Pati",       {"JL. KOLONEL SUGIONO", "JL. PANGLIMA SUDIRMAN", "JL. DR. SUSANTO",
                             "JL. P. DIPONEGORO", "JL. KH. AHMAD DAHLAN", "JL. TENDEAN"}},
        {"Kota Surakarta",  {"JL. VETERAN", "JL. KAPTEN MULYADI", "JL. IR. SUTAMI",
                             "JL. SLAMET RIYADI", "JL. KOLONEL SUTARTO", "JL. RONGGOWARSITO",
                             "JL. DR. RADJIMAN", "JL. YOS SUDARSO", "JL. ADI SUCIPTO"}},
        {"Kab. Batang",     {"JL. RAYA GRINGSING", "JL. JEND. A. YANI", "JL. GAJAH MADA",
                             "JL. DR. SUTOMO"}},
        {"Kab. Temanggung", {"JL. KH. WAHID HASYIM", "JL. RAYA PARAKAN", "JL. JEND. SUDIRMAN",
                             "JL. DIPONEGORO", "JL. KH. AHMAD DAHLAN", "JL. GAJAH MADA"}},
        {"Kota Pekalongan", {"JL. KH. MAS MANSYUR", "JL. DR. SUTOMO", "JL. PATIUNUS",
                             "JL. HAYAM WURUK", "JL. HOS COKROAMINOTO", "JL. DR. WAHIDIN",
                             "JL. GAJAH MADA", "JL. WR. SUPRATMAN"}},
        {"Kota Salatiga",   {"JL. VETERAN", "JL. LINGKAR SELATAN", "JL. DIPONEGORO",
                             "JL. JEND. SUDIRMAN", "JL. KARTINI", "JL. OSAMALIKI",
                             "JL. IMAM BONJOL", "JL. HASANUDIN"}},
    };
    // clang-format on
    return streets.value(town);
}

// Where the sea gives work: the villages of the first forty on the coast.
bool onTheCoast(const Row &place)
{
    // Names of villages, not districts, spelled as in kRows. KRAPYAK belongs to a city, so a
    // fisherman can live in a city as well.
    static const QSet<QByteArray> coast{"KRAPYAK", "SAYUNG", "GEBANG", "GRINGSING", "BRANGSONG"};
    return coast.contains(place.village);
}

// A job the place gives: fishing on the coast alone, farming outside the cities.
QString jobFitting(const QString &job, const Row &place)
{
    // The space is part of the test, as in placeOf.
    const bool city = QByteArray(place.town).startsWith("Kota ");
    // Away from the coast a fisherman becomes a trader in a city and a farmer elsewhere: in
    // KOPENG, Kab. Semarang, the job turns into PETANI/PEKEBUN.
    if (job == QLatin1String("NELAYAN/PERIKANAN") && !onTheCoast(place))
        return city ? QStringLiteral("PEDAGANG") : QStringLiteral("PETANI/PEKEBUN");
    // Farming is replaced in cities, even on the coast.
    if (job == QLatin1String("PETANI/PEKEBUN") && city)
        return QStringLiteral("PEDAGANG");
    // Other jobs fit any place and pass through as drawn.
    return job;
}

/*
 * The further customers: each lives in the district and village of one of
 * the first forty (so the region code of the NIK, the town and the tax
 * office agree), with a name, birth date, address and job of their own: a
 * hamlet of the village or a street of the town, and work the place gives.
 * None bears the name of one of the bank's staff. The dice are fixed, so
 * every start meets the same people.
 */
QList<DemoPerson> morePeople(const QList<DemoPerson> &first, qsizetype count)
{
    // The C++ standard fixes this generator's sequence for a given seed. Each draw below moves
    // everything after it, so adding, dropping or reordering one changes the customers that
    // follow, with their NIKs and NPWPs.
    std::mt19937 random(20260101);
    // Both sets start with the people already listed and grow with each one accepted, so neither a
    // NIK nor a name occurs twice through this function.
    QSet<QString> niks;
    QSet<QString> names;
    for (const DemoPerson &person : first) {
        niks.insert(person.nik);
        names.insert(person.name);
    }
    // Staff names are put in upper case to compare equal with the customers' names, which are in
    // capitals.
    for (const QString &staff : SampleData::staffNames())
        names.insert(staff.toUpper());
    QList<DemoPerson> people;
    // Rejected candidates do not count, so the loop runs until enough unique people are found. The
    // name lists must offer clearly more combinations than are asked for, or it would not end. A
    // count of zero or less gives an empty list.
    while (people.size() < count) {
        // Limited to the first kRegionRows rows, so the rows of the other main cities never serve
        // as a home here.
        const Row &place = kRows[random() % kRegionRows];
        // The copy keeps region, birth place, village, district and town together; the fields of
        // the person's own are overwritten below.
        Row row = place;
        row.woman = random() % 2 == 0;
        // Gives the years 1958 to 2003.
        row.year = 1958 + int(random() % 46);
        // Declared outside the branches because row.name will point into its buffer until personOf
        // has copied the text.
        QByteArray name;
        // The second draw happens only for those born before 1972, as the test stops early for the
        // others. Moving the year's limit thus shifts the whole sequence after it.
        if (row.year < 1972 && random() % 2 == 0) {
            name = row.woman ? pick(kWomenAlone, random) : pick(kMenAlone, random);
        } else {
            const QByteArray given =
                row.woman ? pick(kWomenGiven, random) : pick(kMenGiven, random);
            const QByteArray second =
                row.woman ? pick(kWomenSecond, random) : pick(kMenSecond, random);
            // Starts again with a new place and year, not just a new second name. The numbers
            // already drawn stay used.
            if (given == second)
                continue;
            name = given + ' ' + second;
        }
        row.name = name.constData();
        row.month = 1 + int(random() % 12);
        // Stops at 28, so the date exists in every month, February included.
        row.day = 1 + int(random() % 28);
        // One digit is enough, since a clash of NIKs is caught below and the candidate dropped.
        row.serial = 1 + int(random() % 9);
        const QStringList streets = streetsOf(QString::fromLatin1(place.town));
        // One number chooses the address. In a village, a multiple of three gives the village's
        // own name and any other value a hamlet: 10 leaves 1 when divided by 3, and 10 % 14
        // selects WONOREJO.
        const quint32 where = random();
        // Drawn for village addresses too, though they have no house number, so both kinds of
        // place use equally many draws.
        const quint32 house = 1 + random() % 180;
        QByteArray address;
        if (inVillage(place) || streets.isEmpty())
            address = where % 3 == 0 ? QByteArray("DK. ") + place.village
                                     : QByteArray("DK. ") + kHamlets[where % std::size(kHamlets)];
        else
            address =
                streets.at(where % streets.size()).toLatin1() + " NO. " + QByteArray::number(house);
        // As with the name, the buffer has to stay alive and unchanged until personOf runs.
        row.address = address.constData();
        // RT from 001 to 009 and RW from 001 to 012, padded to three digits like the table's.
        const QByteArray rtRw = QByteArray::number(1 + random() % 9).rightJustified(3, '0') + '/' +
                                QByteArray::number(1 + random() % 12).rightJustified(3, '0');
        row.rtRw = rtRw.constData();
        row.job = pick(kJobs, random);
        // The NIK exists only from here on, so the check for duplicates has to follow this call.
        DemoPerson person = personOf(row);
        // One name and one NIK for each.
        if (niks.contains(person.nik) || names.contains(person.name))
            continue;
        // Changing the job after the draw takes no further number, so these adjustments can be
        // altered without disturbing the other people.
        person.job = jobFitting(person.job, place);
        if (person.job == QLatin1String("MENGURUS RUMAH TANGGA") && !person.woman)
            person.job = QStringLiteral("WIRASWASTA");
        if (person.born.year() > 2001 && person.job == QLatin1String("PENSIUNAN"))
            person.job = QStringLiteral("KARYAWAN SWASTA");
        // Recorded after the checks, so a rejected candidate does not block its name or NIK for a
        // later one.
        niks.insert(person.nik);
        names.insert(person.name);
        people.append(person);
    }
    return people;
}

} // namespace

// The one list that all lookups share. It is built on the first call and not changed afterwards,
// so references and pointers into it stay valid while the program runs.
const QList<DemoPerson> &DemoPeople::all()
{
    // C++ lets one thread run this initializer while others wait. Nothing called from it may call
    // all() again, as entering the initialization a second time is undefined.
    static const QList<DemoPerson> people = [] {
        QList<DemoPerson> list;
        for (const Row &row : kRows)
            list.append(personOf(row));
        // The table's people keep the first positions, in table order, and the drawn ones fill up
        // the rest: 48 rows leave 372 to draw. A row added to the table takes the place of a drawn
        // customer.
        list += morePeople(list, kPeopleCount - list.size());
        return list;
    }();
    return people;
}

// Accepts any index by wrapping round the list. With 420 people, 421 gives the person at 1.
const DemoPerson &DemoPeople::at(qsizetype n)
{
    const QList<DemoPerson> &people = all();
    // The remainder of a negative number is negative or zero in C++, hence the added size: -1
    // becomes 419, the last person.
    return people.at(((n % people.size()) + people.size()) % people.size());
}

// Compares the whole NIK, so a part of one finds nobody. The pointer refers into the shared list
// and must not be deleted; it is null when nobody has the NIK.
const DemoPerson *DemoPeople::byNik(const QString &nik)
{
    for (const DemoPerson &person : all()) {
        if (person.nik == nik)
            return &person;
    }
    return nullptr;
}

// Looks among the people first, so a customer's tax data agrees with their card. Any other number
// is answered from a hash of itself if it points to a known town; an empty result means not
// registered.
std::optional<DemoTaxpayer> DemoPeople::taxpayerOf(const QString &kind, const QString &number)
{
    // The new sixteen-digit NPWP of a person is their NIK.
    const bool byNik = kind == QLatin1String("NIK") || number.size() == 16;
    // A number that is not taken as a NIK must be the bare fifteen digits, for npwp() writes no
    // dots or dashes.
    for (const DemoPerson &person : all()) {
        // The hash gets an explicit seed of 0, not the random one that QHash takes for each
        // process, so a person's standing does not change from run to run.
        if (byNik ? person.nik == number : person.npwp() == number) {
            // Most of the people file their returns; some stopped.
            return DemoTaxpayer{person.npwp(), person.fullAddress(), qHash(person.nik, 0) % 7 != 0};
        }
    }
    const Town *town = nullptr;
    for (const Town &candidate : kTowns) {
        const QString name = QString::fromLatin1(candidate.name);
        // A NIK is matched by its first four digits, an NPWP by the office code at index 9: 3319
        // and 506 both lead to Kab. Kudus. Since neither repeats among the towns, it does not
        // matter that the loop runs on after a match.
        if (byNik ? number.startsWith(QLatin1String(candidate.region))
                  : number.mid(9, 3) == taxOfficeOf(name))
            town = &candidate;
    }
    // One hash of the number supplies all that is invented below, so the same question gets the
    // same answer without anything being stored.
    const size_t dice = qHash(number, 0);
    // About one number in ten is unknown even in a known town, so that this reply occurs too.
    if (!town || dice % 10 == 0)
        return std::nullopt;
    const QString townName = QString::fromLatin1(town->name);
    DemoTaxpayer taxpayer;
    // An NPWP that was asked for is returned as given; a NIK gets the number that npwpOf would
    // give a listed person of that town.
    taxpayer.npwp = byNik ? npwpOf(number, taxOfficeOf(townName)) : number;
    // Dividing by 7 and by 63 takes different parts of the hash for RT and RW. With a hash of 1234
    // in Kab. Kudus the address is "Jl. Jend. Sudirman No. 35 RT 006 RW 008, Kab. Kudus".
    taxpayer.address = QStringLiteral("%1 No. %2 RT %3 RW %4, %5")
                           .arg(QString::fromLatin1(town->street))
                           .arg(1 + dice % 120)
                           .arg(1 + (dice / 7) % 9, 3, 10, QLatin1Char('0'))
                           .arg(1 + (dice / 63) % 12, 3, 10, QLatin1Char('0'))
                           .arg(townName);
    // Remainder 0 has already left above, so 1 and 2 are inactive and 3 to 9 active, about seven
    // in nine of those found.
    taxpayer.active = dice % 10 > 2;
    return taxpayer;
}

// Turns typed words into a region code of Central Java. The length of the code tells the level:
// four digits for a regency or city, six for a district, ten for a village.
QString DemoPeople::placeNamed(const QString &words)
{
    // Also trims the ends and reduces runs of spaces to one, which the pattern below needs, as it
    // expects a single space.
    QString name = words.toUpper().simplified();
    // "Kab. Semarang", "Kabupaten Semarang" and "Kota Semarang" name one regency each.
    static const QRegularExpression regency(QStringLiteral("^(KAB\\.?|KABUPATEN) "));
    // "kab. kudus", "Kab Kudus" and "Kabupaten Kudus" all become "KABUPATEN KUDUS". "KOTA" needs
    // no change.
    if (name.contains(regency))
        name.replace(regency, QStringLiteral("KABUPATEN "));
    QList<RegionRegister::Region> places = RegionRegister::named(name);
    // The codes of Kota Semarang, Kab. Semarang and Kota Salatiga in kTowns. Villages count only
    // inside these three.
    static const QStringList ownRegencies{"3374", "3322", "3373"};
    // Districts and regencies are kept from the whole province. Village names from other regencies
    // are dropped, so that one of them is not returned for the words.
    places.removeIf([](const RegionRegister::Region &place) {
        return !place.code.startsWith(QLatin1String("33")) ||
               (place.code.size() == 10 && !ownRegencies.contains(place.code.left(4)));
    });
    // The widest first, and of a city and a regency of one name ("Semarang") the city.
    std::sort(places.begin(), places.end(), [](const auto &a, const auto &b) {
        // The two digits after the province are 71 or more for a city: 3374 is a city, 3322 a
        // regency. Longer codes skip this test.
        const bool aCity = a.code.size() == 4 && a.code.mid(2).toInt() >= 71;
        const bool bCity = b.code.size() == 4 && b.code.mid(2).toInt() >= 71;
        // Shorter codes come first. False sorts before true, so the negated flag puts cities
        // ahead: "SEMARANG" gives 3374 although 3322 is smaller. The code itself settles what is
        // left, so the result does not depend on the order in which the register lists places.
        return std::tuple(a.code.size(), !aCity, a.code) <
               std::tuple(b.code.size(), !bCity, b.code);
    });
    // An empty string means that nothing in reach bears the name.
    return places.isEmpty() ? QString() : places.constFirst().code;
}

// Gives a resident of a region code of four, six or ten digits. One of the people is preferred;
// otherwise a person is put together from the register. The result is a copy, so the caller may
// fill in or change fields without touching the shared list.
DemoPerson DemoPeople::residentOf(const QString &region, const QString &key)
{
    // Region and key together fix every draw below, so the same pair gets the same resident. A
    // different key may lead to another one.
    Seeded seeded(QStringLiteral("resident ") + region + QLatin1Char(' ') + key);
    // Left empty for shorter codes, which then means any village.
    const QString village = region.size() == 10 ? RegionRegister::nameOf(region) : QString();
    QList<const DemoPerson *> there;
    for (const DemoPerson &person : all()) {
        // A NIK goes no deeper than the district, so a village has to be compared by name, and the
        // register's spelling must equal the person's. A four-digit region matches the whole
        // regency.
        if (person.nik.startsWith(region.left(6)) &&
            (village.isEmpty() || person.village == village))
            there.append(&person);
    }
    // Both ends of the range can be drawn, hence the size less one. The list is known not to be
    // empty here, so the range is valid.
    if (!there.isEmpty())
        return *there.at(seeded.between(0, there.size() - 1));
    // No one of the people lives there: a person of the register's places, whose
    // birth place and town a neighbour of the regency gives where there is one.
    const QString regencyCode = region.left(4);
    // The first person in list order whose NIK begins with the regency's code; later matches are
    // ignored. Stays null where the regency has none of the people.
    const DemoPerson *townsman = nullptr;
    for (const DemoPerson &person : all()) {
        if (!townsman && person.nik.startsWith(regencyCode))
            townsman = &person;
    }
    const QString regency = RegionRegister::nameOf(regencyCode);
    const bool city = regency.startsWith(QLatin1String("KOTA "));
    // Drops the first word: "KOTA SALATIGA" becomes "SALATIGA".
    const QString bare = QString(regency).remove(QRegularExpression(QStringLiteral("^\\S+ ")));
    // Six digits or more already name the district. For a regency alone one is drawn from the
    // register, and the code ending in 01 stands in when the register lists none.
    QString district = region.size() >= 6 ? region.left(6) : QString();
    if (district.isEmpty()) {
        const QList<RegionRegister::Region> districts = RegionRegister::inside(regencyCode);
        district =
            districts.isEmpty() ? regencyCode + QStringLiteral("01") : seeded.pick(districts).code;
    }
    const QList<RegionRegister::Region> villages = RegionRegister::inside(district);
    DemoPerson person;
    person.district = RegionRegister::nameOf(district);
    // The village asked for comes first, then one drawn from the district; a district without
    // listed villages lends its own name.
    person.village = !village.isEmpty()   ? village
                     : villages.isEmpty() ? person.district
                                          : seeded.pick(villages).name;
    // A neighbour's town already has the spelling that streetsOf and taxOfficeOf look up. Without
    // one it is built in the same form: "KABUPATEN KLATEN" would give "Kab. Klaten".
    person.town =
        townsman ? townsman->town
                 : (city ? QStringLiteral("Kota ") : QStringLiteral("Kab. ")) + titleCaseOf(bare);
    person.birthPlace = townsman ? townsman->birthPlace : bare;
    // Needs person.town, so it has to follow the lines above. It is empty for a town that the
    // table of streets does not hold.
    const QStringList streets = streetsOf(person.town);
    // City people live on a street, named after the village where no streets are known. Others
    // live in a hamlet, which in one draw of three bears the village's own name.
    if (city)
        person.address = QStringLiteral("%1 NO. %2")
                             .arg(streets.isEmpty() ? QStringLiteral("JL. ") + person.village
                                                    : seeded.pick(streets))
                             .arg(seeded.between(1, 150));
    else
        person.address = QStringLiteral("DK. ") +
                         (seeded.between(0, 2) == 0
                              ? person.village
                              : QString::fromLatin1(
                                    kHamlets[seeded.between(0, qint64(std::size(kHamlets)) - 1)]));
    person.rtRw = QStringLiteral("%1/%2")
                      .arg(seeded.between(1, 9), 3, 10, QLatin1Char('0'))
                      .arg(seeded.between(1, 12), 3, 10, QLatin1Char('0'));
    // Just the six digits of the district, not a whole NIK. Name, birth date and sex are not set
    // on this path either, so a caller that needs them has to supply them.
    person.nik = district;
    person.job = QStringLiteral("WIRASWASTA");
    return person;
}

// The customer of the n-th use of a service. The answer depends on the name and n alone, not on
// the order of calls, because the uses up to n are worked out in sequence and kept.
const DemoPerson &DemoPeople::inOrderOf(const QString &service, qsizetype n)
{
    // A shuffle of its own per service, fixed from the service's name so a demo
    // reads the same on every start. About one use in twelve is a customer who
    // came back, forty to two hundred uses (some months) after an earlier one.
    struct Order
    {
        // Lives on between calls, so that a longer sequence continues where the last one stopped.
        std::mt19937 random;
        // Positions in all(), each of them once, in this service's own order.
        QList<int> shuffle;
        // Counts the customers taken from the shuffle so far. It lags behind the number of uses,
        // since returning customers do not advance it.
        qsizetype nextNew = 0;
        // The position in all() for each use settled so far. It only grows, and earlier entries
        // are what returning customers are taken from.
        QList<int> people;
    };
    // Guards the orders and everything in them. The reference handed out points into the list of
    // all(), not into an order, so it remains good after the lock is released.
    static std::mutex mutex;
    static QHash<QString, Order> orders;
    // A negative use has no place in the sequence; at() wraps it round the plain list, without the
    // lock.
    if (n < 0)
        return at(n);
    std::lock_guard lock(mutex);
    auto found = orders.find(service);
    if (found == orders.end()) {
        Order order;
        const QByteArray name = service.toUtf8();
        // Seeded from the bytes of the name, so two services get orders of their own, and renaming
        // a service gives it another one.
        std::seed_seq seed(name.cbegin(), name.cend());
        order.random.seed(seed);
        for (int i = 0; i < all().size(); ++i)
            order.shuffle.append(i);
        // A Fisher-Yates shuffle from the end down, swapping each entry with one at or before it.
        // Written out with the generator's own numbers, it does not depend on std::shuffle, whose
        // way of using them is left to the library.
        for (qsizetype i = order.shuffle.size() - 1; i > 0; --i)
            std::swap(order.shuffle[i], order.shuffle[qsizetype(order.random() % quint32(i + 1))]);
        found = orders.insert(service, order);
    }
    // A reference into the hash, which a later insertion could move; it is used under the lock
    // only.
    Order &order = *found;
    // Adds one entry per use until n is reached, so a first call with a large n does all the steps
    // before it. Each step takes exactly one draw.
    while (order.people.size() <= n) {
        const qsizetype i = order.people.size();
        const quint32 roll = order.random();
        // The distance is 40 to 199, and starting at use 200 keeps the index above zero. At use
        // 250 a roll of 1200 divides by 12; 1200 / 12 = 100, so the customer of use 250 - 40 - 100
        // = 110 returns.
        if (i >= 200 && roll % 12 == 0) {
            order.people.append(order.people.at(i - 40 - qsizetype((roll / 12) % 160)));
        } else {
            // Once everyone has had a turn the remainder starts the same shuffle over.
            order.people.append(order.shuffle.at(order.nextNew % order.shuffle.size()));
            ++order.nextNew;
        }
    }
    return all().at(order.people.at(n));
}

// Draws the identity card as a complete SVG document of 428 by 270. Nothing random goes into it,
// so one person's card comes out the same each time.
QByteArray DemoPeople::ktpCard(const DemoPerson &person)
{
    // Made when the person first needed one: at 17, or in the e-KTP rollout.
    const int issuedYear = std::max(person.born.year() + 17, 2012 + person.born.day() % 9);
    // The day of birth feeds year and month, the month of birth the day. Someone born 12-04-1979
    // gets the later of 1996 and 2015, month 1 + 60 % 12 = 1 and day 9: 09-01-2015. The day is 25
    // at most, so the date is valid in any month.
    const QDate issued(issuedYear, 1 + (person.born.day() * 5) % 12, 1 + person.born.month() * 2);
    const QByteArray born = escaped(person.birthPlace + QStringLiteral(", ") +
                                    person.born.toString(QStringLiteral("dd-MM-yyyy")));
    const QByteArray text = "font-family=\"sans-serif\" font-size=\"10\" fill=\"#1d2b3a\"";
    // Writes one line of the card: the label at x, the value at 124 whatever the label's indent,
    // so the colons line up. The value goes in as it is, so callers must pass their data through
    // escaped().
    const auto field = [&](int y, int x, const char *label, const QByteArray &value) {
        return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" " + text + ">" + label +
               "</text><text x=\"124\" y=\"" + number(y) + "\" " + text + ">: " + value + "</text>";
    };
    // Background first, then the headings, as later shapes cover earlier ones. The second heading
    // spells "Kab. Kudus" out as "KABUPATEN KUDUS", cutting the five characters of the prefix;
    // other towns are just put in capitals.
    QByteArray svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"428\" height=\"270\" "
        "viewBox=\"0 0 428 270\">"
        "<defs><linearGradient id=\"card\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"#cfe6f5\"/><stop offset=\"0.55\" stop-color=\"#a9d2ee\"/>"
        "<stop offset=\"1\" stop-color=\"#c7e3d9\"/></linearGradient></defs>"
        "<rect width=\"428\" height=\"270\" rx=\"14\" fill=\"url(#card)\"/>"
        "<path d=\"M0 200 C120 170 260 240 428 190 L428 256 Q428 270 414 270 L14 270 Q0 270 0 256 "
        "Z\" fill=\"#ffffff\" opacity=\"0.25\"/>"
        "<text x=\"214\" y=\"22\" text-anchor=\"middle\" font-family=\"sans-serif\" "
        "font-size=\"12\" font-weight=\"bold\" fill=\"#1d2b3a\">PROVINSI " +
        escaped(provinceOf(person.nik)) +
        "</text>"
        "<text x=\"214\" y=\"37\" text-anchor=\"middle\" font-family=\"sans-serif\" "
        "font-size=\"12\" font-weight=\"bold\" fill=\"#1d2b3a\">" +
        escaped(person.town.startsWith(QLatin1String("Kab."))
                    ? QStringLiteral("KABUPATEN ") + person.town.mid(5).toUpper()
                    : person.town.toUpper()) +
        "</text>"
        "<text x=\"14\" y=\"58\" font-family=\"sans-serif\" font-size=\"14\" font-weight=\"bold\" "
        "fill=\"#1d2b3a\">NIK</text><text x=\"124\" y=\"58\" font-family=\"sans-serif\" "
        "font-size=\"14\" font-weight=\"bold\" fill=\"#1d2b3a\">: " +
        escaped(person.nik) + "</text>";
    // The lines stand 14 units apart. The three parts of the address below start at 26 instead of
    // 14, which sets them under "Alamat".
    svg += field(76, 14, "Nama", escaped(person.name));
    svg += field(90, 14, "Tempat/Tgl Lahir", born);
    svg += field(104, 14, "Jenis Kelamin", person.woman ? "PEREMPUAN" : "LAKI-LAKI");
    // Shares the height of the line for the sex, so it is placed by hand and not by field(), which
    // would put its value at 124.
    svg += "<text x=\"222\" y=\"104\" " + text + ">Gol. Darah : -</text>";
    svg += field(118, 14, "Alamat", escaped(person.address));
    svg += field(132, 26, "RT/RW", escaped(person.rtRw));
    svg += field(146, 26, "Kel/Desa", escaped(person.village));
    svg += field(160, 26, "Kecamatan", escaped(person.district));
    svg += field(174, 14, "Agama", isHindu(person) ? "HINDU" : "ISLAM");
    svg += field(188, 14, "Status Perkawinan", person.married ? "KAWIN" : "BELUM KAWIN");
    svg += field(202, 14, "Pekerjaan", escaped(person.job));
    svg += field(216, 14, "Kewarganegaraan", "WNI");
    svg += field(230, 14, "Berlaku Hingga", "SEUMUR HIDUP");
    // The photo on its blue backdrop, then the place and day of issue and the signature.
    svg += "<rect x=\"318\" y=\"50\" width=\"92\" height=\"118\" fill=\"#2f6db5\"/>" +
           portrait(person, 322, 54, 0.84) +
           "<text x=\"364\" y=\"186\" text-anchor=\"middle\" font-family=\"sans-serif\" "
           "font-size=\"9\" fill=\"#1d2b3a\">" +
           escaped(placeOf(person.town)) +
           "</text><text x=\"364\" y=\"199\" text-anchor=\"middle\" font-family=\"sans-serif\" "
           "font-size=\"9\" fill=\"#1d2b3a\">" +
           issued.toString(QStringLiteral("dd-MM-yyyy")).toLatin1() +
           "</text><path d=\"M338 224 q8 -16 16 -2 t14 -4 q6 -6 12 2\" stroke=\"#1d2b3a\" "
           "stroke-width=\"1.2\" fill=\"none\"/></svg>";
    return svg;
}

// A picture of 240 by 320 with the portrait at double size, 200 by 250 units from (20, 30). The
// card and the hand come after it and so lie over the shirt. The card here is plain shapes without
// the person's data; likeness to the real card's photo comes from calling the same portrait with
// the same person.
QByteArray DemoPeople::selfie(const DemoPerson &person)
{
    // The person in front of a wall, holding the card below the face.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" height=\"320\" "
           "viewBox=\"0 0 240 320\"><rect width=\"240\" height=\"320\" fill=\"#e9e2d6\"/>"
           "<rect x=\"150\" y=\"20\" width=\"70\" height=\"90\" fill=\"#d7ccb8\"/>"
           "<rect y=\"250\" width=\"240\" height=\"70\" fill=\"#d8cfc0\"/>" +
           portrait(person, 20, 30, 2.0) +
           "<g transform=\"rotate(-8 170 262)\"><rect x=\"128\" y=\"236\" width=\"86\" "
           "height=\"54\" rx=\"4\" fill=\"#b9dcf2\" stroke=\"#7aa6c4\"/>"
           "<rect x=\"190\" y=\"246\" width=\"18\" height=\"24\" fill=\"#2f6db5\"/>"
           "<path d=\"M134 250 h44 M134 258 h50 M134 266 h40 M134 274 h46\" stroke=\"#5a7890\" "
           "stroke-width=\"2\"/></g>"
           "<ellipse cx=\"132\" cy=\"276\" rx=\"12\" ry=\"9\" fill=\"#d29f78\"/></svg>";
}

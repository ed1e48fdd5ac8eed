/*
 * Supplies the fixed choices and labels of the early form page as lists of small text maps, built
 * anew on every call. Months and years use the keys "name" and "value", forms the keys "title" and
 * "format". The form page looks up the last two by these exact strings and makes its pickers in
 * list order, so both the keys and the order matter to it.
 */
#include "lbbpr_form_vm.h"

#include <utility>

namespace {

// The two keys must differ, or the map would keep a single entry. A QMap sorts by key, so the
// order of the two pairs makes no difference to a reader.
QMap<QString, QString>
pair(const char *firstKey, QString first, const char *secondKey, QString second)
{
    return {{QString::fromLatin1(firstKey), std::move(first)},
            {QString::fromLatin1(secondKey), std::move(second)}};
}

// One form: its title and the name format of its file ("LBBPRK-<code>-R-M-...").
LbbprTextMapList formsOf(std::initializer_list<std::pair<const char *, const char *>> forms)
{
    LbbprTextMapList list;
    for (const auto &[title, code] : forms) {
        // Codes are text, not numbers, so leading zeros survive: "0001" gives "Format judul:
        // LBBPRK-0001-R-M-XXXXXXXX-XXXXXX-01.txt". Only the code varies; the runs of X are shown
        // to the user as they stand.
        list.append(pair("title",
                         QString::fromUtf8(title),
                         "format",
                         QStringLiteral("Format judul: LBBPRK-%1-R-M-XXXXXXXX-XXXXXX-01.txt")
                             .arg(QLatin1String(code))));
    }
    return list;
}

} // namespace

// The value is the calendar number as text, without padding: "Januari" has "1" and "Desember" has
// "12".
LbbprTextMapList LbbprFormVm::getMonth()
{
    static const char *const kNames[] = {"Januari",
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
    LbbprTextMapList list;
    // The bound is written out and has to match the length of kNames; a larger one would read past
    // the array.
    for (int i = 0; i < 12; ++i)
        list.append(pair("name", QString::fromLatin1(kNames[i]), "value", QString::number(i + 1)));
    return list;
}

// The value is the position in the list and not the year, so whoever reads a choice has to convert
// it: 2020 carries "5", and the year is 2025 minus the value. The range is fixed and does not move
// with the calendar.
LbbprTextMapList LbbprFormVm::getYear()
{
    LbbprTextMapList list;
    for (int position = 1; position <= 25; ++position)
        list.append(
            pair("name", QString::number(2025 - position), "value", QString::number(position)));
    return list;
}

// Each code is the form number without its dot, so 00.05 becomes "0005". The position decides the
// picker's number and its place among the picked files, so a form inserted in the middle shifts
// all those after it.
LbbprTextMapList LbbprFormVm::getLabelBasicDataBpr()
{
    // The titles stand as the forms name themselves, cut ones included.
    // clang-format off
    return formsOf({
        {"FORM 00.00 - INFORMASI BPR POKOK BPR PELAPOR", "0000"},
        {"FORM 00.01 - DATA KEPEMILIKAN BPR", "0001"},
        {"FORM 00.02 - DATA ANGGOTA DIREKSI DAN DEWAN KOMISARIS BPR", "0002"},
        {"FORM 00.03 - DATA ORGAN PELAKSANA BPR", "0003"},
        {"FORM 00.04 - DATA DAFTAR RINCIAN KANTOR BPR", "0004"},
        {"FORM 00.05 - DATA PIHAK TERKAIT BPR SELAIN PEMILIK ANGGOTA DIREKSI,", "0005"},
        {"FORM 00.06 - DAFTAR MODAL DISETOR, MODAL SUMBANGAN, DAN DANA SETORAN MODAL", "0006"},
        {"FORM 00.07 - DAFTAR PINJAMAN YANG DITERIMA", "0007"},
        {"FORM 00.08 - RINCIAN RASIO KEUANGAN TRIWULANAN", "0008"},
        {"FORM 00.09 - DATA ANGGOTA DIREKSI DAN ANGGOTA DEWAN KOMISARIS YANG", "0009"},
        {"FORM 00.10 - DATA ORGAN PELAKSANA BPR YANG BERHENTI MENJABAT", "0010"},
        {"FORM 00.11 - DATA KANTOR KAS DAN KEGIATAN PELAYANAN KAS", "0011"},
        {"FORM 00.12 - DATA PENUTUPAN KANTOR DAN KEGIATAN PELAYANAN KAS", "0012"},
    });
    // clang-format on
}

// Each code repeats the four digits of its title, and the two have to be changed together. The
// list is not in numeric order: 1000 to 1500 come before 0014 to 0901, so "LBI 0014" is the eighth
// entry and gets dataPicker7. Sorting it would renumber the pickers.
LbbprTextMapList LbbprFormVm::getLabelDataBpr()
{
    // clang-format off
    return formsOf({
        {"LBI 1000 - Rincian Liabilitas Segera", "1000"},
        {"LBI 1100 - Daftar Rekening Tabungan", "1100"},
        {"LBI 1200 - Daftar Rekening Deposito", "1200"},
        {"LBI 1300 - Daftar Rekening Simpanan Dari Bank Lain", "1300"},
        {"LBI 1400 - Rincian Liabilitas Lainnya", "1400"},
        {"LBI 1401 - Daftar Liabilitas Lainnya Lain Lain", "1401"},
        {"LBI 1500 - Daftar Aset Produktif yang Dihapus Buku", "1500"},
        {"LBI 0014 - Data Jenis Nasabah dan Produk Simpanan d", "0014"},
        {"LBI 0015 - Rincian Transaksi Terkait Penilaian Risi", "0015"},
        {"LBI 0100 - Laporan Posisi Keuangan", "0100"},
        {"LBI 0101 - Rekening Administratif", "0101"},
        {"LBI 0200 - Laporan Laba Rugi", "0200"},
        {"LBI 0300 - Laporan Daftar Kas Dalam Valuta Asing", "0300"},
        {"LBI 0400 - Daftar Surat Berharga", "0400"},
        {"LBI 0500 - Laporan Daftar Rekening Penempatan Pada ", "0500"},
        {"LBI 0600 - Daftar Rekening Kredit yg Diberikan", "0600"},
        {"LBI 0601 - Daftar Rekening Agunan", "0601"},
        {"LBI 0700 - Daftar Agunan yang Diambil Alih", "0700"},
        {"LBI 0800 - Daftar Aset Tetap Inventaris dan Aset Ti", "0800"},
        {"LBI 0900 - Rincian Aset Lainnya", "0900"},
        {"LBI 0901 - Daftar Aset Lainnya Lain-lain", "0901"},
    });
    // clang-format on
}

/*
 * Parses and writes the dashboard series, whose entries differ only in their keys and members. A
 * macro line per series lists those pairs once and generates both fromJson and toJson from them,
 * so reading and writing cannot drift apart. The generated methods pass the list to readEntry and
 * writeEntry, which do the work. A template response then wraps a list of entries, and the lines
 * at the end instantiate it for each series.
 */
#include "lbbpr_dashboard_responses.h"

#include "data/model/json_field_reader.h"

#include <QJsonArray>

#include <initializer_list>
#include <utility>

namespace {

// Pairs a JSON key with a pointer to the QString member it fills. Since the member type is fixed,
// a series can list only QString members, and the figures stay texts throughout.
template<typename Entry>
using SeriesField = std::pair<const char *, QString Entry::*>;

// Reads "Period" and the entry's number texts; the first problem fails the entry.
template<typename Entry>
std::optional<Entry>
readEntry(const QJsonObject &json, QString *error, std::initializer_list<SeriesField<Entry>> fields)
{
    // The braced field list gives the compiler nothing to deduce Entry from, so the macro names
    // the type in the call. The list's array lives only until that call ends, so it must not be
    // stored.
    JsonFieldReader reader(json, error);
    Entry entry;
    entry.period = reader.text("Period");
    // A figure that yields no text becomes "0". For TotalAssetData, an object with a Period but no
    // "Aset" gives aset "0", and toJson then writes "Aset" as "0", so the gap is not visible
    // afterwards. Period has no such fallback.
    for (const auto &[key, member] : fields)
        entry.*member = reader.optText(key).value_or(QStringLiteral("0"));
    if (!reader.ok())
        return std::nullopt;
    return entry;
}

template<typename Entry>
QJsonObject writeEntry(const Entry &entry, std::initializer_list<SeriesField<Entry>> fields)
{
    // Starts with Period because it is common to all series and therefore is not in the field
    // lists.
    QJsonObject json{{QStringLiteral("Period"), entry.period}};
    // The key is taken as Latin-1, so keys in the macro lines should stay within that range.
    for (const auto &[key, member] : fields)
        json.insert(QLatin1String(key), entry.*member);
    return json;
}

} // namespace

// One line per series: its entry type and its keys after "Period", in field order.
#define TALVYN_LBBPR_SERIES(Name, ...)                                                             \
    std::optional<Name> Name::fromJson(const QJsonObject &json, QString *error)                    \
    {                                                                                              \
        using E = Name;                                                                            \
        return readEntry<Name>(json, error, {__VA_ARGS__});                                        \
    }                                                                                              \
    QJsonObject Name::toJson() const                                                               \
    {                                                                                              \
        using E = Name;                                                                            \
        return writeEntry<Name>(*this, {__VA_ARGS__});                                             \
    }

// clang-format off
TALVYN_LBBPR_SERIES(TotalAssetData, {"Aset", &E::aset})
TALVYN_LBBPR_SERIES(KomposisiNilaiAsetData, {"Liabilitas", &E::liabilitas}, {"Ekuitas", &E::ekuitas})
TALVYN_LBBPR_SERIES(RasioSolvabilitasData, {"Solvabilitas", &E::solvabilitas})
TALVYN_LBBPR_SERIES(OverviewLabaBebanData, {"Margin_Laba_Bersih", &E::marginLabaBersih},
                    {"Pendapatan", &E::pendapatan}, {"Beban", &E::beban})
TALVYN_LBBPR_SERIES(LabaRugiTahunBerjalanData,
                    {"Laba_Rugi_Tahun_Berjalan", &E::labaRugiTahunBerjalan})
TALVYN_LBBPR_SERIES(RasioLikuiditasData, {"Rasio_Lancar", &E::rasioLancar},
                    {"Rasio_Kas", &E::rasioKas})
TALVYN_LBBPR_SERIES(AsetLancarVsKewajibanLancarData, {"Aset_Lancar", &E::asetLancar},
                    {"Hutang_Lancar", &E::hutangLancar})
TALVYN_LBBPR_SERIES(OverviewLDRData, {"kyd_baki_debet", &E::kydBakiDebet},
                    {"dana_yg_diterima", &E::danaYgDiterima}, {"LDR", &E::ldr})
TALVYN_LBBPR_SERIES(KreditDiberikanVsDanaPihakKetigaData, {"kyd_baki_debet", &E::kydBakiDebet},
                    {"dana_yg_diterima", &E::danaYgDiterima}, {"LDR", &E::ldr})
TALVYN_LBBPR_SERIES(ReturnOnAssetData, {"RoA", &E::roA})
TALVYN_LBBPR_SERIES(OverviewBopoData, {"Beban_Ops", &E::bebanOps}, {"Pend_Ops", &E::pendOps},
                    {"BOPO", &E::bopo})
TALVYN_LBBPR_SERIES(BebanOperasionalVsPendapatanOperasionalData, {"Beban_Ops", &E::bebanOps},
                    {"Pend_Ops", &E::pendOps}, {"BOPO", &E::bopo})
TALVYN_LBBPR_SERIES(KualitasAktivaProduktifData, {"app_yg_diklas", &E::appYgDiklas},
                    {"akt_prod", &E::aktProd}, {"KAP", &E::kap})
// clang-format on

#undef TALVYN_LBBPR_SERIES

template<typename Entry>
std::optional<DashboardSeriesResponse<Entry>>
DashboardSeriesResponse<Entry>::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader reader(json, error);
    // Both texts are read ahead of the ok() test but not stored in the result.
    reader.text("status");
    reader.text("message");
    DashboardSeriesResponse out;
    // Kept as an optional, unlike the bank and region lists, so a reply without a payload stays
    // different from one with an empty list.
    out.payload = reader.list<Entry>("payload", false);
    if (!reader.ok())
        return std::nullopt;
    return out;
}

template<typename Entry>
QJsonObject DashboardSeriesResponse<Entry>::toJson() const
{
    // Only the payload survives a round trip; the status and message that fromJson read are not
    // written back. An unset payload becomes null and an empty one [].
    return {{QStringLiteral("status"), QString()},
            {QStringLiteral("message"), QString()},
            {QStringLiteral("payload"),
             payload ? QJsonValue(JsonFields::modelList(*payload)) : QJsonValue(QJsonValue::Null)}};
}

// The template's methods are defined in this source file, so other sources can link only against
// the types instantiated here. A new series needs its macro line above and a line here; without
// the latter, its users fail at link time. These lines must follow the method definitions.
template struct DashboardSeriesResponse<TotalAssetData>;
template struct DashboardSeriesResponse<KomposisiNilaiAsetData>;
template struct DashboardSeriesResponse<RasioSolvabilitasData>;
template struct DashboardSeriesResponse<OverviewLabaBebanData>;
template struct DashboardSeriesResponse<LabaRugiTahunBerjalanData>;
template struct DashboardSeriesResponse<RasioLikuiditasData>;
template struct DashboardSeriesResponse<AsetLancarVsKewajibanLancarData>;
// OverviewLDRData and the next type read the same three keys but are separate types. Making one an
// alias of the other would instantiate the same response twice, which the language does not allow.
template struct DashboardSeriesResponse<OverviewLDRData>;
template struct DashboardSeriesResponse<KreditDiberikanVsDanaPihakKetigaData>;
template struct DashboardSeriesResponse<ReturnOnAssetData>;
// The same holds for this type and the one after it, which share their three keys.
template struct DashboardSeriesResponse<OverviewBopoData>;
template struct DashboardSeriesResponse<BebanOperasionalVsPendapatanOperasionalData>;
template struct DashboardSeriesResponse<KualitasAktivaProduktifData>;

#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

/*
 * The thirteen data series of the LBBPR dashboard. Each entry names its month
 * in "Period" (a required text such as "2025-07"); every other key holds a
 * decimal number as a JSON text, and an absent or null value reads as "0". A
 * value of another JSON type fails the whole answer, since a chart drawn from
 * a guessed value would mislead.
 *
 * Every series comes in the same envelope: required "status" and "message"
 * texts (not kept) and "payload", a list of entries, or absent or null for no
 * list.
 */

#define TALVYN_LBBPR_SERIES_ENTRY(Name)                                                            \
    static std::optional<Name> fromJson(const QJsonObject &json, QString *error = nullptr);        \
    QJsonObject toJson() const;                                                                    \
    bool operator==(const Name &) const = default;

struct TotalAssetData
{
    QString period;
    QString aset;
    TALVYN_LBBPR_SERIES_ENTRY(TotalAssetData)
};

struct KomposisiNilaiAsetData
{
    QString period;
    QString liabilitas;
    QString ekuitas;
    TALVYN_LBBPR_SERIES_ENTRY(KomposisiNilaiAsetData)
};

struct RasioSolvabilitasData
{
    QString period;
    QString solvabilitas;
    TALVYN_LBBPR_SERIES_ENTRY(RasioSolvabilitasData)
};

struct OverviewLabaBebanData
{
    QString period;
    QString marginLabaBersih;
    QString pendapatan;
    QString beban;
    TALVYN_LBBPR_SERIES_ENTRY(OverviewLabaBebanData)
};

struct LabaRugiTahunBerjalanData
{
    QString period;
    QString labaRugiTahunBerjalan;
    TALVYN_LBBPR_SERIES_ENTRY(LabaRugiTahunBerjalanData)
};

struct RasioLikuiditasData
{
    QString period;
    QString rasioLancar;
    QString rasioKas;
    TALVYN_LBBPR_SERIES_ENTRY(RasioLikuiditasData)
};

struct AsetLancarVsKewajibanLancarData
{
    QString period;
    QString asetLancar;
    QString hutangLancar;
    TALVYN_LBBPR_SERIES_ENTRY(AsetLancarVsKewajibanLancarData)
};

struct OverviewLDRData
{
    QString period;
    QString kydBakiDebet;
    QString danaYgDiterima;
    QString ldr;
    TALVYN_LBBPR_SERIES_ENTRY(OverviewLDRData)
};

struct KreditDiberikanVsDanaPihakKetigaData
{
    QString period;
    QString kydBakiDebet;
    QString danaYgDiterima;
    QString ldr;
    TALVYN_LBBPR_SERIES_ENTRY(KreditDiberikanVsDanaPihakKetigaData)
};

struct ReturnOnAssetData
{
    QString period;
    QString roA;
    TALVYN_LBBPR_SERIES_ENTRY(ReturnOnAssetData)
};

struct OverviewBopoData
{
    QString period;
    QString bebanOps;
    QString pendOps;
    QString bopo;
    TALVYN_LBBPR_SERIES_ENTRY(OverviewBopoData)
};

struct BebanOperasionalVsPendapatanOperasionalData
{
    QString period;
    QString bebanOps;
    QString pendOps;
    QString bopo;
    TALVYN_LBBPR_SERIES_ENTRY(BebanOperasionalVsPendapatanOperasionalData)
};

// "app_yg_diklas" and "akt_prod" are type-tested and kept; the charts read only "KAP".
struct KualitasAktivaProduktifData
{
    QString period;
    QString appYgDiklas;
    QString aktProd;
    QString kap;
    TALVYN_LBBPR_SERIES_ENTRY(KualitasAktivaProduktifData)
};

#undef TALVYN_LBBPR_SERIES_ENTRY

// The envelope of one series.
template<typename Entry>
struct DashboardSeriesResponse
{
    std::optional<QList<Entry>> payload;

    static std::optional<DashboardSeriesResponse> fromJson(const QJsonObject &json,
                                                           QString *error = nullptr);
    QJsonObject toJson() const;
};

using DashboardTotalAssetResponse = DashboardSeriesResponse<TotalAssetData>;
using DashboardKomposisiNilaiAsetResponse = DashboardSeriesResponse<KomposisiNilaiAsetData>;
using DashboardRasioSolvabilitasResponse = DashboardSeriesResponse<RasioSolvabilitasData>;
using DashboardOverviewLabaBebanResponse = DashboardSeriesResponse<OverviewLabaBebanData>;
using DashboardLabaRugiTahunBerjalanResponse = DashboardSeriesResponse<LabaRugiTahunBerjalanData>;
using DashboardRasioLikuiditasResponse = DashboardSeriesResponse<RasioLikuiditasData>;
using DashboardAsetLancarVsKewajibanLancarResponse =
    DashboardSeriesResponse<AsetLancarVsKewajibanLancarData>;
using DashboardOverviewLDRResponse = DashboardSeriesResponse<OverviewLDRData>;
using DashboardKreditDiberikanVsDanaPihakKetigaResponse =
    DashboardSeriesResponse<KreditDiberikanVsDanaPihakKetigaData>;
using DashboardReturnOnAssetResponse = DashboardSeriesResponse<ReturnOnAssetData>;
using DashboardOverviewBopoResponse = DashboardSeriesResponse<OverviewBopoData>;
using DashboardBebanOperasionalVsPendapatanOperasionalResponse =
    DashboardSeriesResponse<BebanOperasionalVsPendapatanOperasionalData>;
using DashboardKualitasAktivaProduktifResponse =
    DashboardSeriesResponse<KualitasAktivaProduktifData>;

// clang-format off
extern template struct DashboardSeriesResponse<TotalAssetData>;
extern template struct DashboardSeriesResponse<KomposisiNilaiAsetData>;
extern template struct DashboardSeriesResponse<RasioSolvabilitasData>;
extern template struct DashboardSeriesResponse<OverviewLabaBebanData>;
extern template struct DashboardSeriesResponse<LabaRugiTahunBerjalanData>;
extern template struct DashboardSeriesResponse<RasioLikuiditasData>;
extern template struct DashboardSeriesResponse<AsetLancarVsKewajibanLancarData>;
extern template struct DashboardSeriesResponse<OverviewLDRData>;
extern template struct DashboardSeriesResponse<KreditDiberikanVsDanaPihakKetigaData>;
extern template struct DashboardSeriesResponse<ReturnOnAssetData>;
extern template struct DashboardSeriesResponse<OverviewBopoData>;
extern template struct DashboardSeriesResponse<BebanOperasionalVsPendapatanOperasionalData>;
extern template struct DashboardSeriesResponse<KualitasAktivaProduktifData>;
// clang-format on

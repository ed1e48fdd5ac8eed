#pragma once

#include "app/components/internal/chart/dashboard_chart_vm.h"

#include <QString>
#include <QStringList>

#include <optional>

/*
 * The items of the six two-series charts, one per entry of a series answer.
 * Each knows its series request, how an entry becomes an item and which of
 * the entry's texts count for the axis bound. A value that does not read
 * fails the whole load: half a chart would mislead.
 */

struct KomposisiNilaiAsetItem
{
    using Entry = KomposisiNilaiAsetData;
    static constexpr const char *kName = "komposisiNilaiAsetChart";
    // Shows the no-data placeholder, not a spinner, before its first load.
    static constexpr bool kStartsEmpty = true;
    static SeriesMethod<Entry> method() { return &LbbprRepository::getDashboardKomposisiNilaiAset; }

    QString period;
    double liabilitas = 0;
    double liabilitasShare = 0; // percent of the sum
    double ekuitas = 0;
    double ekuitasShare = 0;
    double sum = 0;

    static std::optional<KomposisiNilaiAsetItem>
    fromEntry(const Entry &entry, QStringList *boundTexts, QString *error);
    bool operator==(const KomposisiNilaiAsetItem &) const = default;
};

// The income-and-expense item; the net margin is read (and must be a number) but not kept.
struct OvvLabaBebanAndMarginLabaBersihItem
{
    using Entry = OverviewLabaBebanData;
    static constexpr const char *kName = "ovvLabaBebanChart";
    static constexpr bool kStartsEmpty = false;
    static SeriesMethod<Entry> method() { return &LbbprRepository::getDashboardOvvLabaBeban; }

    QString period;
    double pendapatan = 0;
    double beban = 0;

    static std::optional<OvvLabaBebanAndMarginLabaBersihItem>
    fromEntry(const Entry &entry, QStringList *boundTexts, QString *error);
    bool operator==(const OvvLabaBebanAndMarginLabaBersihItem &) const = default;
};

struct OverviewRasioLikuiditasItem
{
    using Entry = RasioLikuiditasData;
    static constexpr const char *kName = "overviewRasioLikuiditasChart";
    static constexpr bool kStartsEmpty = false;
    static SeriesMethod<Entry> method() { return &LbbprRepository::getDashboardRasioLikuiditas; }

    QString period;
    double rasioLancar = 0; // percent
    double rasioKas = 0;    // percent

    static std::optional<OverviewRasioLikuiditasItem>
    fromEntry(const Entry &entry, QStringList *boundTexts, QString *error);
    bool operator==(const OverviewRasioLikuiditasItem &) const = default;
};

// Liabilities before assets, the reverse of the entry.
struct AsetLancarVsKewajibanLancarItem
{
    using Entry = AsetLancarVsKewajibanLancarData;
    static constexpr const char *kName = "asetLancarVsKewajibanLancarChart";
    static constexpr bool kStartsEmpty = false;
    static SeriesMethod<Entry> method()
    {
        return &LbbprRepository::getDashboardAsetLancarVsKewajibanLancar;
    }

    QString period;
    qint64 hutangLancar = 0;
    qint64 asetLancar = 0;

    static std::optional<AsetLancarVsKewajibanLancarItem>
    fromEntry(const Entry &entry, QStringList *boundTexts, QString *error);
    bool operator==(const AsetLancarVsKewajibanLancarItem &) const = default;
};

struct KreditDiberikanVsDanaPihakKetigaItem
{
    using Entry = KreditDiberikanVsDanaPihakKetigaData;
    static constexpr const char *kName = "kreditDiberikanVsDanaPihakKetigaChart";
    static constexpr bool kStartsEmpty = false;
    static SeriesMethod<Entry> method()
    {
        return &LbbprRepository::getDashboardKreditDiberikanVsDanaPihakKetiga;
    }

    QString period;
    double kreditDiberikan = 0;
    double danaPihakKetiga = 0;
    double ldr = 0; // percent, shown only in the tooltip

    static std::optional<KreditDiberikanVsDanaPihakKetigaItem>
    fromEntry(const Entry &entry, QStringList *boundTexts, QString *error);
    bool operator==(const KreditDiberikanVsDanaPihakKetigaItem &) const = default;
};

struct BebanOperasionalVsPendapatanOperasionalItem
{
    using Entry = BebanOperasionalVsPendapatanOperasionalData;
    static constexpr const char *kName = "bebanOperasionalVsPendapatanOperasionalChart";
    static constexpr bool kStartsEmpty = false;
    static SeriesMethod<Entry> method()
    {
        return &LbbprRepository::getDashboardBebanOperasionalVsPendapatanOperasional;
    }

    QString period;
    qint64 bebanOperasional = 0;
    qint64 pendapatanOperasional = 0;
    double bopo = 0; // percent, shown only in the tooltip

    static std::optional<BebanOperasionalVsPendapatanOperasionalItem>
    fromEntry(const Entry &entry, QStringList *boundTexts, QString *error);
    bool operator==(const BebanOperasionalVsPendapatanOperasionalItem &) const = default;
};

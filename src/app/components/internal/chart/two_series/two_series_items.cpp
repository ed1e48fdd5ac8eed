/*
 * Turns the text fields of a series answer's entries into typed chart items. Each fromEntry copies
 * the period, parses its numbers with the two readers below, and only when all have read does it
 * derive percentages and append to boundTexts the texts that count for the axis bound.
 * TwoSeriesChartVM::itemsOf passes one boundTexts list through all entries of an answer, so the
 * bound covers the whole series.
 */
#include "two_series_items.h"

#include "app/components/internal/chart/chart_texts.h"

namespace {

// On failure *value stays untouched and the error, if the caller gave a place for it, names the
// entry's key.
bool readReal(const QString &text, const char *key, double *value, QString *error)
{
    const std::optional<double> read = ChartTexts::real(text);
    if (!read) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key));
        return false;
    }
    *value = *read;
    return true;
}

// Same contract as readReal, but with a qint64, which can hold whole amounts beyond 2^53 that a
// double would round.
bool readWhole(const QString &text, const char *key, qint64 *value, QString *error)
{
    const std::optional<qint64> read = ChartTexts::whole(text);
    if (!read) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a whole number").arg(QLatin1String(key));
        return false;
    }
    *value = *read;
    return true;
}

// Seventeen significant digits identify a double exactly, so nothing is lost on the way into
// boundTexts; 0.1 becomes 0.10000000000000001.
QString decimalText(double value)
{
    return QString::number(value, 'g', 17);
}

} // namespace

std::optional<KomposisiNilaiAsetItem>
KomposisiNilaiAsetItem::fromEntry(const Entry &entry, QStringList *boundTexts, QString *error)
{
    KomposisiNilaiAsetItem item;
    item.period = entry.period;
    // The || stops at the first field that fails, so the error names that one and boundTexts stays
    // as it was.
    if (!readReal(entry.liabilitas, "Liabilitas", &item.liabilitas, error) ||
        !readReal(entry.ekuitas, "Ekuitas", &item.ekuitas, error))
        return std::nullopt;
    item.sum = item.ekuitas + item.liabilitas;
    // A period whose parts sum to 0 has no shares to speak of: both read 0.
    if (item.sum != 0) {
        // With liabilitas 30 and ekuitas 90 the sum is 120 and the shares are 25 and 75.
        item.liabilitasShare = item.liabilitas / item.sum * 100;
        item.ekuitasShare = item.ekuitas / item.sum * 100;
    }
    // The sum, not its parts, counts for the bound: 30 and 90 enter as 120.
    boundTexts->append(decimalText(item.sum));
    return item;
}

std::optional<OvvLabaBebanAndMarginLabaBersihItem> OvvLabaBebanAndMarginLabaBersihItem::fromEntry(
    const Entry &entry, QStringList *boundTexts, QString *error)
{
    OvvLabaBebanAndMarginLabaBersihItem item;
    item.period = entry.period;
    double margin = 0;
    if (!readReal(entry.pendapatan, "Pendapatan", &item.pendapatan, error) ||
        !readReal(entry.beban, "Beban", &item.beban, error) ||
        !readReal(entry.marginLabaBersih, "Margin_Laba_Bersih", &margin, error))
        return std::nullopt;
    // These values are kept unscaled, so the entry's own texts already state the numbers the bound
    // needs.
    boundTexts->append(entry.pendapatan);
    boundTexts->append(entry.beban);
    return item;
}

std::optional<OverviewRasioLikuiditasItem>
OverviewRasioLikuiditasItem::fromEntry(const Entry &entry, QStringList *boundTexts, QString *error)
{
    OverviewRasioLikuiditasItem item;
    item.period = entry.period;
    if (!readReal(entry.rasioLancar, "Rasio_Lancar", &item.rasioLancar, error) ||
        !readReal(entry.rasioKas, "Rasio_Kas", &item.rasioKas, error))
        return std::nullopt;
    // Scaled before the bound texts are made, so item and bound agree: a ratio of 1.25 is kept as
    // 125 and enters the bound as 125.
    item.rasioLancar *= 100;
    item.rasioKas *= 100;
    boundTexts->append(decimalText(item.rasioLancar));
    boundTexts->append(decimalText(item.rasioKas));
    return item;
}

std::optional<AsetLancarVsKewajibanLancarItem> AsetLancarVsKewajibanLancarItem::fromEntry(
    const Entry &entry, QStringList *boundTexts, QString *error)
{
    AsetLancarVsKewajibanLancarItem item;
    item.period = entry.period;
    if (!readWhole(entry.hutangLancar, "Hutang_Lancar", &item.hutangLancar, error) ||
        !readWhole(entry.asetLancar, "Aset_Lancar", &item.asetLancar, error))
        return std::nullopt;
    boundTexts->append(entry.asetLancar);
    boundTexts->append(entry.hutangLancar);
    return item;
}

std::optional<KreditDiberikanVsDanaPihakKetigaItem> KreditDiberikanVsDanaPihakKetigaItem::fromEntry(
    const Entry &entry, QStringList *boundTexts, QString *error)
{
    KreditDiberikanVsDanaPihakKetigaItem item;
    item.period = entry.period;
    if (!readReal(entry.kydBakiDebet, "kyd_baki_debet", &item.kreditDiberikan, error) ||
        !readReal(entry.danaYgDiterima, "dana_yg_diterima", &item.danaPihakKetiga, error) ||
        !readReal(entry.ldr, "LDR", &item.ldr, error))
        return std::nullopt;
    // Becomes a percentage (0.5 turns into 50) and stays out of boundTexts, as it does not share
    // the axis of the two amounts.
    item.ldr *= 100;
    boundTexts->append(entry.kydBakiDebet);
    boundTexts->append(entry.danaYgDiterima);
    return item;
}

std::optional<BebanOperasionalVsPendapatanOperasionalItem>
BebanOperasionalVsPendapatanOperasionalItem::fromEntry(const Entry &entry,
                                                       QStringList *boundTexts,
                                                       QString *error)
{
    BebanOperasionalVsPendapatanOperasionalItem item;
    item.period = entry.period;
    if (!readWhole(entry.bebanOps, "Beban_Ops", &item.bebanOperasional, error) ||
        !readWhole(entry.pendOps, "Pend_Ops", &item.pendapatanOperasional, error) ||
        !readReal(entry.bopo, "BOPO", &item.bopo, error))
        return std::nullopt;
    // Percent as well, and kept out of the bound, yet a BOPO text that does not read still fails
    // the entry.
    item.bopo *= 100;
    boundTexts->append(entry.bebanOps);
    boundTexts->append(entry.pendOps);
    return item;
}

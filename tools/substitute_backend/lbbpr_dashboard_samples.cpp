/*
 * Invents a bank's monthly books and derives from them the chart series that the dashboard
 * addresses answer with. One loop carries total assets and the year's profit from month to month,
 * draws the other figures as shares of them, stores the books of each month and adds chart entries
 * only for the last six. The finished arrays are then filed under their addresses. All draws come
 * from one generator with a fixed seed, so the order of the calculations is part of the result.
 */
#include "lbbpr_dashboard_samples.h"

#include <QJsonObject>

#include <random>

namespace {

QString periodOf(QDate month)
{
    return QStringLiteral("%1-%2").arg(month.year()).arg(month.month(), 2, 10, QLatin1Char('0'));
}

// Drops the fraction instead of rounding, the same cut the books get, so an amount in a chart
// agrees with the one in the books to the last unit.
QString whole(double value)
{
    return QString::number(qint64(value));
}

QString real(double value)
{
    return QString::number(value, 'f', 4);
}

} // namespace

void LbbprDashboardSamples::apply(LbbprSampleData &data, QDate lastMonth)
{
    // Any day of the month may be passed in; both ends are set to the first so that the month
    // comparisons below hold. For June 2025 the books run from January 2023, 30 months, and the
    // charts from January 2025.
    const QDate last(lastMonth.year(), lastMonth.month(), 1);
    const QDate firstShown = last.addMonths(-5);
    // The bank's books month by month from the January two years before the
    // last month (so every report period of the history has its books, and the
    // year-to-date profit of the first month shown starts from its January):
    // each month grows from the one before by its own amount, and the figures
    // of a month derive from its balance sheet, so they hold together
    // (third-party funds within the liabilities, the year's profit the sum of
    // its months' margins). The sample report files state the same books.
    std::mt19937 dice(20'250'601);
    // One draw gives a value between middle - spread and middle + spread in 2001 even steps. Each
    // call uses up one number, so a call added, removed or moved changes every figure drawn after
    // it.
    const auto around = [&dice](double middle, double spread) {
        return middle + spread * (double(dice() % 2001) / 1000.0 - 1.0);
    };
    QJsonArray totalAssets, composition, solvency, incomeExpense, profit, liquidity, current, ldr,
        loans, roa, bopo, operating, kap;
    double assets = 162'000'000'000.0;
    double yearToDate = 0;
    data.books.clear();
    for (QDate month(last.year() - 2, 1, 1); month <= last; month = month.addMonths(1)) {
        // The monthly change lies between -0.15% and +1.05%, so assets mostly grow but can slip a
        // little.
        assets *= 1.0 + around(0.0045, 0.006);
        const double liabilities = assets * around(0.845, 0.008);
        const double equity = assets - liabilities;
        const double funds = liabilities * around(0.87, 0.02);
        const double credit = funds * around(0.82, 0.035);
        const double income = assets * around(0.0125, 0.0012);
        const double expense = income * around(0.86, 0.035);
        // The reset comes before the month's margin is added, so January's total is January's own
        // margin. Expense is at most 89.5% of income, which means the total rises with each month
        // of a year.
        if (month.month() == 1)
            yearToDate = 0;
        yearToDate += income - expense;
        const double currentAssets = assets * around(0.33, 0.015);
        const double currentLiabilities = liabilities * around(0.29, 0.015);
        const double cash = assets * around(0.055, 0.008);
        const double opIncome = income * around(0.94, 0.015);
        const double opExpense = expense * around(0.93, 0.015);
        const double classified = credit * around(0.028, 0.005);
        const double productive = credit * around(1.12, 0.02);
        const double placements = assets * around(0.19, 0.02);
        const double fixedAssets = assets * around(0.035, 0.005);

        LbbprBooks books;
        books.cash = qint64(cash);
        books.placements = qint64(placements);
        books.loans = qint64(credit);
        books.fixedAssets = qint64(fixedAssets);
        // The remainder is taken from the whole numbers already cut, not drawn by itself, so the
        // five asset items add up to the total exactly. The four drawn items reach at most about
        // 96% of assets, which keeps this one positive. The liabilities side, income and expense
        // are closed in the same way.
        books.otherAssets =
            qint64(assets) - books.cash - books.placements - books.loans - books.fixedAssets;
        books.funds = qint64(funds);
        books.otherLiabilities = qint64(liabilities) - books.funds;
        books.equity = qint64(assets) - qint64(liabilities);
        books.operatingIncome = qint64(opIncome);
        books.otherIncome = qint64(income) - books.operatingIncome;
        books.operatingExpense = qint64(opExpense);
        books.otherExpense = qint64(expense) - books.operatingExpense;
        data.books.insert(LbbprSampleData::periodKey(month.year(), month.month()), books);
        // Skipping comes only after the draws and the books: earlier months still need their
        // books, and they feed the assets and profit of the months shown.
        if (month < firstShown)
            continue;

        const QString period = periodOf(month);
        totalAssets.append(QJsonObject{{"Period", period}, {"Aset", whole(assets)}});
        composition.append(QJsonObject{
            {"Period", period}, {"Liabilitas", whole(liabilities)}, {"Ekuitas", whole(equity)}});
        solvency.append(
            QJsonObject{{"Period", period}, {"Solvabilitas", real(equity / liabilities)}});
        incomeExpense.append(QJsonObject{{"Period", period},
                                         {"Margin_Laba_Bersih", whole(income - expense)},
                                         {"Pendapatan", whole(income)},
                                         {"Beban", whole(expense)}});
        profit.append(
            QJsonObject{{"Period", period}, {"Laba_Rugi_Tahun_Berjalan", whole(yearToDate)}});
        liquidity.append(QJsonObject{{"Period", period},
                                     {"Rasio_Lancar", real(currentAssets / currentLiabilities)},
                                     {"Rasio_Kas", real(cash / currentLiabilities)}});
        current.append(QJsonObject{{"Period", period},
                                   {"Aset_Lancar", whole(currentAssets)},
                                   {"Hutang_Lancar", whole(currentLiabilities)}});
        // Two charts take the same entry, so the ratio and the amounts behind it cannot differ.
        // The ratio is a fraction, 0.8200 at the middle of its range.
        const QJsonObject loanEntry{{"Period", period},
                                    {"kyd_baki_debet", whole(credit)},
                                    {"dana_yg_diterima", whole(funds)},
                                    {"LDR", real(credit / funds)}};
        ldr.append(loanEntry);
        loans.append(loanEntry);
        // The year's profit so far, as a yearly rate of the assets.
        roa.append(QJsonObject{{"Period", period},
                               {"RoA", real(yearToDate * 12.0 / month.month() / assets)}});
        const QJsonObject operatingEntry{{"Period", period},
                                         {"Beban_Ops", whole(opExpense)},
                                         {"Pend_Ops", whole(opIncome)},
                                         {"BOPO", real(opExpense / opIncome)}};
        bopo.append(operatingEntry);
        operating.append(operatingEntry);
        // Unlike the other ratios this one is a percentage: classified assets of 2.8% of credit
        // against productive assets of 112% of it give 2.5000.
        kap.append(QJsonObject{{"Period", period},
                               {"app_yg_diklas", whole(classified)},
                               {"akt_prod", whole(productive)},
                               {"KAP", real(classified / productive * 100.0)}});
    }
    data.periods.clear();
    for (int k = 5; k >= 0; --k) {
        // The summary's periods, oldest first; the last two are still open.
        const QDate month = last.addMonths(-k);
        // k counts months back from the last one. The four older months have all 41 items, the
        // month before last has 13 and the last has 12.
        const bool finished = k >= 2;
        data.periods.append(QJsonObject{{"month", month.month()},
                                        {"year", month.year()},
                                        {"uploaded", finished ? 41 : 12 + k},
                                        {"total_required_data", 41}});
    }
    // The keys are the request paths, so they have to match the addresses asked for letter by
    // letter.
    data.series.insert(QStringLiteral("/lbbpr/total-assets"), totalAssets);
    data.series.insert(QStringLiteral("/lbbpr/komposisi-nilai-aset"), composition);
    data.series.insert(QStringLiteral("/lbbpr/rasio-solvabilitas"), solvency);
    data.series.insert(QStringLiteral("/lbbpr/laba-dan-beban"), incomeExpense);
    data.series.insert(QStringLiteral("/lbbpr/laba-rugi-tahun-berjalan"), profit);
    data.series.insert(QStringLiteral("/lbbpr/rasio-likuiditas"), liquidity);
    data.series.insert(QStringLiteral("/lbbpr/aspek-lancar-vs-kewajiban-lancar"), current);
    data.series.insert(QStringLiteral("/lbbpr/ldr"), ldr);
    data.series.insert(QStringLiteral("/lbbpr/kredit-diberikan-vs-dana-pihak-ketiga"), loans);
    data.series.insert(QStringLiteral("/lbbpr/return-on-asset"), roa);
    data.series.insert(QStringLiteral("/lbbpr/bopo"), bopo);
    data.series.insert(QStringLiteral("/lbbpr/beban-operasional-vs-pendapatan-operasional"),
                       operating);
    data.series.insert(QStringLiteral("/lbbpr/kualitas-aktiva-produktif"), kap);
}

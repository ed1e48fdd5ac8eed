#include "lbbpr_dashboard_samples.h"

#include <QJsonObject>

namespace {

QString periodOf(QDate month)
{
    return QStringLiteral("%1-%2").arg(month.year()).arg(month.month(), 2, 10, QLatin1Char('0'));
}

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
    const QDate last(lastMonth.year(), lastMonth.month(), 1);
    QJsonArray totalAssets, composition, solvency, incomeExpense, profit, liquidity, current, ldr,
        loans, roa, bopo, operating, kap;
    data.periods.clear();
    for (int k = 5; k >= 0; --k) {
        const QDate month = last.addMonths(-k);
        const QString period = periodOf(month);
        const double step = 5 - k; // 0 for the oldest month
        const double assets = 182'500'000'000.0 + step * 3'250'000'000.0;
        const double liabilities = assets * (0.78 - step * 0.004);
        const double income = 4'100'000'000.0 + step * 210'000'000.0;
        const double expense = 3'350'000'000.0 + step * 95'000'000.0;
        const double currentAssets = 61'000'000'000.0 + step * 1'400'000'000.0;
        const double currentLiabilities = 44'000'000'000.0 + step * 650'000'000.0;
        const double credit = 128'000'000'000.0 + step * 2'100'000'000.0;
        const double funds = 151'000'000'000.0 + step * 1'700'000'000.0;
        const double opExpense = 2'900'000'000.0 + step * 60'000'000.0;
        const double opIncome = 3'500'000'000.0 + step * 140'000'000.0;

        totalAssets.append(QJsonObject{{"Period", period}, {"Aset", whole(assets)}});
        composition.append(QJsonObject{{"Period", period},
                                       {"Liabilitas", whole(liabilities)},
                                       {"Ekuitas", whole(assets - liabilities)}});
        solvency.append(
            QJsonObject{{"Period", period}, {"Solvabilitas", real(0.18 + step * 0.012)}});
        incomeExpense.append(QJsonObject{{"Period", period},
                                         {"Margin_Laba_Bersih", whole(income - expense)},
                                         {"Pendapatan", whole(income)},
                                         {"Beban", whole(expense)}});
        profit.append(QJsonObject{{"Period", period},
                                  {"Laba_Rugi_Tahun_Berjalan", whole((step + 1) * 610'000'000.0)}});
        liquidity.append(QJsonObject{{"Period", period},
                                     {"Rasio_Lancar", real(currentAssets / currentLiabilities)},
                                     {"Rasio_Kas", real(0.21 + step * 0.015)}});
        current.append(QJsonObject{{"Period", period},
                                   {"Aset_Lancar", whole(currentAssets)},
                                   {"Hutang_Lancar", whole(currentLiabilities)}});
        const QJsonObject loanEntry{{"Period", period},
                                    {"kyd_baki_debet", whole(credit)},
                                    {"dana_yg_diterima", whole(funds)},
                                    {"LDR", real(credit / funds)}};
        ldr.append(loanEntry);
        loans.append(loanEntry);
        roa.append(QJsonObject{{"Period", period}, {"RoA", real(0.0105 + step * 0.0011)}});
        const QJsonObject operatingEntry{{"Period", period},
                                         {"Beban_Ops", whole(opExpense)},
                                         {"Pend_Ops", whole(opIncome)},
                                         {"BOPO", real(opExpense / opIncome)}};
        bopo.append(operatingEntry);
        operating.append(operatingEntry);
        kap.append(QJsonObject{{"Period", period},
                               {"app_yg_diklas", whole(3'100'000'000.0 - step * 90'000'000.0)},
                               {"akt_prod", whole(credit)},
                               {"KAP", real(2.4 - step * 0.07)}});

        // The summary's periods, oldest first; the last two are still open.
        const bool finished = k >= 2;
        data.periods.append(QJsonObject{{"month", month.month()},
                                        {"year", month.year()},
                                        {"uploaded", finished ? 41 : 17 - int(step)},
                                        {"total_required_data", 41}});
    }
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

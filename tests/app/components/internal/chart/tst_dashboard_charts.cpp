/*
 * Feeds literal entries to the chart view models and compares the returned points, texts and
 * bounds, then hands configs to charts and canvases and checks what they label, touch and paint.
 * The helpers at the top build input pairs and configs and flatten results into lists or strings,
 * so that one comparison covers a whole series or tooltip. The parsers return an optional, so the
 * tests first verify that a result exists and only then read it; a refusal is checked as an empty
 * optional plus an error text. Each test builds its own data, and the shared setup is the
 * environment started once before the first test.
 */
#include "app/components/internal/chart/chart_texts.h"
#include "app/components/internal/chart/components/chart_canvas.h"
#include "app/components/internal/chart/components/legend/chart_legend.h"
#include "app/components/internal/chart/line/rasio_solvabilitas/rasio_solvabilitas.h"
#include "app/components/internal/chart/line/six_month/six_month_chart.h"
#include "app/components/internal/chart/two_series/two_series_chart.h"
#include "app/screen/dashboard_detail/dashboard_detail_vm.h"
#include "support/component_env.h"

#include <QTest>

namespace {

using Pairs = QList<std::pair<QString, QString>>;

// Six months of one value each, for the window tests: every month from July
// of the year before to March of the year after, in the order given.
Pairs monthsAround(int year)
{
    // Gives 6 + 12 + 1 = 19 pairs, ending with January of the following year. For 2025 that is
    // "2024-07" to "2026-01", wider on both sides than a six-month window ending in January, June
    // or December 2025.
    Pairs pairs;
    // The month is padded to two digits because periods are sorted as text: "2024-7" would not
    // sort where "2024-07" does.
    for (int m = 7; m <= 12; ++m)
        pairs.append({QStringLiteral("%1-%2").arg(year - 1).arg(m, 2, 10, QLatin1Char('0')), "1"});
    for (int m = 1; m <= 12; ++m)
        pairs.append({QStringLiteral("%1-%2").arg(year).arg(m, 2, 10, QLatin1Char('0')), "1"});
    // The one entry later than the given year. It shares its month with the first January but not
    // its year, so a window that compared months alone would let it in.
    pairs.append({QStringLiteral("%1-01").arg(year + 1), "1"});
    return pairs;
}

// Reads the titles in stored order without sorting them, so a comparison with the expected list
// also checks the order of the periods.
QStringList titlesOf(const SixMonthChartData &data)
{
    QStringList titles;
    for (const SixMonthPoint &point : data.bottomData)
        titles << point.title;
    return titles;
}

// Takes the plotted numbers after any scaling, in point order; a ratio given as "0.5" may
// therefore show up here as 50.
QList<double> valuesOf(const SixMonthChartData &data)
{
    QList<double> values;
    for (const SixMonthPoint &point : data.leftData)
        values << point.value;
    return values;
}

// Marks each run as header (H:) or body (B:) and closes it with a bar. Line breaks inside a run
// are kept, so "a\n" followed by "b" becomes "B:a\n|B:b|" and a lost or extra break makes the
// comparison fail.
QString textOf(const ChartTooltip &runs)
{
    QString text;
    for (const ChartTooltipRun &run : runs)
        text += (run.header ? "H:" : "B:") + run.text + "|";
    return text;
}

// Builds the smallest config the canvas tests need: one blue series, period labels that are the
// plain index, and a tooltip of one body run with that index. Passing no minY leaves the lower
// bound for the canvas to work out. Callers change single fields of the result before they build a
// canvas from it.
ChartConfig lineConfig(QList<double> values, double maxY, std::optional<double> minY)
{
    ChartConfig config;
    config.series = {ChartSeries{std::move(values), Qt::blue, std::nullopt}};
    config.maxY = maxY;
    config.minY = minY;
    config.leftLabel = [](double v, double r) { return LineChartUtils::compactValue(v, r); };
    config.bottomLabel = [](int k) { return QString::number(k); };
    config.tooltip = [](int k) { return ChartTooltip{{QString::number(k), false}}; };
    return config;
}

} // namespace

/*
 * The dashboard charts' own rules, without a backend: the six-month window
 * and its texts, the two-series items and bounds, the solvency items, the
 * upload summary, and what the painted chart touches and labels.
 */
class TestDashboardCharts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once, before the first test function and its data rows.
    void initTestCase() { ComponentEnv::init(); }

    // Qt Test finds this by its _data suffix and runs sixMonthWindow once per row. The window is
    // the month of the given date and the five before it. The days differ on purpose (1, 20, 30,
    // 31): 1 February gives the whole of September to February, just as a later day would.
    void sixMonthWindow_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("titles");
        // clang-format off
        QTest::newRow("January") << QDate(2025, 1, 20) << QStringList{"Aug 2024", "Sep 2024", "Oct 2024", "Nov 2024", "Dec 2024", "Jan 2025"};
        QTest::newRow("February") << QDate(2025, 2, 1) << QStringList{"Sep 2024", "Oct 2024", "Nov 2024", "Dec 2024", "Jan 2025", "Feb 2025"};
        // The window here lies within one year, while the rows above have to reach back into 2024.
        QTest::newRow("June") << QDate(2025, 6, 30) << QStringList{"Jan 2025", "Feb 2025", "Mar 2025", "Apr 2025", "May 2025", "Jun 2025"};
        // The next January is after the window.
        QTest::newRow("December") << QDate(2025, 12, 31) << QStringList{"Jul 2025", "Aug 2025", "Sep 2025", "Oct 2025", "Nov 2025", "Dec 2025"};
        // clang-format on
    }
    void sixMonthWindow()
    {
        QFETCH(QDate, today);
        QFETCH(QStringList, titles);
        // The input is turned round so that the expected titles come out only if the plot sorts
        // the periods oldest first.
        Pairs newestFirst = monthsAround(2025);
        std::reverse(newestFirst.begin(), newestFirst.end());
        const auto plot = SixMonthChartVM::plot(SixMonthMember::TotalAsset, newestFirst, today);
        QVERIFY(plot);
        QCOMPARE(titlesOf(plot->chartData), titles);
        // Of the 19 months just six may remain, and their positions are renumbered from 0 to 5
        // rather than kept from the input.
        QCOMPARE(plot->chartData.leftData.size(), 6);
        QCOMPARE(plot->chartData.leftData.last().index, 5);
    }

    // Which periods stay, in which order, at which positions.
    void sixMonthPeriods_data()
    {
        // The test runs these rows with 5 June 2025 as today, so the window is January to June
        // 2025.
        QTest::addColumn<QStringList>("periods");
        QTest::addColumn<QStringList>("titles"); // empty: the no-data state
        // clang-format off
        QTest::newRow("gaps close up") << QStringList{"2025-06", "2025-01", "2025-03"} << QStringList{"Jan 2025", "Mar 2025", "Jun 2025"};
        // In this row and the three below, a period of the wrong form is dropped without an error.
        // The plot still succeeds and shows its no-data state.
        QTest::newRow("slash") << QStringList{"2025/03"} << QStringList{};
        QTest::newRow("day added") << QStringList{"2025-03-01"} << QStringList{};
        QTest::newRow("letters") << QStringList{"2025-0x", "abcd-03"} << QStringList{};
        QTest::newRow("empty text") << QStringList{""} << QStringList{};
        // One month before the window and one month after it, so both edges are checked.
        QTest::newRow("outside the window") << QStringList{"2024-12", "2025-07"} << QStringList{};
        // Kept, but sorted as text: "2025-3" after "2025-03".
        QTest::newRow("short month sorts as text") << QStringList{"2025-3", "2025-04", "2025-02"} << QStringList{"Feb 2025", "Apr 2025", "Mar 2025"};
        // Entries of the same period are not merged: both stay as separate points.
        QTest::newRow("duplicate period") << QStringList{"2025-02", "2025-02"} << QStringList{"Feb 2025", "Feb 2025"};
        // clang-format on
    }
    void sixMonthPeriods()
    {
        QFETCH(QStringList, periods);
        QFETCH(QStringList, titles);
        Pairs pairs;
        for (const QString &period : periods)
            pairs.append({period, "5"});
        const auto plot =
            SixMonthChartVM::plot(SixMonthMember::TotalAsset, pairs, QDate(2025, 6, 5));
        // Checked for the empty rows too: having no usable period is a valid result, not a failed
        // load.
        QVERIFY(plot);
        QCOMPARE(plot->chartData.isEmpty, titles.isEmpty());
        QCOMPARE(titlesOf(plot->chartData), titles);
    }

    // A period the label refuses (a sign before the month) fails the whole load.
    void sixMonthLabelRefused()
    {
        QString error;
        // The valid first entry does not save the load; one refused label leaves no plot at all.
        const Pairs pairs{{"2025-05", "1"}, {"2025-+6", "1"}};
        QCOMPARE(
            SixMonthChartVM::plot(SixMonthMember::OverviewLdr, pairs, QDate(2025, 6, 5), &error),
            std::nullopt);
        QVERIFY(!error.isEmpty());
        // The error text must not carry the period it was given.
        QVERIFY(!error.contains("2025"));
    }

    // A ratio that overflows once scaled by 100 leaves no axis bounds: the
    // plot fails instead of drawing an upper bound of 0.
    void sixMonthRatioOverflowRefused()
    {
        QString error;
        // 1.7e307 is still a finite double, but times 100 it is 1.7e309, past the largest double
        // of about 1.8e308, and becomes infinity. The value parses, so the failure comes from the
        // scaling.
        const Pairs pairs{{"2025-05", "1"}, {"2025-06", "1.7e307"}};
        QCOMPARE(
            SixMonthChartVM::plot(SixMonthMember::OverviewLdr, pairs, QDate(2025, 6, 5), &error),
            std::nullopt);
        QVERIFY(!error.isEmpty());
    }

    // Scaling, tooltips and bounds per member.
    void sixMonthValues_data()
    {
        // The member travels through the data table as an int and is cast back in the test.
        QTest::addColumn<int>("member");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QList<double>>("plotted");
        QTest::addColumn<QStringList>("tooltips"); // from the tooltip rows, or the plain text
        // The expected bound lies above the largest value in these rows: 120 gives 200, 85.3 gives
        // 90, and 30, already a round number, gives 40.
        QTest::addColumn<double>("maxY");
        using M = SixMonthMember;
        // clang-format off
        QTest::newRow("amounts") << int(M::TotalAsset) << QStringList{"1234567.89", "-2500.7", "0.4"} << QList<double>{1234567.89, -2500.7, 0.4} << QStringList{"1,234,567", "-2,500", "0"} << 2000000.0;
        // Text that is no number, NaN, infinity and a number too large for a double are each
        // plotted as 0 and the load goes on. The two-series charts refuse such values instead.
        QTest::newRow("not a number is 0") << int(M::LabaRugiTahunBerjalan) << QStringList{"abc", "NaN", "Infinity", "1e400", "30"} << QList<double>{0, 0, 0, 0, 30} << QStringList{"0", "0", "0", "0", "30"} << 40.0;
        // The ratio is scaled by 100 before plotting, so 0.0125 becomes 1.25 and the bound 2 is in
        // percent as well.
        QTest::newRow("ROA") << int(M::ReturnOnAsset) << QStringList{"0.0125"} << QList<double>{1.25} << QStringList{"1.25%"} << 2.0;
        QTest::newRow("BOPO") << int(M::OverviewBopo) << QStringList{"0.853"} << QList<double>{85.3} << QStringList{"85.30%"} << 90.0;
        QTest::newRow("LDR") << int(M::OverviewLdr) << QStringList{"0.5", "1.2"} << QList<double>{50, 120} << QStringList{"50.00%", "120.00%"} << 200.0;
        // Neither scaled nor given a percent sign, unlike the ratios above.
        QTest::newRow("KAP unscaled") << int(M::KualitasAktivaProduktif) << QStringList{"2.5"} << QList<double>{2.5} << QStringList{"2.50"} << 3.0;
        // clang-format on
    }
    void sixMonthValues()
    {
        QFETCH(int, member);
        QFETCH(QStringList, values);
        QFETCH(QList<double>, plotted);
        QFETCH(QStringList, tooltips);
        QFETCH(double, maxY);
        Pairs pairs;
        // The periods run "2025-01", "2025-02" and so on, and the window ends in June 2025. A row
        // can therefore hold at most six values before later ones fall outside it.
        for (int i = 0; i < values.size(); ++i)
            pairs.append({QStringLiteral("2025-0%1").arg(i + 1), values.at(i)});
        const auto plot = SixMonthChartVM::plot(SixMonthMember(member), pairs, QDate(2025, 6, 1));
        QVERIFY(plot);
        QCOMPARE(valuesOf(plot->chartData), plotted);
        QCOMPARE(plot->maxY, maxY);

        // What the chart's tooltip shows at each position: the row, else the plotted value.
        const QList<ChartTooltip> rows = plot->tooltips;
        // Members with tooltip rows are checked against the first run of each row. For the others
        // the text is built here from the plotted value with two decimals, plus a percent sign if
        // the member asks for one. Amounts in rows lose their decimals toward zero: -2500.7 reads
        // "-2,500", not "-2,501".
        for (int i = 0; i < tooltips.size(); ++i) {
            QString shown;
            if (!rows.isEmpty())
                shown = rows.at(i).constFirst().text;
            else
                shown = QString::number(plotted.at(i), 'f', 2) +
                        (SixMonthMemberInfo::of(SixMonthMember(member)).percentSign ? "%" : "");
            QCOMPARE(shown, tooltips.at(i));
        }
        // Without this check, a member that lost its tooltip rows could slip into the fallback
        // text above unnoticed.
        const bool rowsExpected = SixMonthMember(member) != SixMonthMember::ReturnOnAsset &&
                                  SixMonthMember(member) != SixMonthMember::KualitasAktivaProduktif;
        QCOMPARE(!rows.isEmpty(), rowsExpected);
    }

    // In BOPO and LDR both entries of a period show the ratio of the one sorted last.
    void sixMonthDuplicateRatio()
    {
        for (const SixMonthMember member :
             {SixMonthMember::OverviewBopo, SixMonthMember::OverviewLdr}) {
            // Both points keep their own height on the line, 50 and 75; just the tooltip text is
            // shared, here 0.75 shown as 75.00%.
            const Pairs pairs{{"2025-02", "0.5"}, {"2025-02", "0.75"}};
            const auto plot = SixMonthChartVM::plot(member, pairs, QDate(2025, 3, 1));
            QVERIFY(plot);
            QCOMPARE(valuesOf(plot->chartData), (QList<double>{50, 75}));
            QCOMPARE(plot->tooltips.size(), 2);
            QCOMPARE(plot->tooltips.at(0).constFirst().text, QStringLiteral("75.00%"));
            QCOMPARE(plot->tooltips.at(1).constFirst().text, QStringLiteral("75.00%"));
        }
    }

    // A negative ROA lowers the padded lower bound; a negative profit keeps 0 on the chart.
    void sixMonthLowerBounds()
    {
        // Scaled by 100 the values are -1.2 and 2. The lower bound goes out to the whole number
        // -2, while the upper value, already whole, stays at 2.
        const auto roa = SixMonthChartVM::plot(SixMonthMember::ReturnOnAsset,
                                               Pairs{{"2025-01", "-0.012"}, {"2025-02", "0.02"}},
                                               QDate(2025, 2, 1));
        QVERIFY(roa);
        QCOMPARE(roa->minY, -2.0);
        QCOMPARE(roa->maxY, 2.0);
    }

    // Turns each row of items into one tooltip with a run per item. Every item but the last of its
    // row gets a line break. Since empty rows leave nothing behind, positions in the result can
    // differ from positions in the input: the third row ends up at index 1.
    void generateTooltip()
    {
        const QList<QList<LineChartTooltipItem>> rows{{{"a"}, {"b"}}, {}, {{"c"}}};
        const QList<ChartTooltip> tooltips = SixMonthChartVM::generateTooltip(rows);
        // The row without items leaves no list; the rows after it move up.
        QCOMPARE(tooltips.size(), 2);
        QCOMPARE(textOf(tooltips.at(0)), QStringLiteral("B:a\n|B:b|"));
        QCOMPARE(textOf(tooltips.at(1)), QStringLiteral("B:c|"));
    }

    // The chart of a six-month member: lower bound per member, labels, tooltip fallback.
    void sixMonthChartConfig()
    {
        // Nothing has been loaded into this view model. The chart shows its loading state, and a
        // config can still be built from it.
        SixMonthChartVM vm(SixMonthMember::ReturnOnAsset);
        QCOMPARE(SixMonthChart(&vm).frame()->state(), ChartFrame::State::loading);
        const ChartConfig config = SixMonthChart::configOf(vm);
        QVERIFY(config.minY.has_value());
        QCOMPARE(config.leftLabel(40, 90), QStringLiteral("40%"));
        // A small negative value rounds to zero and must not read "-0%".
        QCOMPARE(config.leftLabel(-0.04, 1), QStringLiteral("0%"));
        SixMonthChartVM kap(SixMonthMember::KualitasAktivaProduktif);
        QVERIFY(!SixMonthChart::configOf(kap).minY.has_value());
        // This member has no percent axis, so its labels use the short form for large amounts.
        QCOMPARE(SixMonthChart::configOf(kap).leftLabel(1.5e9, 2e9), QStringLiteral("1.5B"));
        SixMonthChartVM assets(SixMonthMember::TotalAsset);
        QCOMPARE(SixMonthChart::configOf(assets).minY, 0.0);
        QCOMPARE(SixMonthChart::configOf(assets).leftLabel(2e6, 5e6), QStringLiteral("2M"));
    }

    // Each share is the value over the sum of both: 1 and 2 give 33.33% and 66.67% of 3. The
    // config takes the parsed items, and its tooltip is asked by item index.
    void twoSeriesItems()
    {
        // Shares of the sum; a missing liabilities value reads "0" in the model.
        const auto shares =
            KomposisiNilaiAsetVM::itemsOf({KomposisiNilaiAsetData{"2025-01", "1", "2"},
                                           KomposisiNilaiAsetData{"2025-02", "0", "500"}});
        QVERIFY(shares);
        const KomposisiNilaiAsetItem first = shares->items.at(0);
        const ChartConfig config =
            TwoSeriesCharts::komposisiNilaiAsetConfig(shares->items, 600, 120);
        QCOMPARE(
            textOf(config.tooltip(0)),
            QStringLiteral(
                "H:Liabilitas: 33.33%\n|B:1\n|H:Ekuitas: 66.67%\n|B:2\n|H:Total: 100%\n|B:3|"));
        QCOMPARE(
            textOf(config.tooltip(1)),
            QStringLiteral(
                "H:Liabilitas: 0.00%\n|B:0\n|H:Ekuitas: 100.00%\n|B:500\n|H:Total: 100%\n|B:500|"));
        QCOMPARE(first.sum, 3.0);
        QCOMPARE(shares->maxY, 600.0); // covers the top of the highest stack (500)
        QCOMPARE(config.kind, ChartConfig::Kind::stackedBars);

        // A sum of 0 shows 0.00% shares rather than dividing by zero.
        const auto zero =
            KomposisiNilaiAsetVM::itemsOf({KomposisiNilaiAsetData{"2025-01", "0", "0"}});
        // A sum of 0 is valid input and gives an upper bound of 0. The canvas has to cope with
        // such an axis, which canvasAxes checks.
        QVERIFY(zero);
        QCOMPARE(zero->items.at(0).liabilitasShare, 0.0);
        QCOMPARE(zero->maxY, 0.0);
    }

    // These parsers refuse the whole load on one bad value, where the six-month plot would put a
    // 0.
    void twoSeriesRefused_data()
    {
        // The name does two jobs: it picks the parser to call and is the text that must appear in
        // the error.
        QTest::addColumn<QString>("which");
        // Current assets and operating expense take whole numbers, so "1250.5" is refused here,
        // while the loans chart accepts "1234567.89".
        QTest::newRow("current assets with a decimal point") << "Aset_Lancar";
        QTest::newRow("operating expense with a decimal point") << "Beban_Ops";
        QTest::newRow("income not a number") << "Pendapatan";
        QTest::newRow("margin not a number") << "Margin_Laba_Bersih";
        QTest::newRow("ratio NaN") << "Rasio_Lancar";
        QTest::newRow("loans Infinity") << "kyd_baki_debet";
        // "1e400" is larger than any finite double.
        QTest::newRow("equity overflow") << "Ekuitas";
    }
    void twoSeriesRefused()
    {
        QFETCH(QString, which);
        QString error;
        // Every name without a branch of its own falls into the last one, which parses the equity
        // value. A new row needs its own branch, or it would test the wrong chart.
        bool refused = false;
        if (which == "Aset_Lancar")
            refused =
                !AsetLancarVsKewajibanLancarVM::itemsOf({{"2025-01", "1250.5", "10"}}, &error);
        else if (which == "Beban_Ops")
            refused = !BebanOperasionalVsPendapatanOperasionalVM::itemsOf(
                {{"2025-01", "1.5", "10", "0.5"}}, &error);
        else if (which == "Pendapatan")
            refused = !OvvLabaBebanVM::itemsOf({{"2025-01", "1", "abc", "2"}}, &error);
        else if (which == "Margin_Laba_Bersih")
            refused = !OvvLabaBebanVM::itemsOf({{"2025-01", "abc", "1", "2"}}, &error);
        else if (which == "Rasio_Lancar")
            refused = !OverviewRasioLikuiditasVM::itemsOf({{"2025-01", "NaN", "0.5"}}, &error);
        else if (which == "kyd_baki_debet")
            refused = !KreditDiberikanVsDanaPihakKetigaVM::itemsOf(
                {{"2025-01", "Infinity", "1", "0.5"}}, &error);
        else
            refused = !KomposisiNilaiAsetVM::itemsOf({{"2025-01", "1", "1e400"}}, &error);
        QVERIFY(refused);
        // Being refused is not enough: the error has to name the field that caused it.
        QVERIFY(error.contains(which));
    }

    // Texts, order and the axis: LDR and BOPO never move the bound.
    void twoSeriesTooltipsAndBounds()
    {
        // The second entry's ratio would be 90,000,000 once scaled. The bound still comes from the
        // largest amount, 1234567.89, and is 2,000,000.
        const auto loans = KreditDiberikanVsDanaPihakKetigaVM::itemsOf(
            {{"2025-01", "1234567.89", "-2500", "0.853"}, {"2025-01", "10", "20", "900000"}});
        QVERIFY(loans);
        QCOMPARE(loans->items.size(), 2); // a period that comes twice is shown twice
        QCOMPARE(loans->maxY, 2000000.0);
        const ChartConfig config =
            TwoSeriesCharts::kreditDiberikanVsDanaPihakKetigaConfig(loans->items, 2e6, 4e5);
        QCOMPARE(textOf(config.tooltip(0)),
                 QStringLiteral("H:Kredit Diberikan: \n|B:1,234,567\n|H:Dana Pihak Ketiga: "
                                "\n|B:-2,500\n|H:LDR: \n|B:85.30%|"));
        QCOMPARE(config.leftLabel(4e5, 2e6), QStringLiteral("400.00K"));

        // Here too the ratio, 99999, shows in the tooltip as 9999900.00%, while the bound of 500
        // follows from the 400.
        const auto operating = BebanOperasionalVsPendapatanOperasionalVM::itemsOf(
            {{"2025-01", "300", "400", "99999"}});
        QVERIFY(operating);
        QCOMPARE(operating->maxY, 500.0);
        const ChartConfig ops = TwoSeriesCharts::bebanOperasionalVsPendapatanOperasionalConfig(
            operating->items, 500, 100);
        QCOMPARE(textOf(ops.tooltip(0)),
                 QStringLiteral(
                     "H:Beban: \n|B:300\n|H:Pendapatan: \n|B:400\n|H:BOPO: \n|B:9999900.00%|"));
        QCOMPARE(ops.minY, 0.0);

        // Both ratios are plotted series in this chart, so they do set the axis: 1.5 becomes 150
        // and the bound 200.
        const auto liquidity = OverviewRasioLikuiditasVM::itemsOf({{"2025-01", "1.5", "0.25"}});
        QVERIFY(liquidity);
        QCOMPARE(liquidity->items.at(0).rasioLancar, 150.0);
        QCOMPARE(liquidity->maxY, 200.0);
        const ChartConfig ratios =
            TwoSeriesCharts::overviewRasioLikuiditasConfig(liquidity->items, 200, 40);
        QCOMPARE(textOf(ratios.tooltip(0)),
                 QStringLiteral("H:Rasio Lancar: \n|B:150.00%\n|H:Rasio Kas: \n|B:25.00%|"));
        QCOMPARE(ratios.leftLabel(40, 200), QStringLiteral("40.00%"));

        // Liabilities before assets; a period that is no year-month has no label.
        const auto current = AsetLancarVsKewajibanLancarVM::itemsOf({{"Q1-2025", "700", "300"}});
        // The odd period does not fail the load, it just leaves the label empty. The input gives
        // assets (700) before liabilities (300), the reverse of the tooltip order, so swapped
        // fields would show up in the checks below.
        QVERIFY(current);
        QCOMPARE(current->items.at(0).hutangLancar, 300);
        const ChartConfig currentConfig =
            TwoSeriesCharts::asetLancarVsKewajibanLancarConfig(current->items, 800, 160);
        QCOMPARE(currentConfig.bottomLabel(0), QString());
        QCOMPARE(textOf(currentConfig.tooltip(0)),
                 QStringLiteral("H:Kewajiban Lancar: \n|B:300\n|H:Aset Lancar: \n|B:700|"));
    }

    void twoSeriesChartStates()
    {
        // Before its first load the composition shows no data, the others their spinner.
        KomposisiNilaiAsetVM composition;
        // The view models are declared before the charts that point to them. Locals are destroyed
        // in reverse order, so the charts go first and do not outlive their data.
        OverviewRasioLikuiditasVM liquidity;
        std::unique_ptr<TwoSeriesChart> compositionChart(
            TwoSeriesCharts::KomposisiNilaiAset(&composition));
        std::unique_ptr<TwoSeriesChart> liquidityChart(
            TwoSeriesCharts::OverviewRasioLikuiditas(&liquidity));
        QCOMPARE(compositionChart->frame()->state(), ChartFrame::State::empty);
        QCOMPARE(liquidityChart->frame()->state(), ChartFrame::State::loading);
        QVERIFY(!composition.isDataUnset());
        QVERIFY(liquidity.isDataUnset());
        // No call is made on the chart itself: it has to follow the change in its view model and
        // switch to the loading state.
        composition.clearData();
        QCOMPARE(compositionChart->frame()->state(), ChartFrame::State::loading);

        // The legend: names, colours and marker kinds, equity first on the composition.
        const QList<ChartLegend *> legends = compositionChart->legends();
        QCOMPARE(legends.size(), 2);
        QCOMPARE(legends.at(0)->title(), QStringLiteral("Ekuitas"));
        QCOMPARE(legends.at(0)->color(), QColor(AppColors::chartGreen));
        QCOMPARE(legends.at(0)->type(), LegendType::bar);
        QCOMPARE(legends.at(1)->color(), QColor(AppColors::primary));
        QCOMPARE(liquidityChart->legends().at(0)->type(), LegendType::line);
        QCOMPARE(liquidityChart->legends().at(0)->title(), QStringLiteral("Rasio Lancar"));
    }

    void solvency()
    {
        // Builds 24 months, with k / 12 giving the year step and k % 12 + 1 the month: k = 0 is
        // "2023-1" and k = 23 is "2024-12". The months are not padded, and the labels must still
        // come out right. Entry 3 alone has the value 0.5.
        QList<RasioSolvabilitasData> entries;
        for (int k = 0; k < 24; ++k)
            entries.append({QStringLiteral("%1-%2").arg(2023 + k / 12).arg(k % 12 + 1),
                            k == 3 ? "0.5" : "0.2"});
        const auto items = RasioSolvabilitasVM::itemsOf(entries);
        QVERIFY(items);
        QCOMPARE(items->size(), 24);
        const ChartConfig config = RasioSolvabilitas::configOf(*items);
        QCOMPARE(config.minY, 0.0);
        // The axis runs from 0 to 1 although the largest value is 0.5; it does not follow the
        // data.
        QCOMPARE(config.maxY, 1.0);
        QCOMPARE(config.bottomLabel(0), QStringLiteral("Jan 2023"));
        QCOMPARE(config.bottomLabel(23), QStringLiteral("Dec 2024"));
        // One past the last entry: an index out of range gives an empty label.
        QCOMPARE(config.bottomLabel(24), QString());
        QCOMPARE(textOf(config.tooltip(3)), QStringLiteral("B:0.50|"));

        ChartCanvas canvas(config);
        canvas.resize(600, 300);
        // Halfway up the fixed axis.
        const QRectF plot = canvas.plotRect();
        QCOMPARE(canvas.pointAt(3, 0.5).y(), plot.center().y());
        QCOMPARE(canvas.pointAt(23, 0).x(), plot.right());
        QString error;
        // One unreadable ratio refuses the whole list.
        QCOMPARE(RasioSolvabilitasVM::itemsOf({{"2024-01", "x"}}, &error), std::nullopt);
        QVERIFY(!error.isEmpty());
    }

    void summary()
    {
        // The entries go in oldest first, with even months finished and odd months left without a
        // value. After the reversal June comes first and is finished, and May, with no value,
        // counts as not finished.
        QList<SummaryDataDetail> entries;
        for (int m = 1; m <= 6; ++m)
            entries.append({m, 2024, m % 2 == 0 ? std::optional<bool>(true) : std::nullopt});
        const auto periods = DashboardDetailVM::summaryOf(entries);
        QVERIFY(periods);
        QCOMPARE(periods->size(), 6);
        QCOMPARE(periods->first().label, QStringLiteral("Jun 2024")); // newest first
        QCOMPARE(periods->at(1).label, QStringLiteral("Mei 2024"));
        QVERIFY(periods->first().isFinished);
        QVERIFY(!periods->at(1).isFinished); // "finished" absent
        // Month numbers outside 1 to 12 have an empty name. That is why month 0 below gives "
        // 2024", with the space that would follow the name.
        QCOMPARE(DashboardDetailVM::monthLabel(0), QString());
        QCOMPARE(DashboardDetailVM::monthLabel(13), QString());
        QCOMPARE(DashboardDetailVM::summaryOf({{0, 2024, true}})->first().label,
                 QStringLiteral(" 2024"));
        QString error;
        // A missing month is treated differently from a wrong one: it refuses the whole summary,
        // where month 0 just lost its name.
        QCOMPARE(DashboardDetailVM::summaryOf({{std::nullopt, 2024, true}}, &error), std::nullopt);
        QVERIFY(!error.isEmpty());
    }

    // All values 0: a fallback range of one, no endless grid; labels and touch.
    void canvasAxes()
    {
        // Lower and upper bound are both 0 here, so without the fallback the value range would
        // have no height to scale by.
        ChartCanvas zero(lineConfig({0, 0, 0}, 0, 0.0));
        zero.resize(600, 300);
        QCOMPARE(zero.valueRange(), std::pair(0.0, 1.0));
        QVERIFY(!zero.valueLabels().isEmpty());
        // Grabbing forces a real paint, so a grid loop that never ended would hang the test at
        // this point.
        QVERIFY(!zero.grab().isNull());

        // The same flat data as bars, this time with no lower bound given, so the canvas has to
        // find both ends itself.
        ChartConfig bars = lineConfig({0, 0}, 0, std::nullopt);
        bars.kind = ChartConfig::Kind::bars;
        bars.labelInterval = 0.0; // a zero interval: the chart picks its own step
        bars.grid = ChartStyles::getGridData(0);
        ChartCanvas flat(bars);
        flat.resize(600, 300);
        QCOMPARE(flat.valueRange(), std::pair(0.0, 1.0));
        QVERIFY(!flat.grab().isNull());

        ChartCanvas wide(lineConfig({10, 40, 90}, 90, 0.0));
        wide.resize(600, 300);
        QStringList labels;
        for (const auto &label : wide.valueLabels())
            labels << label.second;
        // The helper sets no label interval, so the canvas picks the step, and it must be one that
        // lands on 40. On failure the message lists the labels that were drawn.
        QVERIFY2(labels.contains("40"), qPrintable(labels.join(',')));
    }

    void canvasTouch()
    {
        ChartCanvas canvas(lineConfig({1, 2, 3}, 4, 0.0));
        canvas.resize(600, 300);
        // The position of the middle point is the base for the offsets below. A touch 9.5 pixels
        // to the side still hits and one 10.5 pixels away misses with -1, so the limit lies
        // between the two, while 120 pixels of vertical distance do not matter.
        const QPointF middle = canvas.pointAt(1, 2);
        QCOMPARE(canvas.touchAt(middle + QPointF(9.5, 120)), 1); // only the period axis counts
        QCOMPARE(canvas.touchAt(middle + QPointF(-10.5, 0)), -1);
        // This touch has to come last before the tooltip is read: the rectangle belongs to the
        // point touched most recently, and the touch before it missed.
        QCOMPARE(canvas.touchAt(middle + QPointF(-3, 0)), 1);
        const QRectF tip = canvas.tooltipRect();
        QVERIFY(canvas.plotRect().contains(tip));
        QCOMPARE(tip.center().x(), middle.x());
        // A text wider than the content may be wraps into more lines.
        const QRectF oneLine = canvas.tooltipRect();
        ChartConfig wide = lineConfig({1, 2, 3}, 4, 0.0);
        // The limit is for the text alone; the check below allows 16 pixels more on each side, 152
        // in all.
        wide.tooltipMaxWidth = 120.0;
        wide.tooltip = [](int) {
            return ChartTooltip{{QStringLiteral("1,234,567,890,123,456,789,012"), false}};
        };
        ChartCanvas wrapping(wide);
        wrapping.resize(600, 300);
        // Called for its effect, not its result: it selects the point whose tooltip is measured
        // next.
        wrapping.touchAt(wrapping.pointAt(1, 2));
        QVERIFY(wrapping.tooltipRect().width() <= 120 + 2 * 16);
        QVERIFY(wrapping.tooltipRect().height() > oneLine.height());
        // The last point's tooltip stays inside the plot.
        QCOMPARE(canvas.touchAt(canvas.pointAt(2, 3)), 2);
        // The last point sits at the right edge of the plot, so a tooltip centred on it, as on the
        // middle point, would stick out and has to be moved inward.
        QVERIFY(canvas.plotRect().contains(canvas.tooltipRect()));
    }
};

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT is defined in a
// source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestDashboardCharts)
#include "tst_dashboard_charts.moc"

// Showing a tab of the LBBPR dashboard: four charts with data are built, laid
// out and painted offscreen. The reference draws the same four series with bare
// Qt Charts views in the same run; the tab may take at most three times as
// long, and under 50 ms at the median. A pointer move that changes the touched
// point repaints its chart in under 8 ms at the median.
#include "app/components/internal/chart/line/six_month/six_month_chart.h"
#include "app/components/internal/chart/two_series/two_series_chart.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/localization/translation_loader.h"
#include "style_kit/system/style/text_style/app_fonts.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLineSeries>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRuns = 30;
// These first passes are run but not recorded, so one-time costs such as filling font and glyph
// caches stay out of the medians. With 30 runs the tab loop makes 33 passes and keeps 30; the
// hover loop makes 63 and keeps 60.
constexpr int kWarmUp = 3;
constexpr double kTabBudgetMs = 50.0;
constexpr double kHoverBudgetMs = 8.0;
constexpr double kRatioBudget = 3.0;
const QSize kTab(1086, 700);

using Pairs = QList<std::pair<QString, QString>>;

// Calls value with 1 to 6 and keeps the results as text with four decimals: m = 1 in the
// return-on-asset sample gives {"2025-01", "0.0110"}.
Pairs months(std::function<double(int)> value)
{
    Pairs pairs;
    for (int m = 1; m <= 6; ++m)
        pairs.append({QStringLiteral("2025-%1").arg(m, 2, 10, QLatin1Char('0')),
                      QString::number(value(m), 'f', 4)});
    return pairs;
}

// The data of the four charts.
struct Data
{
    // These hold results that are already converted. Both tabs start from them, so the timings
    // cover building, layout and painting but not the parsing of the sample text.
    SixMonthChartVM::Plot roa;
    SixMonthChartVM::Plot bopo;
    BebanOperasionalVsPendapatanOperasionalVM::Converted operating;
    KreditDiberikanVsDanaPihakKetigaVM::Converted loans;
};

Data sampleData()
{
    Data data;
    // The result is dereferenced at once, here and in the three conversions below, so the samples
    // must stay ones the view models accept.
    data.roa = *SixMonthChartVM::plot(SixMonthMember::ReturnOnAsset,
                                      months([](int m) { return 0.01 + m * 0.001; }),
                                      QDate(2025, 6, 1));
    data.bopo = *SixMonthChartVM::plot(SixMonthMember::OverviewBopo,
                                       months([](int m) { return 0.9 - m * 0.01; }),
                                       QDate(2025, 6, 1));
    QList<BebanOperasionalVsPendapatanOperasionalData> operating;
    QList<KreditDiberikanVsDanaPihakKetigaData> loans;
    for (int m = 1; m <= 6; ++m) {
        const QString period = QStringLiteral("2025-0%1").arg(m);
        // Month 1 gives 2,960,000,000 against 3,640,000,000. The last field is the same text for
        // every month and is not worked out from the two amounts.
        operating.append({period,
                          QString::number(2'900'000'000LL + m * 60'000'000LL),
                          QString::number(3'500'000'000LL + m * 140'000'000LL),
                          "0.83"});
        // The 'f' format with no decimals writes plain digits, 130100000000 for month 1; the
        // default format for a double would give 1.301e+11.
        loans.append({period,
                      QString::number(128e9 + m * 2.1e9, 'f', 0),
                      QString::number(151e9 + m * 1.7e9, 'f', 0),
                      "0.85"});
    }
    data.operating = *BebanOperasionalVsPendapatanOperasionalVM::itemsOf(operating);
    data.loans = *KreditDiberikanVsDanaPihakKetigaVM::itemsOf(loans);
    return data;
}

// Sorts its own copy, so the caller's list keeps its order. The list must not be empty. An even
// count gives the upper of the two middle values: with 30 runs, index 15, the sixteenth smallest.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Builds the widget, lays it out at the tab's size and paints it; milliseconds.
double timeShown(const std::function<QWidget *()> &build)
{
    // Started before build(), so constructing the widgets counts. The elapsed time is read before
    // the locals are destroyed, so tearing the tab down does not.
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QWidget> tab(build());
    tab->resize(kTab);
    // Must be set before show(): the widget then goes through showing and layout without a window
    // being mapped.
    tab->setAttribute(Qt::WA_DontShowOnScreen);
    tab->show();
    QPixmap target(kTab);
    tab->render(&target);
    return timer.nsecsElapsed() / 1e6;
}

QWidget *ourTab(const Data &data)
{
    // The view models outlive nothing here: they belong to the tab.
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    // Each view model is filled before its chart is constructed over it.
    auto *roa = new SixMonthChartVM(SixMonthMember::ReturnOnAsset, tab);
    roa->apply(data.roa);
    auto *bopo = new SixMonthChartVM(SixMonthMember::OverviewBopo, tab);
    bopo->apply(data.bopo);
    auto *operating = new BebanOperasionalVsPendapatanOperasionalVM(tab);
    operating->apply(data.operating);
    auto *loans = new KreditDiberikanVsDanaPihakKetigaVM(tab);
    loans->apply(data.loans);
    grid->addWidget(new SixMonthChart(roa), 0, 0);
    grid->addWidget(new SixMonthChart(bopo), 0, 1);
    grid->addWidget(TwoSeriesCharts::BebanOperasionalVsPendapatanOperasional(operating), 1, 0);
    grid->addWidget(TwoSeriesCharts::KreditDiberikanVsDanaPihakKetiga(loans), 1, 1);
    return tab;
}

// The chart takes ownership of the series and the view that of the chart, so deleting the view
// frees them all.
QChartView *referenceChart(const QList<QAbstractSeries *> &series)
{
    auto *chart = new QChart;
    for (QAbstractSeries *one : series)
        chart->addSeries(one);
    // Builds axes from the series already added, so it has to follow the loop.
    chart->createDefaultAxes();
    // The tab is rendered just once; with animation on, that could catch an unfinished frame.
    chart->setAnimationOptions(QChart::NoAnimation);
    auto *view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFixedHeight(300);
    return view;
}

QWidget *referenceTab(const Data &data)
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    const auto line = [](const QList<SixMonthPoint> &points) {
        auto *series = new QLineSeries;
        for (const SixMonthPoint &point : points)
            series->append(point.index, point.value);
        return series;
    };
    grid->addWidget(referenceChart({line(data.roa.chartData.leftData)}), 0, 0);
    grid->addWidget(referenceChart({line(data.bopo.chartData.leftData)}), 0, 1);
    auto *expense = new QLineSeries;
    auto *income = new QLineSeries;
    for (qsizetype k = 0; k < data.operating.items.size(); ++k) {
        expense->append(k, data.operating.items.at(k).bebanOperasional);
        income->append(k, data.operating.items.at(k).pendapatanOperasional);
    }
    grid->addWidget(referenceChart({income, expense}), 1, 0);
    auto *bars = new QBarSeries;
    auto *loans = new QBarSet(QStringLiteral("loans"));
    auto *funds = new QBarSet(QStringLiteral("funds"));
    for (const auto &item : data.loans.items) {
        *loans << item.kreditDiberikan;
        *funds << item.danaPihakKetiga;
    }
    // The bar series takes ownership of both sets, which gives each month two bars side by side.
    bars->append(loans);
    bars->append(funds);
    grid->addWidget(referenceChart({bars}), 1, 1);
    return tab;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to precede QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::registerAll();
    auto *loader = new TranslationLoader(&app);
    AppCopy::instance().init(loader);
    const Data data = sampleData();

    QList<double> ours;
    QList<double> reference;
    for (int run = 0; run < kWarmUp + kRuns; ++run) {
        // Alternated, so that both see the same machine load.
        const double a = timeShown([&] { return ourTab(data); });
        const double b = timeShown([&] { return referenceTab(data); });
        if (run >= kWarmUp) {
            ours << a;
            reference << b;
        }
    }

    // Hover: the touched point of the operating chart moves; the chart repaints.
    auto *vm = new BebanOperasionalVsPendapatanOperasionalVM(&app);
    // The application owns this view model and is destroyed after the chart, which is declared
    // later, so the chart never outlives it.
    vm->apply(data.operating);
    std::unique_ptr<TwoSeriesChart> chart(
        TwoSeriesCharts::BebanOperasionalVsPendapatanOperasional(vm));
    chart->resize(540, 300);
    chart->setAttribute(Qt::WA_DontShowOnScreen);
    chart->show();
    ChartCanvas *canvas = chart->canvas();
    // Sized after show(), once layout has given the canvas its size.
    QPixmap target(canvas->size());
    QList<double> hover;
    for (int run = 0; run < kWarmUp + kRuns * 2; ++run) {
        // Cycling through indexes 0 to 5 makes every pass touch a different point from the one
        // before, also when 5 wraps to 0. The touch comes before the timer starts, so only the
        // render is timed.
        canvas->touchAt(canvas->pointAt(run % 6, 0));
        QElapsedTimer timer;
        timer.start();
        canvas->render(&target);
        if (run >= kWarmUp)
            hover << timer.nsecsElapsed() / 1e6;
    }

    const double tab = median(ours);
    const double ref = median(reference);
    const double move = median(hover);
    std::printf("tab of four charts: %.2f ms median (Qt Charts reference %.2f ms, ratio %.2f)\n",
                tab,
                ref,
                tab / ref);
    std::printf("hover repaint: %.2f ms median\n", move);
    // Both tab limits must hold. With a reference of 10 ms the ratio allows 30 ms; above about
    // 16.7 ms the fixed 50 ms is the tighter one.
    const bool ok = tab <= kTabBudgetMs && tab <= kRatioBudget * ref && move <= kHoverBudgetMs;
    std::printf("%s\n", ok ? "within budget" : "OVER BUDGET");
    return ok ? 0 : 1;
}

/*
 * Draws charts that plot two figures for each period. A factory in TwoSeriesCharts ties a view
 * model to a config builder, legend entries and a loading choice; viewOf() wraps view model and
 * builder in a function, so the widget need not know the item type. On every changed signal
 * rebuild() checks for a failure, then calls that function and passes the state to the frame and,
 * when there are items, the config to the canvas. The builders start from baseConfig() and add
 * series and tooltip text. A series colour in a builder must match the legend colour in its
 * factory, as nothing links the two.
 */
#include "two_series_chart.h"

#include "app/components/internal/chart/chart_texts.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/date_formatter.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString copyText(const char *key)
{
    return AppCopy::instance().tr(QLatin1String(key));
}

QColor blue()
{
    return QColor(AppColors::primary);
}

QColor green()
{
    return QColor(AppColors::chartGreen);
}

ChartTooltipRun header(const QString &text)
{
    return {text, true};
}

ChartTooltipRun body(const QString &text)
{
    return {text, false};
}

// What every two-series chart shares: axes, frame, grid and labels.
template<typename Item>
ChartConfig baseConfig(
    const QList<Item> &items, ChartConfig::Kind kind, double maxY, double interval, DataUnit unit)
{
    ChartConfig config;
    config.kind = kind;
    config.maxY = maxY;
    config.labelInterval = interval;
    config.grid = ChartStyles::getGridData(interval);
    config.border = ChartStyles::getBorderData(false);
    config.leftReserved = 60;
    config.leftLabel = [unit](double value, double) {
        return LineChartUtils::formatString(unit, value);
    };
    config.bottomName = copyText("dashboard.period");
    // A period that cannot be formatted gets an empty label instead of being left out, so labels
    // and series values keep the same positions.
    QStringList labels;
    for (const Item &item : items)
        labels.append(formatDateMonthYearShort(item.period).value_or(QString()));
    config.bottomLabel = [labels](int position) {
        return position >= 0 && position < labels.size() ? labels.at(position) : QString();
    };
    // The line charts stand on 0; the bars rise from it.
    if (kind == ChartConfig::Kind::lines)
        config.minY = 0.0;
    config.tooltipCentred = false;
    return config;
}

template<typename Item>
std::function<ChartTooltip(int)> tooltipOf(const QList<Item> &items,
                                           std::function<ChartTooltip(const Item &)> texts)
{
    // The items are copied into the function, so a tooltip can still be made after the view model
    // has replaced its list. The range check here means that texts is only called with an item
    // that exists.
    return [items, texts](int position) -> ChartTooltip {
        if (position < 0 || position >= items.size())
            return {};
        return texts(items.at(position));
    };
}

template<typename Item>
std::function<TwoSeriesChart::View()>
viewOf(TwoSeriesChartVM<Item> *vm, ChartConfig (*configOf)(const QList<Item> &, double, double))
{
    // The function is stored in the chart and may be called after the view model is destroyed. The
    // plain pointer is therefore used only once the guard has been checked.
    QPointer<DashboardChartVM> guard(vm);
    return [guard, vm, configOf]() -> TwoSeriesChart::View {
        TwoSeriesChart::View view;
        // No items yet and a view model that is gone both read as loading; a list that is present
        // but empty is the empty state.
        if (!guard || !vm->items()) {
            view.state = ChartFrame::State::loading;
            return view;
        }
        if (vm->items()->isEmpty()) {
            view.state = ChartFrame::State::empty;
            return view;
        }
        view.state = ChartFrame::State::chart;
        view.config = configOf(*vm->items(), vm->maxY().value_or(0), vm->interval().value_or(0));
        return view;
    };
}

} // namespace

// The rebuild() at the end uses both the view model and the viewOf function, so the first must not
// be null nor the second empty.
TwoSeriesChart::TwoSeriesChart(DashboardChartVM *vm,
                               const QString &name,
                               LegendType legendType,
                               QList<TwoSeriesLegend> legends,
                               std::function<View()> viewOf,
                               bool loadWhenFirstShown,
                               QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_viewOf(std::move(viewOf))
    , m_canvas(new ChartCanvas(ChartConfig()))
    , m_loadWhenFirstShown(loadWhenFirstShown)
{
    setObjectName(name);
    m_canvas->setObjectName(QStringLiteral("chartCanvas"));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *legendRow = new QHBoxLayout;
    legendRow->setSpacing(10);
    // The stretches on both sides share the spare width and so centre the legend entries.
    legendRow->addStretch(1);
    for (const TwoSeriesLegend &legend : legends) {
        auto *entry = new ChartLegend(copyText(legend.titleKey), legend.color, legendType);
        m_legends.append(entry);
        legendRow->addWidget(entry);
    }
    legendRow->addStretch(1);
    column->addLayout(legendRow);
    column->addSpacing(18);
    auto *area = new QWidget;
    // The height is fixed, so spare room goes to the stretch below, and the legend and chart stay
    // at the top.
    area->setFixedHeight(265);
    auto *areaLayout = new QVBoxLayout(area);
    const int inset = legendType == LegendType::line ? 8 : 0;
    areaLayout->setContentsMargins(inset, inset, inset, inset);
    areaLayout->addWidget(m_canvas);
    column->addWidget(area);
    column->addStretch(1);

    m_frame = new ChartFrame(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    connect(m_vm, &DashboardChartVM::changed, this, &TwoSeriesChart::rebuild);
    // Shows at once what the view model already holds. It comes after the frame and canvas are
    // built, as it uses both.
    rebuild();
}

void TwoSeriesChart::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The mark is set on the first show, whether or not a load follows, so hiding and showing the
    // chart again does not load again.
    if (m_shown)
        return;
    m_shown = true;
    if (!m_loadWhenFirstShown)
        return;
    // Once after the chart is first on screen, whatever its list holds.
    QPointer<DashboardChartVM> vm(m_vm);
    // A zero timer runs the load from the event loop, after the show event is done. Destroying the
    // chart cancels it, since the chart is its context; the guarded pointer covers the view model
    // going first.
    QTimer::singleShot(0, this, [vm] {
        if (vm)
            vm->load();
    });
}

void TwoSeriesChart::rebuild()
{
    // A failure hides data that is still held, so it is tested before the view is worked out.
    if (const std::optional<LoadFailure> &failure = m_vm->failure()) {
        QPointer<DashboardChartVM> vm(m_vm);
        m_frame->showFailure(*failure, [vm] {
            if (vm)
                vm->load();
        });
        return;
    }
    const View view = m_viewOf();
    // In the other states the view's config is left at its default, so the canvas keeps its last
    // one. A new one is set before the frame shows the chart.
    if (view.state == ChartFrame::State::chart)
        m_canvas->setConfig(view.config);
    m_frame->setState(view.state);
}

namespace TwoSeriesCharts {

// Liabilities come first in the series list, while the legend in KomposisiNilaiAset() names equity
// first; the colours, not the order, tie them together.
ChartConfig
komposisiNilaiAsetConfig(const QList<KomposisiNilaiAsetItem> &items, double maxY, double interval)
{
    ChartConfig config =
        baseConfig(items, ChartConfig::Kind::stackedBars, maxY, interval, DataUnit::finance);
    ChartSeries liabilities{{}, blue(), std::nullopt};
    ChartSeries equity{{}, green(), std::nullopt};
    for (const auto &item : items) {
        liabilities.values.append(item.liabilitas);
        equity.values.append(item.ekuitas);
    }
    config.series = {liabilities, equity};
    config.tooltipInside = false;
    // The item type is written out because it cannot be deduced from a lambda passed where a
    // std::function is expected.
    config.tooltip = tooltipOf<KomposisiNilaiAsetItem>(
        items, [](const KomposisiNilaiAsetItem &item) -> ChartTooltip {
            // Each run but the last ends in a line break, so the text does not end in a blank
            // line. The shares and the sum come ready from the item and are not worked out here.
            return {header(copyText("dashboard.liabilitas") + QStringLiteral(": ") +
                           ChartTexts::percent(item.liabilitasShare) + u'\n'),
                    body(ChartTexts::amount(item.liabilitas) + u'\n'),
                    header(copyText("dashboard.ekuitas") + QStringLiteral(": ") +
                           ChartTexts::percent(item.ekuitasShare) + u'\n'),
                    body(ChartTexts::amount(item.ekuitas) + u'\n'),
                    header(QStringLiteral("Total: 100%\n")),
                    body(ChartTexts::amount(item.sum))};
        });
    return config;
}

ChartConfig ovvLabaBebanConfig(const QList<OvvLabaBebanAndMarginLabaBersihItem> &items,
                               double maxY,
                               double interval)
{
    ChartConfig config =
        baseConfig(items, ChartConfig::Kind::bars, maxY, interval, DataUnit::finance);
    ChartSeries income{{}, blue(), std::nullopt};
    ChartSeries expense{{}, green(), std::nullopt};
    for (const auto &item : items) {
        income.values.append(item.pendapatan);
        expense.values.append(item.beban);
    }
    config.series = {income, expense};
    config.tooltipInside = true;
    config.tooltip = tooltipOf<OvvLabaBebanAndMarginLabaBersihItem>(
        items, [](const OvvLabaBebanAndMarginLabaBersihItem &item) -> ChartTooltip {
            // The heading holds only the name and the amount goes on the next line, unlike the
            // stacked chart, whose headings also carry a share.
            return {header(copyText("dashboard.pendapatan") + QStringLiteral(": \n")),
                    body(ChartTexts::amount(item.pendapatan) + u'\n'),
                    header(copyText("dashboard.beban") + QStringLiteral(": \n")),
                    body(ChartTexts::amount(item.beban))};
        });
    return config;
}

ChartConfig kreditDiberikanVsDanaPihakKetigaConfig(
    const QList<KreditDiberikanVsDanaPihakKetigaItem> &items, double maxY, double interval)
{
    ChartConfig config =
        baseConfig(items, ChartConfig::Kind::bars, maxY, interval, DataUnit::finance);
    ChartSeries loans{{}, blue(), std::nullopt};
    ChartSeries funds{{}, green(), std::nullopt};
    for (const auto &item : items) {
        loans.values.append(item.kreditDiberikan);
        funds.values.append(item.danaPihakKetiga);
    }
    config.series = {loans, funds};
    config.tooltipInside = false;
    config.tooltip = tooltipOf<KreditDiberikanVsDanaPihakKetigaItem>(
        items, [](const KreditDiberikanVsDanaPihakKetigaItem &item) -> ChartTooltip {
            // The tooltip adds a third figure, ldr, which has no bar of its own and is read
            // straight from the item.
            return {header(copyText("dashboard.kreditDiberikan") + QStringLiteral(": \n")),
                    body(ChartTexts::amount(item.kreditDiberikan) + u'\n'),
                    header(copyText("dashboard.danaPihakKetiga") + QStringLiteral(": \n")),
                    body(ChartTexts::amount(item.danaPihakKetiga) + u'\n'),
                    header(copyText("dashboard.ldr") + QStringLiteral(": \n")),
                    body(ChartTexts::percent(item.ldr))};
        });
    return config;
}

ChartConfig overviewRasioLikuiditasConfig(const QList<OverviewRasioLikuiditasItem> &items,
                                          double maxY,
                                          double interval)
{
    ChartConfig config =
        baseConfig(items, ChartConfig::Kind::lines, maxY, interval, DataUnit::percentage);
    ChartSeries current{{}, blue(), std::nullopt};
    ChartSeries cash{{}, green(), std::nullopt};
    for (const auto &item : items) {
        current.values.append(item.rasioLancar);
        cash.values.append(item.rasioKas);
    }
    // The green line first, so that the blue one lies on top.
    config.series = {cash, current};
    config.tooltip = tooltipOf<OverviewRasioLikuiditasItem>(
        items, [](const OverviewRasioLikuiditasItem &item) -> ChartTooltip {
            return {header(copyText("dashboard.rasio_lancar") + QStringLiteral(": \n")),
                    body(ChartTexts::percent(item.rasioLancar) + u'\n'),
                    header(copyText("dashboard.rasio_kas") + QStringLiteral(": \n")),
                    body(ChartTexts::percent(item.rasioKas))};
        });
    return config;
}

ChartConfig asetLancarVsKewajibanLancarConfig(const QList<AsetLancarVsKewajibanLancarItem> &items,
                                              double maxY,
                                              double interval)
{
    ChartConfig config =
        baseConfig(items, ChartConfig::Kind::lines, maxY, interval, DataUnit::finance);
    config.leftName = copyText("dashboard.laba_rugi_tahunan_berjalan");
    // The third value, empty in the charts above, is the series colour at alpha 0x80, which is 128
    // of 255, or about half see-through.
    ChartSeries liabilities{{}, blue(), AppColors::withAlpha(AppColors::primary, 0x80)};
    ChartSeries assets{{}, green(), AppColors::withAlpha(AppColors::chartGreen, 0x80)};
    for (const auto &item : items) {
        liabilities.values.append(double(item.hutangLancar));
        assets.values.append(double(item.asetLancar));
    }
    // Green goes first here too, so the blue liabilities lie over the assets, though the tooltip
    // names liabilities first.
    config.series = {assets, liabilities};
    config.tooltip = tooltipOf<AsetLancarVsKewajibanLancarItem>(
        items, [](const AsetLancarVsKewajibanLancarItem &item) -> ChartTooltip {
            return {header(copyText("dashboard.hutang_lancar") + QStringLiteral(": \n")),
                    body(ChartTexts::amount(double(item.hutangLancar)) + u'\n'),
                    header(copyText("dashboard.aset_lancar") + QStringLiteral(": \n")),
                    body(ChartTexts::amount(double(item.asetLancar)))};
        });
    return config;
}

ChartConfig bebanOperasionalVsPendapatanOperasionalConfig(
    const QList<BebanOperasionalVsPendapatanOperasionalItem> &items, double maxY, double interval)
{
    ChartConfig config =
        baseConfig(items, ChartConfig::Kind::lines, maxY, interval, DataUnit::finance);
    // The translucent colour of the expense series comes from periwinkle, while the line and its
    // legend entry use the primary blue.
    ChartSeries expense{{}, blue(), AppColors::withAlpha(AppColors::periwinkle, 0x80)};
    ChartSeries income{{}, green(), AppColors::withAlpha(AppColors::chartGreen, 0x80)};
    for (const auto &item : items) {
        expense.values.append(double(item.bebanOperasional));
        income.values.append(double(item.pendapatanOperasional));
    }
    config.series = {income, expense};
    config.tooltip = tooltipOf<BebanOperasionalVsPendapatanOperasionalItem>(
        items, [](const BebanOperasionalVsPendapatanOperasionalItem &item) -> ChartTooltip {
            // The bopo figure is read from the item, not worked out from the two amounts above it,
            // and appears only in the tooltip.
            return {header(copyText("dashboard.beban") + QStringLiteral(": \n")),
                    body(ChartTexts::amount(double(item.bebanOperasional)) + u'\n'),
                    header(copyText("dashboard.pendapatan") + QStringLiteral(": \n")),
                    body(ChartTexts::amount(double(item.pendapatanOperasional)) + u'\n'),
                    header(QStringLiteral("BOPO: \n")),
                    body(ChartTexts::percent(item.bopo))};
        });
    return config;
}

// The widget is returned without a parent, so the caller must place or delete it. With false as
// the last argument the chart does not ask for its data when shown; load() has to be called from
// elsewhere.
TwoSeriesChart *KomposisiNilaiAset(KomposisiNilaiAsetVM *vm)
{
    return new TwoSeriesChart(vm,
                              QLatin1String(KomposisiNilaiAsetItem::kName),
                              LegendType::bar,
                              {{"dashboard.ekuitas", green()}, {"dashboard.liabilitas", blue()}},
                              viewOf(vm, &komposisiNilaiAsetConfig),
                              false);
}

// The true argument makes the chart load its data itself just after it is first shown, so no other
// caller has to.
TwoSeriesChart *OvvLabaBeban(OvvLabaBebanVM *vm)
{
    return new TwoSeriesChart(vm,
                              QLatin1String(OvvLabaBebanAndMarginLabaBersihItem::kName),
                              LegendType::bar,
                              {{"dashboard.pendapatan", blue()}, {"dashboard.beban", green()}},
                              viewOf(vm, &ovvLabaBebanConfig),
                              true);
}

TwoSeriesChart *KreditDiberikanVsDanaPihakKetiga(KreditDiberikanVsDanaPihakKetigaVM *vm)
{
    return new TwoSeriesChart(
        vm,
        QLatin1String(KreditDiberikanVsDanaPihakKetigaItem::kName),
        LegendType::bar,
        {{"dashboard.kreditDiberikan", blue()}, {"dashboard.danaPihakKetiga", green()}},
        viewOf(vm, &kreditDiberikanVsDanaPihakKetigaConfig),
        true);
}

// The legend runs blue then green, the reverse of the series list, where green goes first to be
// drawn beneath.
TwoSeriesChart *OverviewRasioLikuiditas(OverviewRasioLikuiditasVM *vm)
{
    return new TwoSeriesChart(
        vm,
        QLatin1String(OverviewRasioLikuiditasItem::kName),
        LegendType::line,
        {{"dashboard.rasio_lancar", blue()}, {"dashboard.rasio_kas", green()}},
        viewOf(vm, &overviewRasioLikuiditasConfig),
        false);
}

// LegendType::line also gives the canvas its inset of 8 on every side, which bar charts do not
// get.
TwoSeriesChart *AsetLancarVsKewajibanLancar(AsetLancarVsKewajibanLancarVM *vm)
{
    return new TwoSeriesChart(
        vm,
        QLatin1String(AsetLancarVsKewajibanLancarItem::kName),
        LegendType::line,
        {{"dashboard.hutang_lancar", blue()}, {"dashboard.aset_lancar", green()}},
        viewOf(vm, &asetLancarVsKewajibanLancarConfig),
        false);
}

// Expense is blue and income green, as in the builder; changing a colour here alone would mislabel
// the lines.
TwoSeriesChart *
BebanOperasionalVsPendapatanOperasional(BebanOperasionalVsPendapatanOperasionalVM *vm)
{
    return new TwoSeriesChart(
        vm,
        QLatin1String(BebanOperasionalVsPendapatanOperasionalItem::kName),
        LegendType::line,
        {{"dashboard.beban_operasional", blue()}, {"dashboard.pendapatan_operasional", green()}},
        viewOf(vm, &bebanOperasionalVsPendapatanOperasionalConfig),
        false);
}

} // namespace TwoSeriesCharts

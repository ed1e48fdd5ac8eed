#pragma once

#include "app/components/internal/chart/components/chart_canvas.h"
#include "app/components/internal/chart/components/chart_frame.h"
#include "app/components/internal/chart/components/legend/chart_legend.h"
#include "two_series_chart_vm.h"

#include <QWidget>

#include <functional>

// One legend entry of a two-series chart, its title still a translation key.
struct TwoSeriesLegend
{
    const char *titleKey;
    QColor color;
};

/*
 * A two-series chart: two legend entries above a chart of bars, stacked bars
 * or lines, drawn anew whenever its view model changes. The state function
 * says which face to show and, for the chart, what to draw.
 */
class TwoSeriesChart : public QWidget
{
    Q_OBJECT

public:
    struct View
    {
        ChartFrame::State state = ChartFrame::State::loading;
        ChartConfig config;
    };

    TwoSeriesChart(DashboardChartVM *vm,
                   const QString &name,
                   LegendType legendType,
                   QList<TwoSeriesLegend> legends,
                   std::function<View()> viewOf,
                   bool loadWhenFirstShown,
                   QWidget *parent = nullptr);

    ChartFrame *frame() const { return m_frame; }
    ChartCanvas *canvas() const { return m_canvas; }
    QList<ChartLegend *> legends() const { return m_legends; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    DashboardChartVM *m_vm;
    std::function<View()> m_viewOf;
    ChartCanvas *m_canvas;
    ChartFrame *m_frame;
    QList<ChartLegend *> m_legends;
    bool m_loadWhenFirstShown;
    bool m_shown = false;
};

// The six charts, each on its view model.
namespace TwoSeriesCharts {

TwoSeriesChart *KomposisiNilaiAset(KomposisiNilaiAsetVM *vm);
TwoSeriesChart *OvvLabaBeban(OvvLabaBebanVM *vm);
TwoSeriesChart *OverviewRasioLikuiditas(OverviewRasioLikuiditasVM *vm);
TwoSeriesChart *AsetLancarVsKewajibanLancar(AsetLancarVsKewajibanLancarVM *vm);
TwoSeriesChart *KreditDiberikanVsDanaPihakKetiga(KreditDiberikanVsDanaPihakKetigaVM *vm);
TwoSeriesChart *
BebanOperasionalVsPendapatanOperasional(BebanOperasionalVsPendapatanOperasionalVM *vm);

// What each chart draws for a list of items and its view model's bound and interval.
ChartConfig
komposisiNilaiAsetConfig(const QList<KomposisiNilaiAsetItem> &items, double maxY, double interval);
ChartConfig ovvLabaBebanConfig(const QList<OvvLabaBebanAndMarginLabaBersihItem> &items,
                               double maxY,
                               double interval);
ChartConfig overviewRasioLikuiditasConfig(const QList<OverviewRasioLikuiditasItem> &items,
                                          double maxY,
                                          double interval);
ChartConfig asetLancarVsKewajibanLancarConfig(const QList<AsetLancarVsKewajibanLancarItem> &items,
                                              double maxY,
                                              double interval);
ChartConfig kreditDiberikanVsDanaPihakKetigaConfig(
    const QList<KreditDiberikanVsDanaPihakKetigaItem> &items, double maxY, double interval);
ChartConfig bebanOperasionalVsPendapatanOperasionalConfig(
    const QList<BebanOperasionalVsPendapatanOperasionalItem> &items, double maxY, double interval);

} // namespace TwoSeriesCharts

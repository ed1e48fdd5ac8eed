/*
 * Turns a monthly view model into a framed line chart. Every changed signal runs rebuild(), which
 * reads the view model afresh and shows a failure, a loading or empty state, or a new drawing. The
 * drawing comes from configOf(), which copies labels, tooltip rows and values into the config's
 * callbacks, so these stay usable after the view model has moved on. The canvas sits in a padded
 * widget inside the frame, and the state set on the frame goes with what the canvas was given.
 */
#include "six_month_chart.h"

#include "app/components/internal/chart/components/chart_frame.h"
#include "app/components/internal/chart/line/line_chart_utils.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QVBoxLayout>

SixMonthChart::SixMonthChart(SixMonthChartVM *vm, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_canvas(new ChartCanvas(ChartConfig()))
{
    setObjectName(QLatin1String(vm->info().chartName));
    m_canvas->setObjectName(QStringLiteral("chartCanvas"));
    auto *inset = new QWidget;
    auto *insetLayout = new QVBoxLayout(inset);
    insetLayout->setContentsMargins(8, 8, 8, 8);
    insetLayout->addWidget(m_canvas);
    m_frame = new ChartFrame(inset);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    connect(m_vm, &DashboardChartVM::changed, this, &SixMonthChart::rebuild);
    // The view model may already hold data or a failure, for which no further signal would come.
    // This must run last, as it uses both the frame and the canvas.
    rebuild();
}

ChartConfig SixMonthChart::configOf(const SixMonthChartVM &vm)
{
    const SixMonthMemberInfo &info = vm.info();
    ChartConfig config;
    config.kind = ChartConfig::Kind::lines;
    QList<QString> titles;
    if (vm.chartData() && !vm.chartData()->isEmpty) {
        ChartSeries line;
        line.color = QColor(AppColors::primary);
        for (const SixMonthPoint &point : vm.chartData()->leftData)
            line.values.append(point.value);
        config.series = {line};
        for (const SixMonthPoint &point : vm.chartData()->bottomData)
            titles.append(point.title);
    }
    config.maxY = vm.maxY().value_or(0);
    switch (info.lower) {
    case SixMonthMemberInfo::Lower::zero:
        config.minY = 0.0;
        break;
    case SixMonthMemberInfo::Lower::padded:
        config.minY = vm.minY().value_or(0);
        break;
    case SixMonthMemberInfo::Lower::lowestValue:
        config.minY = std::nullopt;
        break;
    }
    config.grid = ChartStyles::gridData();
    config.border = ChartStyles::getBorderData(true);
    const bool percentSign = info.percentSign;
    config.leftLabel = [percentSign](double value, double range) {
        return LineChartUtils::compactValue(value, range) +
               (percentSign ? QStringLiteral("%") : QString());
    };
    config.leftReserved = 40;
    config.leftName = AppCopy::instance().tr(QLatin1String(info.axisNameKey));
    config.bottomName = AppCopy::instance().tr(QStringLiteral("dashboard.period"));
    config.bottomLabel = [titles](int position) {
        return position >= 0 && position < titles.size() ? titles.at(position) : QString();
    };
    const QList<ChartTooltip> rows = vm.tooltips();
    const QList<double> values =
        config.series.isEmpty() ? QList<double>() : config.series.first().values;
    // Prepared rows win. Members whose tooltip is plotted have none, so their text is made here
    // from the value: 1.5 with a percent sign reads "1.50%".
    config.tooltip = [rows, values, percentSign](int position) -> ChartTooltip {
        if (!rows.isEmpty() && position < rows.size())
            return rows.at(position);
        if (position < 0 || position >= values.size())
            return {};
        const QString text = QString::number(values.at(position), 'f', 2) +
                             (percentSign ? QStringLiteral("%") : QString());
        return {{text, false}};
    };
    config.tooltipCentred = true;
    config.tooltipMaxWidth = 120.0;
    config.tooltipInside = true;
    return config;
}

void SixMonthChart::rebuild()
{
    // A failure outranks chart data left from an earlier load, so it is checked first.
    if (const std::optional<LoadFailure> &failure = m_vm->failure()) {
        // The retry callback may be run after the view model is gone; the guarded pointer then
        // makes it do nothing.
        QPointer<SixMonthChartVM> vm(m_vm);
        m_frame->showFailure(*failure, [vm] {
            if (vm)
                vm->load();
        });
        return;
    }
    const auto &chartData = m_vm->chartData();
    if (!chartData) {
        m_frame->setState(ChartFrame::State::loading);
        return;
    }
    if (chartData->isEmpty) {
        m_frame->setState(ChartFrame::State::empty);
        return;
    }
    // Config first, so that the canvas already holds the new drawing when the frame switches to
    // it.
    m_canvas->setConfig(configOf(*m_vm));
    m_frame->setState(ChartFrame::State::chart);
}

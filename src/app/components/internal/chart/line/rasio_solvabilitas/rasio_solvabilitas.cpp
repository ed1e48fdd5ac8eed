/*
 * Shows the solvency view model as a line chart inside a ChartFrame. Each changed() signal runs
 * rebuild(), which picks the face from the view model's state: failure first, then unset, empty or
 * filled data. Only filled data reaches configOf, which turns the items into the canvas's
 * configuration.
 */
#include "rasio_solvabilitas.h"

#include "app/components/internal/chart/components/chart_frame.h"
#include "app/components/internal/chart/line/line_chart_utils.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/date_formatter.h"

#include <QVBoxLayout>

RasioSolvabilitas::RasioSolvabilitas(RasioSolvabilitasVM *vm, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_canvas(new ChartCanvas(ChartConfig()))
{
    setObjectName(QStringLiteral("rasioSolvabilitasChart"));
    m_canvas->setObjectName(QStringLiteral("chartCanvas"));
    auto *inset = new QWidget;
    auto *insetLayout = new QVBoxLayout(inset);
    insetLayout->setContentsMargins(8, 8, 8, 8);
    insetLayout->addWidget(m_canvas);
    m_frame = new ChartFrame(inset);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    connect(m_vm, &DashboardChartVM::changed, this, &RasioSolvabilitas::rebuild);
    // The view model may already hold data or a failure, and changed() tells only of later
    // changes.
    rebuild();
}

ChartConfig RasioSolvabilitas::configOf(const QList<RasioSolvabilitasItem> &items)
{
    ChartConfig config;
    config.kind = ChartConfig::Kind::lines;
    ChartSeries line;
    line.color = QColor(AppColors::primary);
    QStringList labels;
    for (const RasioSolvabilitasItem &item : items) {
        // Values and labels grow together, so one position indexes both; a period without a label
        // must still append an empty text.
        line.values.append(item.solvabilitas);
        // A period that is not year-month has no label at its position.
        labels.append(formatDateMonthYearShort(item.period).value_or(QString()));
    }
    config.series = {line};
    config.minY = 0.0;
    config.maxY = 1.0;
    config.grid = ChartStyles::gridData();
    config.border = ChartStyles::getBorderData(true);
    config.leftLabel = [](double value, double range) {
        // The fixed range of 1 gives one decimal at most: 0.5 reads "0.5" and 1 reads "1".
        return LineChartUtils::compactValue(value, range);
    };
    config.leftReserved = 40;
    config.leftName = AppCopy::instance().tr(QStringLiteral("dashboard.solvabilitas"));
    config.bottomName = AppCopy::instance().tr(QStringLiteral("dashboard.period"));
    // The labels are captured by value because the canvas calls this long after configOf has
    // returned.
    config.bottomLabel = [labels](int position) {
        return position >= 0 && position < labels.size() ? labels.at(position) : QString();
    };
    config.tooltipMaxWidth = 120.0;
    const QList<double> values = line.values;
    config.tooltip = [values](int position) -> ChartTooltip {
        if (position < 0 || position >= values.size())
            return {};
        return {{QString::number(values.at(position), 'f', 2), false}};
    };
    return config;
}

void RasioSolvabilitas::rebuild()
{
    // Comes before the list, because a failed load keeps the earlier data and would otherwise go
    // unnoticed behind the old chart.
    if (const std::optional<LoadFailure> &failure = m_vm->failure()) {
        // The failure panel keeps the retry for later, so it holds a guarded pointer and does
        // nothing once the view model is gone.
        QPointer<RasioSolvabilitasVM> vm(m_vm);
        m_frame->showFailure(*failure, [vm] {
            if (vm)
                vm->load();
        });
        return;
    }
    const auto &list = m_vm->rasioSolvabilitasList();
    if (!list) {
        m_frame->setState(ChartFrame::State::loading);
        return;
    }
    if (list->isEmpty()) {
        m_frame->setState(ChartFrame::State::empty);
        return;
    }
    // The canvas gets its new data before its face is shown, so the old line does not appear
    // first.
    m_canvas->setConfig(configOf(*list));
    m_frame->setState(ChartFrame::State::chart);
}

#pragma once

#include "six_month_chart_vm.h"

#include <QWidget>

class ChartCanvas;
class ChartFrame;

// One member of the six-month family, drawn from its view model on every change.
class SixMonthChart : public QWidget
{
    Q_OBJECT

public:
    explicit SixMonthChart(SixMonthChartVM *vm, QWidget *parent = nullptr);

    SixMonthChartVM *viewModel() const { return m_vm; }
    ChartFrame *frame() const { return m_frame; }
    ChartCanvas *canvas() const { return m_canvas; }

    // What the canvas draws for the view model's current state.
    static ChartConfig configOf(const SixMonthChartVM &vm);

private:
    void rebuild();

    SixMonthChartVM *m_vm;
    ChartCanvas *m_canvas;
    ChartFrame *m_frame;
};

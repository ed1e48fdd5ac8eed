#pragma once

#include "app/components/internal/chart/components/chart_canvas.h"
#include "rasio_solvabilitas_vm.h"

#include <QWidget>

class ChartFrame;

// The solvency line chart: every period of the answer on a value axis fixed from 0 to 1.
class RasioSolvabilitas : public QWidget
{
    Q_OBJECT

public:
    explicit RasioSolvabilitas(RasioSolvabilitasVM *vm, QWidget *parent = nullptr);

    ChartFrame *frame() const { return m_frame; }
    ChartCanvas *canvas() const { return m_canvas; }

    static ChartConfig configOf(const QList<RasioSolvabilitasItem> &items);

private:
    void rebuild();

    RasioSolvabilitasVM *m_vm;
    ChartCanvas *m_canvas;
    ChartFrame *m_frame;
};

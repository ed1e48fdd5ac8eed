#pragma once

#include "app/components/internal/chart/chart_style/chart_styles.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// One run of tooltip text: a header run or a body run (ChartStyles' two tooltip styles).
struct ChartTooltipRun
{
    QString text;
    bool header = false;

    bool operator==(const ChartTooltipRun &) const = default;
};
using ChartTooltip = QList<ChartTooltipRun>;

// One series: a value per position, its colour, and for lines an optional area below.
struct ChartSeries
{
    QList<double> values;
    QColor color;
    std::optional<QColor> area;
};

/*
 * What a dashboard chart draws. The three shapes share the axes, the grid,
 * the touch rule and the tooltip box; the charts only fill this in.
 */
struct ChartConfig
{
    enum class Kind { lines, bars, stackedBars };

    Kind kind = Kind::lines;
    // Lines in drawing order; bars side by side in a group; stacked bars bottom up.
    QList<ChartSeries> series;
    double maxY = 0;
    // Nothing: the lowest plotted value (bars count their base 0 as plotted).
    std::optional<double> minY;
    // Value labels at the multiples of interval; nothing: the chart picks a round step.
    std::optional<double> labelInterval;
    ChartGridData grid = ChartStyles::gridData();
    ChartBorderData border = ChartStyles::getBorderData(true);
    // The label of a value, given the axis range.
    std::function<QString(double value, double range)> leftLabel;
    int leftReserved = 40;
    QString leftName;
    QString bottomName;
    // The label under a position; an empty text shows nothing.
    std::function<QString(int position)> bottomLabel;
    // The tooltip of a touched position; empty: no tooltip.
    std::function<ChartTooltip(int position)> tooltip;
    bool tooltipCentred = true;
    // The widest the tooltip's text may be; longer lines wrap.
    std::optional<double> tooltipMaxWidth;
    // Kept inside the plot; otherwise only inside the widget.
    bool tooltipInside = true;
};

/*
 * A painted chart of lines, side-by-side bars or stacked bars with a value
 * axis on the left and a period axis below. The pointer touches the nearest
 * position within 10 px along the period axis (a bar group under it); the
 * touched position gets its guide line, its hovered marks and its tooltip box.
 * Only a change of the touched position repaints.
 */
class ChartCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit ChartCanvas(ChartConfig config, QWidget *parent = nullptr);

    const ChartConfig &config() const { return m_config; }
    void setConfig(ChartConfig config);

    int positionCount() const;
    // The drawn range of the value axis (never empty).
    std::pair<double, double> valueRange() const;
    // The value labels as drawn, bottom up.
    QList<std::pair<double, QString>> valueLabels() const;
    // Where position k and value v are drawn, in widget coordinates.
    QPointF pointAt(int position, double value) const;
    QRectF plotRect() const;

    // The touched position, or -1.
    int touchedPosition() const { return m_touched; }
    // Touches what the pointer at point would touch; -1 when nothing.
    int touchAt(QPointF point);
    QRectF tooltipRect() const;

Q_SIGNALS:
    void touchedChanged(int position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    double positionX(int position) const;
    double valueY(double value) const;
    double groupWidth() const;
    void setTouched(int position);
    void paintTooltip(QPainter &p) const;
    struct TooltipLayout;
    TooltipLayout tooltipLayout() const;

    ChartConfig m_config;
    int m_touched = -1;
};

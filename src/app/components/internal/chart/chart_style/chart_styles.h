#pragma once

#include <QColor>
#include <QFont>
#include <QPen>

#include <optional>

// A text style of the charts: font and colour.
struct ChartTextStyle
{
    QFont font;
    QColor color;
};

// The frame around a plot: always the base line, a top line only when asked.
struct ChartBorderData
{
    QPen bottom;
    std::optional<QPen> top;
};

// Horizontal grid lines; none vertical. No interval: the chart picks its own.
struct ChartGridData
{
    std::optional<double> interval;
    QPen pen;
};

// The mark on a point of a line; its outline takes the line's colour.
struct ChartDotData
{
    QColor fill;
    double radius = 0;
    double strokeWidth = 0;
};

/*
 * The fixed look that every dashboard chart draws with, so that the fourteen
 * charts cannot drift apart. Each member is built once, on first use.
 */
class ChartStyles
{
public:
    ChartStyles() = delete;

    static ChartBorderData getBorderData(bool showTop);
    // A grid line every interval x 0.999, so that rounding never drops the
    // line at the upper bound.
    static ChartGridData getGridData(double interval);
    static const ChartGridData &gridData();
    static const ChartDotData &dotData();
    static const ChartDotData &dotDataHovered();
    // The dashed vertical guide under a touched point.
    static const QPen &lineUnderSpotDataHovered();
    static const ChartTextStyle &tooltipHeader();
    static const ChartTextStyle &tooltipBody();
    static const ChartTextStyle &sideTitlesName();
    static const ChartTextStyle &sideTitlesValue();
};

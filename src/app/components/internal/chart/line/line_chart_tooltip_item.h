#pragma once

#include <QString>

// One line of a chart tooltip.
struct LineChartTooltipItem
{
    QString text;
};

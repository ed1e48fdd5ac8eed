/*
 * Supplies the pens, fonts, colours and dot sizes the charts draw with. Fixed styles are
 * function-local statics handed out by const reference, so callers may keep pointers to them, as
 * the canvas tooltip does. Only getBorderData and getGridData build a fresh value per call,
 * because their result depends on the argument.
 */
#include "chart_styles.h"

#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

namespace {

// QColor built from a QRgb ignores alpha, so text comes out opaque.
ChartTextStyle textStyle(int pixelSize, int weight, QRgb colour)
{
    QFont font(FontFamily::poppins);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return {font, QColor(colour)};
}

QPen gridPen()
{
    return QPen(QColor(AppColors::hint), 0.3);
}

} // namespace

ChartBorderData ChartStyles::getBorderData(bool showTop)
{
    ChartBorderData border;
    border.bottom = QPen(QColor(AppColors::darkText), 0.7);
    if (showTop)
        border.top = QPen(QColor(AppColors::hint), 0.3);
    return border;
}

ChartGridData ChartStyles::getGridData(double interval)
{
    // With interval 25 the step is 24.975, so the fourth line falls at 99.9, just inside an upper
    // bound of 100.
    return {interval * 0.999, gridPen()};
}

const ChartGridData &ChartStyles::gridData()
{
    // An empty interval makes the canvas fall back to automaticInterval.
    static const ChartGridData grid{std::nullopt, gridPen()};
    return grid;
}

const ChartDotData &ChartStyles::dotData()
{
    static const ChartDotData dot{QColor(AppColors::white), 1.5, 2};
    return dot;
}

const ChartDotData &ChartStyles::dotDataHovered()
{
    // Twice the resting radius with the same outline, so a touched point grows without a heavier
    // ring.
    static const ChartDotData dot{QColor(AppColors::white), 3, 2};
    return dot;
}

const QPen &ChartStyles::lineUnderSpotDataHovered()
{
    static const QPen pen = [] {
        QPen dashed(QColor(AppColors::hint), 0.7);
        // Dash lengths count in pen widths: 3 px on, 3 px off.
        dashed.setDashPattern({3 / 0.7, 3 / 0.7});
        return dashed;
    }();
    return pen;
}

const ChartTextStyle &ChartStyles::tooltipHeader()
{
    static const ChartTextStyle style = textStyle(12, 600, AppColors::darkText);
    return style;
}

const ChartTextStyle &ChartStyles::tooltipBody()
{
    static const ChartTextStyle style = textStyle(12, 400, AppColors::darkText);
    return style;
}

const ChartTextStyle &ChartStyles::sideTitlesName()
{
    static const ChartTextStyle style = textStyle(12, 500, AppColors::secondaryText);
    return style;
}

const ChartTextStyle &ChartStyles::sideTitlesValue()
{
    static const ChartTextStyle style = textStyle(10, 400, AppColors::secondaryText);
    return style;
}

/*
 * Draws a line, grouped-bar or stacked-bar chart from a ChartConfig and tracks which position
 * along the period axis the pointer is on. plotRect, valueRange, positionX and valueY turn
 * positions and values into widget coordinates; painting, pointer tests and the tooltip share
 * them, so a change there moves all three together. Pointer moves pass through touchAt to
 * setTouched, which stores m_touched, repaints and emits touchedChanged. Geometry is worked out
 * again from the config and widget size whenever it is needed, so m_touched is the only state that
 * can go stale after a resize or a new config.
 */
#include "chart_canvas.h"

#include "style_kit/system/style/theme/app_colors.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNameBand = 25;      // the value axis's name, written upwards
constexpr double kBottomLabels = 40;  // the period labels
constexpr double kBottomName = 16;    // the period axis's name
constexpr double kLabelGap = 8;       // between an axis and its labels
constexpr double kTopMargin = 10;     // room for the top label's upper half
constexpr double kRightMargin = 16;   // room for the last period label
constexpr double kTouchDistance = 10; // along the period axis
// The widest a bar gets; groupWidth narrows bars down to 2 px when positions crowd together.
constexpr double kBarWidth = 25;
constexpr double kBarsSpace = 2;
constexpr double kTooltipPadX = 16;
constexpr double kTooltipPadY = 8;
constexpr double kTooltipGap = 16;
constexpr int kMaxLabels = 100; // a guard against a degenerate step

// A round step that gives about one label per 40 px of the axis.
double automaticInterval(double range, double axisLength)
{
    // A range of 87 on a 200 px axis allows 5 steps, so raw is 17.4 and magnitude 10; the first
    // factor that reaches raw is 2, which gives a step of 20.
    const double allowed = std::max(1.0, std::floor(axisLength / 40));
    const double raw = range / allowed;
    // A zero, negative or non-finite range would break the logarithm below, so it gets a step of
    // 1.
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        // The small slack keeps a raw step that is a round number but for rounding error from
        // jumping to the next factor.
        if (factor * magnitude >= raw * (1 - 1e-9))
            return factor * magnitude;
    }
    return 10 * magnitude;
}

// Multiples of step within [low, high], bottom up; nothing for an unusable step.
QList<double> multiplesWithin(double low, double high, double step)
{
    QList<double> values;
    // More than kMaxLabels steps gives no values at all, not the first hundred, so a tiny step
    // leaves the axis bare instead of flooding it.
    if (!(step > 0) || !std::isfinite(step) || (high - low) / step > kMaxLabels)
        return values;
    // The tolerance scales with the step, so a multiple that lands on a bound but for rounding
    // error is still included.
    const double tolerance = step * 1e-6;
    // Each value is k times step rather than a running sum, so errors do not build up. From -10 to
    // 100 with step 25 the values are 0, 25, 50, 75 and 100.
    for (double k = std::ceil((low - tolerance) / step); k * step <= high + tolerance; ++k)
        values.append(k * step);
    return values;
}

} // namespace

// The measured tooltip, shared by tooltipRect and paintTooltip. lineWidths runs parallel to lines,
// lineHeight is the tallest font's height and applies to every line, and box is in widget
// coordinates. With no tooltip to show, lines is empty and box is a null rectangle.
struct ChartCanvas::TooltipLayout
{
    struct Segment
    {
        QString text;
        // Not owned: it points at one of the static styles in ChartStyles, which outlive any
        // layout.
        const ChartTextStyle *style;
    };
    QList<QList<Segment>> lines;
    QList<double> lineWidths;
    double lineHeight = 0;
    QRectF box;
};

ChartCanvas::ChartCanvas(ChartConfig config, QWidget *parent)
    : QWidget(parent)
    , m_config(std::move(config))
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would not
    // touch anything.
    setMouseTracking(true);
    // The chart does not paint its whole area, so Qt must keep filling in what lies behind it
    // before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The margins above and below the plot take 66 px, which leaves at least 54 px of plot at this
    // height.
    setMinimumHeight(120);
}

void ChartCanvas::setConfig(ChartConfig config)
{
    m_config = std::move(config);
    // The old position may not exist in the new data. It is cleared directly rather than through
    // setTouched, so touchedChanged is not emitted here.
    m_touched = -1;
    update();
}

int ChartCanvas::positionCount() const
{
    // The longest series decides the count. Series may differ in length, which is why loops over
    // positions check each series' size before reading a value.
    qsizetype count = 0;
    for (const ChartSeries &series : m_config.series)
        count = std::max(count, series.values.size());
    return int(count);
}

std::pair<double, double> ChartCanvas::valueRange() const
{
    // The upper bound comes from the config as given; only the lower one is searched for in the
    // data, and only when minY is not set.
    double high = m_config.maxY;
    double low = 0;
    if (m_config.minY) {
        low = *m_config.minY;
    } else {
        bool any = false;
        double lowest = 0;
        const int count = positionCount();
        for (int k = 0; k < count; ++k) {
            double stack = 0;
            for (const ChartSeries &series : m_config.series) {
                if (k >= series.values.size())
                    continue;
                const double value = series.values.at(k);
                double plotted = value;
                // A stacked bar reaches its running sums, so those are compared instead of the
                // single values: 5 followed by -8 plots at 5 and -3, and the low bound becomes -3.
                if (m_config.kind == ChartConfig::Kind::stackedBars) {
                    stack += value;
                    plotted = stack;
                }
                lowest = any ? std::min(lowest, plotted) : plotted;
                any = true;
            }
        }
        // Bars rise from 0, so 0 counts as plotted.
        if (m_config.kind != ChartConfig::Kind::lines)
            lowest = std::min(lowest, 0.0);
        // For lines the axis starts at the lowest value, not at 0: values 40 and 55 give a low
        // bound of 40. With no data it is 0.
        low = any ? lowest : 0;
    }
    if (!std::isfinite(low))
        low = 0;
    // An unusable upper bound is set equal to low, which the check below then widens to a range of
    // one.
    if (!std::isfinite(high))
        high = low;
    // Equal or crossed bounds (every value 0, say) would leave no axis to draw
    // on and no step for the grid: fall back to a range of one.
    if (!(high > low))
        high = low + 1;
    return {low, high};
}

QRectF ChartCanvas::plotRect() const
{
    // A 400 x 300 widget with leftReserved 40 gives a plot from x 65 to 384 and y 10 to 244. A
    // widget smaller than the margins gives a negative size, which paintEvent checks for before
    // drawing.
    return QRectF(rect()).adjusted(kNameBand + m_config.leftReserved,
                                   kTopMargin,
                                   -kRightMargin,
                                   -(kBottomLabels + kBottomName));
}

double ChartCanvas::groupWidth() const
{
    // At least one position, so that an empty chart does not divide by zero.
    const int count = std::max(1, positionCount());
    const int bars = m_config.kind == ChartConfig::Kind::bars ? int(m_config.series.size()) : 1;
    // A group may fill 80% of its share of the plot; the rest stays free as space between groups.
    const double room = plotRect().width() / count * 0.8;
    // With 400 px, 4 positions and 2 series, room is 80 and each bar could be 39 px wide; the
    // clamp cuts that to 25, so the group is 52 px. The lower limit of 2 px wins over the room
    // available, so very crowded groups can be wider than their share.
    const double width =
        std::clamp((room - kBarsSpace * (bars - 1)) / std::max(1, bars), 2.0, kBarWidth);
    return width * bars + kBarsSpace * (bars - 1);
}

double ChartCanvas::positionX(int position) const
{
    const QRectF plot = plotRect();
    const int count = positionCount();
    if (m_config.kind == ChartConfig::Kind::lines) {
        // A single point has no span to spread over and would divide by zero below, so it sits in
        // the middle.
        if (count <= 1)
            return plot.center().x();
        // The first point lies on the left edge of the plot and the last one on the right edge.
        return plot.left() + plot.width() * position / (count - 1);
    }
    // Bar groups spread evenly, with equal space before, between and after them.
    const double group = groupWidth();
    // Four groups of 52 px in 400 px leave 192 px for five gaps of 38.4, so the first group is
    // centred 64.4 px from the left edge. When the groups need more than the width, the gap stays
    // at 0 instead of making them overlap.
    const double gap = std::max(0.0, (plot.width() - count * group) / (count + 1));
    return plot.left() + gap * (position + 1) + group * position + group / 2;
}

double ChartCanvas::valueY(double value) const
{
    const QRectF plot = plotRect();
    const auto [low, high] = valueRange();
    // Widget y grows downwards, hence the subtraction from the bottom. The result is not limited
    // to the plot: a value outside the range gives a y outside it, and callers clip or clamp. The
    // division relies on valueRange having widened equal bounds.
    return plot.bottom() - (value - low) / (high - low) * plot.height();
}

QPointF ChartCanvas::pointAt(int position, double value) const
{
    return {positionX(position), valueY(value)};
}

QList<std::pair<double, QString>> ChartCanvas::valueLabels() const
{
    const auto [low, high] = valueRange();
    // This falls back on the same range and plot height as the grid in paintEvent, so when both
    // intervals are left open the labels sit on the grid lines.
    const double step = m_config.labelInterval && *m_config.labelInterval > 0
                            ? *m_config.labelInterval
                            : automaticInterval(high - low, plotRect().height());
    QList<std::pair<double, QString>> labels;
    for (const double value : multiplesWithin(low, high, step)) {
        // The formatter also receives the span of the axis, so it can choose its precision or unit
        // to suit the range.
        const QString text =
            m_config.leftLabel ? m_config.leftLabel(value, high - low) : QString::number(value);
        labels.append({value, text});
    }
    return labels;
}

void ChartCanvas::setTouched(int position)
{
    // Mouse moves arrive far more often than the position changes; stopping here saves repaints
    // and keeps the signal to real changes.
    if (position == m_touched)
        return;
    m_touched = position;
    update();
    Q_EMIT touchedChanged(position);
}

int ChartCanvas::touchAt(QPointF point)
{
    const int count = positionCount();
    int nearest = -1;
    double distance = 0;
    // Bars react over half the group plus 4 px on either side, so a 52 px group reaches 30 px from
    // its centre; points on lines react within a fixed 10 px.
    const double reach =
        m_config.kind == ChartConfig::Kind::lines ? kTouchDistance : groupWidth() / 2 + 4;
    // Only the horizontal distance counts, so the pointer may be anywhere in the widget's height,
    // over the labels too. Outside the widget nothing is touched.
    if (rect().contains(point.toPoint())) {
        for (int k = 0; k < count; ++k) {
            const double d = std::abs(positionX(k) - point.x());
            // The strict comparison lets the earlier position win when two are equally near.
            if (d <= reach && (nearest < 0 || d < distance)) {
                nearest = k;
                distance = d;
            }
        }
    }
    // Also runs with -1, so moving into a space between positions clears the touch.
    setTouched(nearest);
    return nearest;
}

void ChartCanvas::mouseMoveEvent(QMouseEvent *event)
{
    touchAt(event->position());
    QWidget::mouseMoveEvent(event);
}

void ChartCanvas::leaveEvent(QEvent *event)
{
    setTouched(-1);
    QWidget::leaveEvent(event);
}

void ChartCanvas::resizeEvent(QResizeEvent *event)
{
    // Positions shift with the width, so the touched one may no longer be under the pointer; the
    // next mouse move finds it again.
    setTouched(-1);
    QWidget::resizeEvent(event);
}

ChartCanvas::TooltipLayout ChartCanvas::tooltipLayout() const
{
    TooltipLayout layout;
    if (m_touched < 0 || !m_config.tooltip)
        return layout;
    // The callback runs on every call, thus on each repaint with a touched position and each
    // tooltipRect call, so it should be cheap and free of side effects.
    const ChartTooltip runs = m_config.tooltip(m_touched);
    if (runs.isEmpty())
        return layout;
    // Runs continue on the current line and only a line break opens a new one. A header "May\n"
    // followed by a body "Total: 5" gives two lines, because the break has already opened the line
    // the body lands on.
    layout.lines.append(QList<TooltipLayout::Segment>());
    for (const ChartTooltipRun &run : runs) {
        const ChartTextStyle *style =
            run.header ? &ChartStyles::tooltipHeader() : &ChartStyles::tooltipBody();
        const QStringList pieces = run.text.split(u'\n');
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                layout.lines.append(QList<TooltipLayout::Segment>());
            // An empty piece adds no segment but its line stays, so two breaks in a row show as a
            // blank line.
            if (!pieces.at(i).isEmpty())
                layout.lines.last().append(TooltipLayout::Segment{pieces.at(i), style});
        }
    }
    // A closing line break leaves no empty line at the bottom of the box.
    if (layout.lines.size() > 1 && layout.lines.last().isEmpty())
        layout.lines.removeLast();

    // A line wider than the content may be goes on in the next line.
    if (m_config.tooltipMaxWidth) {
        const double limit = *m_config.tooltipMaxWidth;
        QList<QList<TooltipLayout::Segment>> wrapped;
        for (const auto &line : std::as_const(layout.lines)) {
            wrapped.append(QList<TooltipLayout::Segment>());
            // The used width carries over from segment to segment, since they share a line, and
            // starts again for each original line.
            double used = 0;
            for (const auto &segment : line) {
                const QFontMetricsF metrics(segment.style->font);
                QString piece;
                for (const QChar c : segment.text) {
                    const double advance = metrics.horizontalAdvance(c);
                    // Text breaks at any character, not just at spaces: with a limit of 100 and 96
                    // used, a 7 px character moves to the next line. The second condition puts at
                    // least one character on a line even when it alone exceeds the limit, so no
                    // empty lines pile up.
                    if (used + advance > limit && (used > 0 || !piece.isEmpty())) {
                        // The piece is empty when the break falls right at the start of a segment;
                        // the earlier segments are already on the line then.
                        if (!piece.isEmpty())
                            wrapped.last().append(TooltipLayout::Segment{piece, segment.style});
                        wrapped.append(QList<TooltipLayout::Segment>());
                        piece.clear();
                        used = 0;
                    }
                    piece += c;
                    used += advance;
                }
                if (!piece.isEmpty())
                    wrapped.last().append(TooltipLayout::Segment{piece, segment.style});
            }
        }
        layout.lines = wrapped;
    }

    // Measured after wrapping, because the box must fit the final lines.
    double width = 0;
    for (const auto &line : std::as_const(layout.lines)) {
        double lineWidth = 0;
        for (const auto &segment : line) {
            const QFontMetricsF metrics(segment.style->font);
            lineWidth += metrics.horizontalAdvance(segment.text);
            layout.lineHeight = std::max(layout.lineHeight, metrics.height());
        }
        layout.lineWidths.append(lineWidth);
        width = std::max(width, lineWidth);
    }
    // If no line has any text, no font was measured; the body font's height then keeps the box
    // from collapsing.
    if (layout.lineHeight <= 0)
        layout.lineHeight = QFontMetricsF(ChartStyles::tooltipBody().font).height();

    // Above the highest touched mark, centred on it; below the lowest one when
    // there is no room above, so that the box never hides the marks.
    double anchorY = plotRect().bottom();
    // The two start at opposite ends of the plot, so the first mark pulls each to its own height.
    // A smaller y is higher up.
    double lowestY = plotRect().top();
    for (const ChartSeries &series : m_config.series) {
        if (m_touched >= series.values.size())
            continue;
        anchorY = std::min(anchorY, valueY(series.values.at(m_touched)));
        lowestY = std::max(lowestY, valueY(series.values.at(m_touched)));
    }
    // In a stack the series' own values say nothing about where the bar ends, so the total sets
    // the anchor: 30 and 20 put it at the height of 50.
    if (m_config.kind == ChartConfig::Kind::stackedBars) {
        double stack = 0;
        for (const ChartSeries &series : m_config.series)
            stack += m_touched < series.values.size() ? series.values.at(m_touched) : 0;
        anchorY = std::min(anchorY, valueY(stack));
    }
    const QSizeF size(width + 2 * kTooltipPadX,
                      layout.lineHeight * layout.lines.size() + 2 * kTooltipPadY);
    QRectF box(
        QPointF(positionX(m_touched) - size.width() / 2, anchorY - kTooltipGap - size.height()),
        size);
    const QRectF bounds = m_config.tooltipInside ? plotRect() : QRectF(rect());
    // An anchor at y 30 and a 52 px high box would give a top of -38, so on a line chart the box
    // moves below the lowest mark instead. Bars stay above, and the clamp further down pushes the
    // box back in over them.
    if (box.top() < bounds.top() && m_config.kind == ChartConfig::Kind::lines)
        box.moveTop(std::min(lowestY, plotRect().bottom()) + kTooltipGap);
    // std::clamp needs its upper limit to be no less than the lower one. The inner max ensures
    // that when the box is wider than the bounds, and the box then starts at their left edge.
    box.moveLeft(std::clamp(
        box.left(), bounds.left(), std::max(bounds.left(), bounds.right() - box.width())));
    box.moveTop(std::clamp(
        box.top(), bounds.top(), std::max(bounds.top(), bounds.bottom() - box.height())));
    layout.box = box;
    return layout;
}

QRectF ChartCanvas::tooltipRect() const
{
    return tooltipLayout().box;
}

void ChartCanvas::paintTooltip(QPainter &p) const
{
    const TooltipLayout layout = tooltipLayout();
    if (layout.lines.isEmpty())
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(AppColors::lightBlue));
    p.drawRoundedRect(layout.box, 6, 6);
    const double contentWidth = layout.box.width() - 2 * kTooltipPadX;
    double y = layout.box.top() + kTooltipPadY;
    for (qsizetype i = 0; i < layout.lines.size(); ++i) {
        double x = layout.box.left() + kTooltipPadX;
        // Every line is centred by itself within the padded width of the box.
        if (m_config.tooltipCentred)
            x += (contentWidth - layout.lineWidths.at(i)) / 2;
        for (const auto &segment : layout.lines.at(i)) {
            const QFontMetricsF metrics(segment.style->font);
            p.setFont(segment.style->font);
            p.setPen(segment.style->color);
            // drawText at a point takes the baseline, so the ascent is added to make y the top of
            // the line.
            p.drawText(QPointF(x, y + metrics.ascent()), segment.text);
            x += metrics.horizontalAdvance(segment.text);
        }
        y += layout.lineHeight;
    }
}

void ChartCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    // With no usable plot, nothing is drawn, not even labels or axis names.
    if (plot.width() <= 1 || plot.height() <= 1)
        return;
    const auto [low, high] = valueRange();
    const int count = positionCount();

    // Grid, then the frame.
    const double gridStep = m_config.grid.interval && *m_config.grid.interval > 0
                                ? *m_config.grid.interval
                                : automaticInterval(high - low, plot.height());
    p.setPen(m_config.grid.pen);
    for (const double value : multiplesWithin(low, high, gridStep)) {
        const double y = valueY(value);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    p.setPen(m_config.border.bottom);
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    if (m_config.border.top) {
        p.setPen(*m_config.border.top);
        p.drawLine(plot.topLeft(), plot.topRight());
    }

    // The data, cut to the plot (a value outside the range runs off its edge).
    p.save();
    // The 4 px of slack lets dots on the left, right and top edges show whole. There is none at
    // the bottom, so nothing runs over the base line into the labels.
    p.setClipRect(plot.adjusted(-4, -4, 4, 0));
    if (m_config.kind == ChartConfig::Kind::lines) {
        for (const ChartSeries &series : m_config.series) {
            if (series.values.isEmpty())
                continue;
            QPainterPath line;
            for (qsizetype k = 0; k < series.values.size(); ++k) {
                const QPointF point = pointAt(int(k), series.values.at(k));
                if (k == 0)
                    line.moveTo(point);
                else
                    line.lineTo(point);
            }
            if (series.area) {
                // The fill uses a copy closed along the bottom of the plot, whatever value that
                // stands for; the original path stays open so that the stroke does not trace the
                // sides.
                QPainterPath area = line;
                area.lineTo(positionX(int(series.values.size()) - 1), plot.bottom());
                area.lineTo(positionX(0), plot.bottom());
                area.closeSubpath();
                p.fillPath(area, *series.area);
            }
            p.setPen(QPen(series.color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(line);
        }
        // Dots come in a second pass over the series, so that no line or area of a later series
        // covers them.
        const ChartDotData &dot = ChartStyles::dotData();
        for (const ChartSeries &series : m_config.series) {
            p.setPen(QPen(series.color, dot.strokeWidth));
            p.setBrush(dot.fill);
            for (qsizetype k = 0; k < series.values.size(); ++k)
                p.drawEllipse(pointAt(int(k), series.values.at(k)), dot.radius, dot.radius);
        }
    } else {
        const double group = groupWidth();
        const bool stacked = m_config.kind == ChartConfig::Kind::stackedBars;
        const qsizetype bars = stacked ? 1 : m_config.series.size();
        // Undoes the sum in groupWidth to get one bar's width: a group of 52 px with two bars
        // gives (52 - 2) / 2 = 25.
        const double barWidth = (group - kBarsSpace * double(bars - 1)) / double(bars);
        p.setPen(Qt::NoPen);
        for (int k = 0; k < count; ++k) {
            const double left = positionX(k) - group / 2;
            double stack = 0;
            for (qsizetype s = 0; s < m_config.series.size(); ++s) {
                const ChartSeries &series = m_config.series.at(s);
                if (k >= series.values.size())
                    continue;
                const double value = series.values.at(k);
                // Stacked values 30 and 20 span 0 to 30 and 30 to 50. Grouped bars start from 0
                // each time, and stack goes unread.
                const double from = stacked ? stack : 0;
                const double to = from + value;
                stack = to;
                // The slot follows the series index, so a series with no value here leaves a gap
                // and the others keep their places.
                const double x = stacked ? left : left + double(s) * (barWidth + kBarsSpace);
                // Ordering the two ends gives the rectangle a positive height for negative values
                // too.
                QRectF bar(QPointF(x, valueY(std::max(from, to))),
                           QPointF(x + barWidth, valueY(std::min(from, to))));
                p.setBrush(series.color);
                p.drawRect(bar);
            }
        }
    }
    // Ends the clipping; the labels and the larger touched marks lie partly outside the plot.
    p.restore();

    // Value labels, right-aligned 8 px left of the axis.
    const ChartTextStyle &valueStyle = ChartStyles::sideTitlesValue();
    const QFontMetricsF valueMetrics(valueStyle.font);
    p.setFont(valueStyle.font);
    p.setPen(valueStyle.color);
    for (const auto &[value, text] : valueLabels()) {
        const double y = valueY(value);
        const QRectF box(plot.left() - kLabelGap - m_config.leftReserved,
                         y - valueMetrics.height() / 2,
                         m_config.leftReserved,
                         valueMetrics.height());
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
    }

    // Period labels; one that would run into the last one drawn is left out.
    if (m_config.bottomLabel) {
        // Far to the left, so that the first label always passes the check.
        double lastRight = -1e9;
        for (int k = 0; k < count; ++k) {
            const QString text = m_config.bottomLabel(k);
            if (text.isEmpty())
                continue;
            const double labelWidth = valueMetrics.horizontalAdvance(text);
            // Centred under its position, moved in where it would leave the widget.
            const double x = std::clamp(
                positionX(k) - labelWidth / 2, 0.0, std::max(0.0, double(width()) - labelWidth));
            // After a label that ended at 100, one starting at 103 is skipped because it needs
            // 104. lastRight then stays at 100, so the next label is measured against the last one
            // drawn.
            if (x < lastRight + 4)
                continue;
            p.drawText(QPointF(x, plot.bottom() + kLabelGap + valueMetrics.ascent()), text);
            lastRight = x + labelWidth;
        }
    }

    // Axis names.
    const ChartTextStyle &nameStyle = ChartStyles::sideTitlesName();
    p.setFont(nameStyle.font);
    p.setPen(nameStyle.color);
    if (!m_config.bottomName.isEmpty()) {
        p.drawText(QRectF(plot.left(), height() - kBottomName, plot.width(), kBottomName),
                   Qt::AlignCenter,
                   m_config.bottomName);
    }
    if (!m_config.leftName.isEmpty()) {
        p.save();
        // After the turn the painter's x runs up the screen and its y to the right, so the
        // rectangle's height is the width of the name band. The extra 40 px at either end make
        // room for a name longer than the plot is high.
        p.translate(0, plot.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-plot.height() / 2 - 40, 0, plot.height() + 80, kNameBand),
                   Qt::AlignCenter,
                   m_config.leftName);
        p.restore();
    }

    // The touched position: guide lines and larger marks on lines, then the tooltip.
    if (m_touched >= 0 && m_touched < count) {
        if (m_config.kind == ChartConfig::Kind::lines) {
            const ChartDotData &dot = ChartStyles::dotDataHovered();
            // All guides are drawn before any of the marks, so that no dashed line crosses the
            // mark of another series.
            for (const ChartSeries &series : m_config.series) {
                if (m_touched >= series.values.size())
                    continue;
                const QPointF point = pointAt(m_touched, series.values.at(m_touched));
                p.setPen(ChartStyles::lineUnderSpotDataHovered());
                p.drawLine(point, QPointF(point.x(), plot.bottom()));
            }
            for (const ChartSeries &series : m_config.series) {
                if (m_touched >= series.values.size())
                    continue;
                p.setPen(QPen(series.color, dot.strokeWidth));
                p.setBrush(dot.fill);
                p.drawEllipse(
                    pointAt(m_touched, series.values.at(m_touched)), dot.radius, dot.radius);
            }
        }
        // Drawn last, so that the box lies on top of data, labels and guides; for bars it is the
        // only sign of a touch.
        paintTooltip(p);
    }
}

/*
 * Paints evenly spaced dashes, working out their number and places anew from the current width at
 * each paint.
 */
#include "app_dotted_divider.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr double kDashWidth = 10.0;
constexpr double kWidthPerDash = 20.0;
} // namespace

AppDottedDivider::AppDottedDivider(const QColor &color, double dashHeight, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_dashHeight(dashHeight)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int AppDottedDivider::dashCount(double width)
{
    // Only whole steps count: a width of 19 gives no dash, 59 gives two.
    return width > 0 ? int(std::floor(width / kWidthPerDash)) : 0;
}

QList<QRectF> AppDottedDivider::dashRects(double width, double dashHeight)
{
    const int count = dashCount(width);
    QList<QRectF> dashes;
    // Width 100 has 5 dashes and gaps of (100 - 50) / 4 = 12.5, so the last runs from 90 to 100. A
    // single dash needs no gap, and the test avoids dividing by zero.
    const double gap = count > 1 ? (width - count * kDashWidth) / (count - 1) : 0.0;
    for (int i = 0; i < count; ++i)
        dashes.append(QRectF(i * (kDashWidth + gap), 0, kDashWidth, dashHeight));
    return dashes;
}

QSize AppDottedDivider::sizeHint() const
{
    return {int(kWidthPerDash), int(std::ceil(m_dashHeight))};
}

QSize AppDottedDivider::minimumSizeHint() const
{
    return {0, int(std::ceil(m_dashHeight))};
}

void AppDottedDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const QRectF &dash : dashRects(width(), m_dashHeight))
        painter.fillRect(dash, m_color);
}

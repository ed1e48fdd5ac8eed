/*
 * Fills a fixed-size bar with one flat colour.
 */
#include "app_custom_divider.h"

#include <QPainter>

#include <cmath>

AppCustomDivider::AppCustomDivider(double width,
                                   double height,
                                   const QColor &color,
                                   QWidget *parent)
    : QWidget(parent)
    , m_size(width, height)
    , m_color(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AppCustomDivider::sizeHint() const
{
    // Layouts work in whole pixels: 1.5 becomes 2, while 0.4 becomes 0 and shows nothing.
    return {int(std::lround(m_size.width())), int(std::lround(m_size.height()))};
}

void AppCustomDivider::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_color);
}

/*
 * Shows a count inside a filled circle. sizeHint() and paintEvent() both go through textFont(), so
 * the text is measured in the font it is drawn in.
 */
#include "app_dot_indicator_view.h"

#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {
constexpr double kPadding = 6;
}

AppDotIndicatorView::AppDotIndicatorView(int count, QWidget *parent)
    : QWidget(parent)
    , m_count(count)
{
    setObjectName(QStringLiteral("appDotIndicatorView"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont AppDotIndicatorView::textFont() const
{
    return AppTextStyle::instance().smallest().font();
}

QSize AppDotIndicatorView::sizeHint() const
{
    const QFontMetricsF metrics(textFont());
    // The line height is the least content size, so narrow digits still get a full circle: an
    // advance of 7 and a line height of 12 give 12 + 2 * 6 = 24.
    const double content = std::max(metrics.horizontalAdvance(text()),
                                    AppTextStyle::instance().smallest().lineHeight());
    const int side = int(std::ceil(content + 2 * kPadding));
    return {side, side};
}

void AppDotIndicatorView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(AppColors::error));
    painter.drawEllipse(circle);
    painter.setFont(textFont());
    // The pen was switched off for the circle's outline, and text is drawn with the pen, so it
    // must be set again.
    painter.setPen(Qt::white);
    painter.drawText(circle, Qt::AlignCenter, text());
}

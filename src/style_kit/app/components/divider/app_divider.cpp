/*
 * Fills a bar with the theme's grey, which is read at each paint, so the repaint on a theme change
 * is enough to recolour it.
 */
#include "app_divider.h"

#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QPainter>

#include <cmath>

AppDivider::AppDivider(QWidget *parent)
    : QWidget(parent)
{
    // As wide as the screen where the parent allows, narrower where it does not.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(AppTheme::active(), &AppTheme::changed, this, qOverload<>(&QWidget::update));
}

QSize AppDivider::sizeHint() const
{
    return {int(std::lround(AppQuery::instance().width())),
            int(std::lround(AppSpacer::instance().xs()))};
}

QSize AppDivider::minimumSizeHint() const
{
    // Zero width lets a layout narrow the bar freely, while the height stays that of the hint.
    return {0, sizeHint().height()};
}

void AppDivider::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppTheme::active()->dynamicGreyColor());
}

/*
 * Paints a still, rounded box that holds the place of text. The given height, or else one line of
 * the text style, feeds the size hint, while painting fills whatever rectangle the layout really
 * gives. The named constructors go through windowWide and differ only in the text style they pass.
 */
#include "app_loading_container.h"

#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/text_style/app_text_style.h"

#include <QPainter>

#include <cmath>

AppLoadingContainer::AppLoadingContainer(AppTextStyleData textStyle,
                                         double width,
                                         std::optional<double> height,
                                         std::optional<double> borderRadius,
                                         QWidget *parent)
    : QWidget(parent)
    , m_textStyle(std::move(textStyle))
    , m_width(width)
    , m_height(height)
    , m_radius(borderRadius.value_or(8))
{
    setObjectName(QStringLiteral("appLoadingContainer"));
}

double AppLoadingContainer::boxHeight() const
{
    return m_height.value_or(m_textStyle.lineHeight());
}

QSize AppLoadingContainer::sizeHint() const
{
    // Rounding the height up keeps a fractional line whole: 19.2 asks for 20 pixels.
    return {int(std::lround(m_width)), int(std::ceil(boxHeight()))};
}

void AppLoadingContainer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kColor);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

namespace {

AppLoadingContainer *windowWide(const AppTextStyleData &style)
{
    // The width is read once, so a later window resize does not change this box's size hint. No
    // parent is set, so the caller has to take ownership.
    return new AppLoadingContainer(style, AppQuery::instance().width());
}

} // namespace

AppLoadingContainer *AppLoadingContainer::labelText()
{
    return windowWide(AppTextStyle::instance().label());
}

AppLoadingContainer *AppLoadingContainer::captionText()
{
    return windowWide(AppTextStyle::instance().caption());
}

AppLoadingContainer *AppLoadingContainer::badgeText()
{
    return windowWide(AppTextStyle::instance().badge());
}

AppLoadingContainer *AppLoadingContainer::smallestText()
{
    return windowWide(AppTextStyle::instance().smallest());
}

/*
 * Paints a row of dots, the first ones filled, for the digits entered so far. Changing the count
 * or the theme only repaints, since the size depends on the length and the spacing step alone.
 */
#include "pin_code_indicator.h"

#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QPainter>

PinCodeIndicator::PinCodeIndicator(int length, int filledCount, QWidget *parent)
    : QWidget(parent)
    , m_length(std::max(0, length))
    , m_filled(filledCount)
{
    setObjectName(QStringLiteral("pinCodeIndicator"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(AppTheme::active(), &AppTheme::changed, this, [this] { update(); });
}

void PinCodeIndicator::setFilledCount(int filledCount)
{
    m_filled = filledCount;
    update();
}

QColor PinCodeIndicator::dotColor(int index) const
{
    // With 2 filled, dots 0 and 1 take the warning colour. A count above the length simply fills
    // them all.
    return index < m_filled ? QColor(AppColors::warning) : QColor(AppColors::hint);
}

QSize PinCodeIndicator::sizeHint() const
{
    const double sm = AppSpacer::instance().sm();
    return {int(std::ceil(m_length * 3 * sm)), int(std::ceil(sm))};
}

void PinCodeIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double sm = AppSpacer::instance().sm();
    const double top = (height() - sm) / 2.0;
    // With a step of 8, four dots start at 8, 32, 56 and 80, and the last margin ends at 96, the
    // width sizeHint() asks for.
    for (int i = 0; i < m_length; ++i) {
        // Each dot keeps a margin of one step on its left and right.
        const QRectF dot(sm + i * 3 * sm, top, sm, sm);
        p.setPen(QPen(AppTheme::active()->dynamicTextBlack(), 2));
        p.setBrush(dotColor(i));
        // The 2 wide pen straddles the edge, so insetting by 1 keeps the outline inside the dot's
        // square.
        p.drawEllipse(dot.adjusted(1, 1, -1, -1));
    }
}

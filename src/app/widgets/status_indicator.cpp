/*
 * Paints a rounded pill holding a dot and a label, with colours chosen by the active flag given at
 * construction. The size hint and the painting use the same constants and paddings, so a change to
 * one must be matched in the other. The fixed size policy holds the widget to that hint in a
 * layout.
 */
#include "status_indicator.h"

#include "control_fonts.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kDot = 8; // padding 3 around nothing, plus the 1-wide ring
constexpr int kGap = 5;
} // namespace

StatusIndicator::StatusIndicator(const QString &label, bool isActive, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_active(isActive)
{
    setObjectName(QStringLiteral("statusIndicator"));
    setFont(ControlFonts::poppins(11, 600));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor StatusIndicator::dotFill() const
{
    return m_active ? QColor(AppColors::paleGreen) : QColor(AppColors::border);
}

QColor StatusIndicator::dotBorder() const
{
    return m_active ? QColor(AppColors::success) : QColor(AppColors::outline);
}

QColor StatusIndicator::textColor() const
{
    return m_active ? QColor(AppColors::primary) : QColor(AppColors::hint);
}

QSize StatusIndicator::sizeHint() const
{
    // Padding 8 on both sides plus 2 for the 1-wide ring: a label 40 wide gives 8 + 8 + 5 + 40 + 8
    // + 2 = 71.
    return {8 + kDot + kGap + fontMetrics().horizontalAdvance(m_label) + 8 + 2,
            4 + std::max(kDot, fontMetrics().height()) + 4 + 2};
}

void StatusIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    // The half-pixel inset puts the 1-wide outline on whole pixels and keeps it within the widget.
    pill.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(pill, QColor(AppColors::lightBlue));
    p.setPen(QPen(QColor(AppColors::lightBlueBorder), 1));
    p.drawPath(pill);

    // 9 is the ring plus the left padding. The dot ends at 17, so the text starts at 22.
    const QRectF dot(9, (height() - kDot) / 2.0, kDot, kDot);
    p.setPen(QPen(dotBorder(), 1));
    p.setBrush(dotFill());
    p.drawEllipse(dot.adjusted(0.5, 0.5, -0.5, -0.5));

    p.setPen(textColor());
    p.setFont(font());
    p.drawText(QRectF(dot.right() + kGap, 0, width() - dot.right() - kGap - 8, height()),
               Qt::AlignVCenter | Qt::AlignLeft,
               m_label);
}

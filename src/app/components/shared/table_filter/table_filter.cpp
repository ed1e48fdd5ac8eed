/*
 * Draws the filter chip and carries choices between its dropdown and the caller. A click opens a
 * dropdown, whose rows and buttons call back into toggleWorking, select, apply or clear; the last
 * three hand the decision to the caller's callback and then close the dropdown. The chip's look
 * changes only when the caller answers with setParams, because colours, text and badge are read
 * from the parameters and not from the working copy. Sizing and painting share the same constants
 * and must add them up alike.
 */
#include "table_filter.h"

#include "style_kit/system/style/theme/app_colors.h"
#include "table_filter_dropdown.h"
#include "utils/font_family.h"

#include "app/widgets/styled_text.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/focus_look.h"
#include "style_kit/system/style/text_style/app_text_layout.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr double kPadding = 12;
constexpr double kRadius = 8;
constexpr double kArrowGap = 8;
constexpr double kArrowSize = 14;
constexpr double kBadgeMargin = 8;
constexpr double kBadgePadX = 6;
constexpr double kBadgePadY = 2;
constexpr double kBadgeRadius = 4;
const QColor kDisabled(AppColors::outline);

AppTextStyleData chipStyle(const QColor &color)
{
    return fixedTextStyle(FontFamily::poppins, 12, 500, color, 1.5);
}

AppTextStyleData badgeStyle()
{
    return fixedTextStyle(FontFamily::mulish, 12, 700, QColor(AppColors::offWhite), 1.255);
}
} // namespace

TableFilter::TableFilter(TableFilterParams params, QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("tableFilter"));
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &TableFilter::openDropdown);
    setParams(std::move(params));
}

TableFilter::~TableFilter()
{
    // The dropdown is a child of the window, so it does not go with the chip. It is deleted later,
    // not at once, because the chip may be destroyed by a callback that one of the dropdown's own
    // buttons started.
    if (m_dropdown)
        m_dropdown->deleteLater();
}

void TableFilter::setParams(TableFilterParams params)
{
    m_params = std::move(params);
    // Ticks not applied yet are lost here, even while the dropdown is open.
    m_working = m_params.selectedValues.value_or(QStringList());
    const bool enabled = TableFilterRules::isEnabled(m_params);
    setEnabled(enabled);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    updateGeometry();
    update();
    // Only repaints: the rows were built when the dropdown was created, so changed options appear
    // at the next opening.
    if (m_dropdown)
        m_dropdown->update();
}

void TableFilter::openDropdown()
{
    // Checked here too, since this can be called without a click.
    if (!TableFilterRules::isEnabled(m_params))
        return;
    // Reset before the dropdown is created, because its constructor looks for the first ticked row
    // in this copy.
    m_working = m_params.selectedValues.value_or(QStringList());
    update();
    closeDropdown();
    m_dropdown = new TableFilterDropdown(this);
    m_dropdown->placeUnder(this);
    m_dropdown->show();
}

void TableFilter::closeDropdown()
{
    if (m_dropdown)
        m_dropdown->close();
}

void TableFilter::toggleWorking(const QString &value)
{
    // No callback runs until apply. A value ticked again goes to the end: "a", "b" with "a"
    // toggled twice becomes "b", "a".
    if (m_working.contains(value))
        m_working.removeAll(value);
    else
        m_working.append(value);
    if (m_dropdown)
        m_dropdown->update();
}

// Each of these runs a copy of the callback: it may rebuild or even delete the chip.
void TableFilter::select(const QString &value)
{
    // Held locally because the callback may delete the chip, after which m_dropdown must not be
    // read. It also keeps the close below on this dropdown should the callback open another.
    const QPointer<TableFilterDropdown> dropdown = m_dropdown;
    if (const auto onSelect = m_params.onSelect)
        onSelect(value);
    if (dropdown)
        dropdown->close();
}

void TableFilter::apply()
{
    const QPointer<TableFilterDropdown> dropdown = m_dropdown;
    if (const auto onApply = m_params.onApply)
        onApply(QStringList(m_working));
    if (dropdown)
        dropdown->close();
}

void TableFilter::clear()
{
    // The working copy is left alone; setParams or the next opening resets it.
    const QPointer<TableFilterDropdown> dropdown = m_dropdown;
    if (const auto onClear = m_params.onClear)
        onClear();
    if (dropdown)
        dropdown->close();
}

QColor TableFilter::backgroundColor() const
{
    // Disabled is tested before active, here and in the three colours below, so a disabled chip
    // looks disabled even with a selection.
    if (!TableFilterRules::isEnabled(m_params))
        return QColor(AppColors::grey50);
    return isActive() ? QColor(AppColors::lightBlue) : QColor(AppColors::offWhite);
}

QColor TableFilter::frameColor() const
{
    if (!TableFilterRules::isEnabled(m_params))
        return kDisabled;
    return isActive() ? m_params.activeColor : m_params.borderColor;
}

QColor TableFilter::textColor() const
{
    if (!TableFilterRules::isEnabled(m_params))
        return kDisabled;
    return isActive() ? m_params.activeColor : QColor(AppColors::primary);
}

QColor TableFilter::arrowColor() const
{
    if (!TableFilterRules::isEnabled(m_params))
        return kDisabled;
    return isActive() ? m_params.activeColor : QColor(AppColors::secondaryText);
}

double TableFilter::badgeWidth() const
{
    // Zero without a badge, so callers can add the width unconditionally. The count is read only
    // past this check.
    if (!TableFilterRules::showsCount(m_params))
        return 0;
    const double text =
        AppTextLayout(QString::number(*m_params.count), badgeStyle()).size().width();
    // Includes the margin before the badge: a number 7 wide gives 8 + 12 + 7 = 27, of which the
    // pill itself takes 19.
    return kBadgeMargin + 2 * kBadgePadX + text;
}

QSize TableFilter::sizeHint() const
{
    const QSizeF text = AppTextLayout(displayText(), chipStyle(textColor()), 1).size();
    const double badgeHeight = badgeStyle().lineHeight() + 2 * kBadgePadY;
    const double inner = std::max(
        {text.height(), kArrowSize, TableFilterRules::showsCount(m_params) ? badgeHeight : 0.0});
    // A text 60 wide with a badge width of 27 needs 24 + 60 + 27 + 8 + 14 = 133. Fractions round
    // up so that the text is not cut short.
    const double w = 2 * kPadding + text.width() + badgeWidth() + kArrowGap + kArrowSize;
    return {int(std::ceil(w)), int(std::ceil(2 * kPadding + inner))};
}

void TableFilter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward, so the frame's 1-wide line falls on whole pixels and stays inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(shape, backgroundColor());
    if (isEnabled() && (underMouse() || FocusLook::shows(this)))
        painter.fillPath(shape, AppColors::withAlpha(AppColors::primary, 14));
    painter.setPen(QPen(frameColor(), 1));
    painter.drawPath(shape);

    const double cy = height() / 2.0;
    // Worked out from the right edge. At the width of 133 from sizeHint's sum, the arrow starts at
    // 107 and the text ends at 107 - 8 - 27 = 72, which leaves it exactly its 60.
    const double arrowLeft = width() - kPadding - kArrowSize;
    const double textRight = arrowLeft - kArrowGap - badgeWidth();
    const AppTextLayout text(displayText(), chipStyle(textColor()), 1);
    const QSizeF textSize = text.size(textRight - kPadding);
    text.paint(
        painter,
        QRectF(kPadding, cy - textSize.height() / 2, textRight - kPadding, textSize.height()),
        Qt::AlignLeft);

    if (TableFilterRules::showsCount(m_params)) {
        const double badgeHeight = badgeStyle().lineHeight() + 2 * kBadgePadY;
        // Follows the text's real width, not textRight, so in a wider chip the badge stays beside
        // the text. In the same example it runs from 80 to 99, 8 before the arrow.
        const QRectF badge(kPadding + textSize.width() + kBadgeMargin,
                           cy - badgeHeight / 2,
                           badgeWidth() - kBadgeMargin,
                           badgeHeight);
        QPainterPath pill;
        pill.addRoundedRect(badge, kBadgeRadius, kBadgeRadius);
        painter.fillPath(pill, m_params.activeColor);
        const AppTextLayout count(QString::number(*m_params.count), badgeStyle());
        count.paint(painter,
                    badge.adjusted(kBadgePadX, kBadgePadY, -kBadgePadX, -kBadgePadY),
                    Qt::AlignHCenter);
    }
    AppIcon::keyboardArrowDown().paint(
        painter, QRectF(arrowLeft, cy - kArrowSize / 2, kArrowSize, kArrowSize), arrowColor());
}

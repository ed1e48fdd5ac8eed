/*
 * Replaces the closed field of a combo box with its own painting, while the list of choices stays
 * the toolkit's. Index -1 stands for "nothing chosen" and makes paintEvent() draw the hint instead
 * of an item. A choice by the user goes through the activated signal to the caller's callback. The
 * field reads theme colours when it paints, whereas the list's view has them pushed into its
 * palette by applyTheme(), at construction and on theme changes.
 */
#include "app_dropdown.h"

#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/text_style/app_text_layout.h"
#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr double kRadius = 8.0;
constexpr double kArrowSize = 24.0;
// The toolkit's smallest touch row and the field's own space above and below.
constexpr double kRowHeight = 48.0;
const QColor kHintColor(AppColors::hint);
} // namespace

AppDropdown::AppDropdown(const QString &hint,
                         const QStringList &items,
                         const std::optional<QString> &value,
                         std::function<void(const QString &)> onChanged,
                         const QColor &borderColor,
                         QWidget *parent)
    : QComboBox(parent)
    , m_hint(hint)
    , m_borderColor(borderColor)
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("appDropdown"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    addItems(items);
    // A value that is not among the items gives -1 from indexOf(), the same as no value, so the
    // hint shows. The index is set explicitly because adding items to an empty combo box selects
    // the first one.
    setCurrentIndex(value ? int(items.indexOf(*value)) : -1);
    // activated fires for a user's choice only, also when the same item is picked again. Setting
    // the index from code, as above, does not call back.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_onChanged)
            m_onChanged(itemText(index));
    });
    applyTheme();
    connect(AppTheme::active(), &AppTheme::changed, this, &AppDropdown::applyTheme);
}

AppDropdown *AppDropdown::primary(std::function<void(const QString &)> onChanged,
                                  const std::optional<QString> &value)
{
    QStringList items;
    for (int i = 1; i <= 5; ++i)
        items << QStringLiteral("Dropdown Data %1").arg(i);
    auto *dropdown = new AppDropdown(QStringLiteral("This is Dropdown"),
                                     items,
                                     value,
                                     std::move(onChanged),
                                     QColor(AppColors::themePrimary));
    dropdown->setObjectName(QStringLiteral("appDropdownPrimary"));
    return dropdown;
}

void AppDropdown::applyTheme()
{
    // The open list shows its items in the same style as the chosen value.
    AppTextStyleData style = AppTextStyle::instance().label();
    // Working on a copy of the view's own palette changes the two roles below and keeps the
    // others.
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Text, AppTheme::active()->dynamicTextBlack());
    palette.setColor(QPalette::Base, AppTheme::active()->dynamicScaffoldBgColor());
    view()->setPalette(palette);
    view()->setFont(style.font());
    update();
}

QSize AppDropdown::sizeHint() const
{
    const QMarginsF pad = AppSpacer::instance().edgeInsets().horizontal().s();
    const double line = AppTextStyle::instance().label().lineHeight();
    // The left inset also serves as the space above and below the text. With a line of 20 and an
    // inset of 16 this is max(48, 52) + 2 = 54; with an inset of 8 the minimum row wins and gives
    // 50.
    const int h = int(std::ceil(std::max(kRowHeight, line + pad.left() * 2) + 2));
    const AppTextLayout hintText(m_hint, AppTextStyle::instance().label());
    const int natural =
        int(std::ceil(pad.left() + pad.right() + hintText.size().width() + kArrowSize));
    // The screen's width wins unless the hint needs more: insets of 16, a hint of 120 and the
    // arrow make 176, well below a width of 390.
    return {std::max(natural, int(std::lround(AppQuery::instance().width()))), h};
}

QSize AppDropdown::minimumSizeHint() const
{
    const QMarginsF pad = AppSpacer::instance().edgeInsets().horizontal().s();
    // The hint is left out here, so a layout may squeeze the field far below its text's width:
    // with insets of 16 the minimum is 80.
    return {int(std::ceil(pad.left() + pad.right() + kArrowSize * 2)), sizeHint().height()};
}

void AppDropdown::paintEvent(QPaintEvent *)
{
    const AppTheme *theme = AppTheme::active();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // The half-pixel inset centres the 1-pixel pen on the outermost pixels; on the bare rectangle
    // half of the stroke would fall outside the widget.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(box, theme->dynamicScaffoldBgColor());
    painter.setPen(QPen(m_borderColor, 1.0));
    painter.drawPath(box);

    const QRectF inner =
        QRectF(rect()).marginsRemoved(AppSpacer::instance().edgeInsets().horizontal().s());
    const bool chosen = currentIndex() >= 0;
    AppTextStyleData style = AppTextStyle::instance().label();
    style.color = chosen ? theme->dynamicTextBlack() : kHintColor;
    const AppTextLayout text(chosen ? currentText() : m_hint, style, 1);
    // The arrow's space is taken off first so that the text does not run under it, and the floor
    // of 1 keeps a very narrow field from giving a zero or negative width.
    const double textWidth = std::max(1.0, inner.width() - kArrowSize);
    const double textHeight = text.size(textWidth).height();
    text.paint(painter,
               QRectF(inner.left(), inner.center().y() - textHeight / 2, textWidth, textHeight),
               Qt::AlignLeft);
    const QRectF arrow(
        inner.right() - kArrowSize, inner.center().y() - kArrowSize / 2, kArrowSize, kArrowSize);
    AppIcon::keyboardArrowDown().paint(painter, arrow, theme->dynamicTextBlack());
}

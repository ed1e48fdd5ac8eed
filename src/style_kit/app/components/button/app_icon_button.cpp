/*
 * Sizes and paints a round, tappable icon button and builds its ready-made variants. The static
 * factories fill an Options value and pass it with the icon and callback to variant(), which
 * constructs the button and names it. From then on the options are only read: sizeHint() adds up
 * icon, padding and ring, and paintEvent() takes the same figures apart again to place the icon. A
 * click runs the stored callback.
 */
#include "app_icon_button.h"

#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr double kDefaultIconSize = 24.0;
constexpr double kBorderWidth = 2.0;

// The button has no parent, so the caller owns it until a layout or a parent takes it. The name
// replaces the general one the constructor has already set.
AppIconButton *variant(AppIcon icon,
                       std::function<void()> onTap,
                       const AppIconButton::Options &o,
                       const char *name)
{
    auto *button = new AppIconButton(std::move(icon), std::move(onTap), o);
    button->setObjectName(QLatin1String(name));
    return button;
}

AppIconButton::Options circle(QRgb icon, QRgb background, QRgb border, const QMarginsF &padding)
{
    AppIconButton::Options o;
    // fromRgba() keeps the alpha; the plain QColor(QRgb) constructor would turn a transparent
    // border opaque, and hasBorder() would then report a ring.
    o.iconColor = QColor::fromRgba(icon);
    o.backgroundColor = QColor::fromRgba(background);
    o.borderColor = QColor::fromRgba(border);
    o.padding = padding;
    return o;
}

DimensionSide allSides()
{
    return AppSpacer::instance().edgeInsets().all();
}
} // namespace

AppIconButton::AppIconButton(AppIcon icon,
                             std::function<void()> onTap,
                             Options options,
                             QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(std::move(icon))
    , m_onTap(std::move(onTap))
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("appIconButton"));
    setCursor(Qt::PointingHandCursor);
    // Tab stops at it as the pointer does; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A click from the mouse or from the keyboard ends up here. The test matters because calling
    // an empty std::function throws.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap();
    });
    // A repaint is enough, since the theme supplies a colour here and no part of the size.
    // qOverload picks the update() without arguments.
    connect(AppTheme::active(), &AppTheme::changed, this, qOverload<>(&QWidget::update));
}

AppIconButton *AppIconButton::primary(std::function<void()> onTap)
{
    return variant(
        AppIcon::download(),
        std::move(onTap),
        circle(AppColors::white, AppColors::themePrimary, AppColors::themePrimary, allSides().xs()),
        "appIconButtonPrimary");
}

AppIconButton *AppIconButton::primaryBorder(AppIcon icon, std::function<void()> onTap)
{
    return variant(std::move(icon),
                   std::move(onTap),
                   circle(AppColors::themePrimary,
                          AppColors::transparent,
                          AppColors::themePrimary,
                          allSides().xs()),
                   "appIconButtonPrimaryBorder");
}

AppIconButton *AppIconButton::white(std::function<void()> onTap)
{
    return variant(AppIcon::download(),
                   std::move(onTap),
                   circle(AppColors::black, AppColors::white, AppColors::black, allSides().s()),
                   "appIconButtonWhite");
}

AppIconButton *AppIconButton::black(std::function<void()> onTap)
{
    return variant(AppIcon::download(),
                   std::move(onTap),
                   circle(AppColors::white, AppColors::black, AppColors::black, allSides().s()),
                   "appIconButtonBlack");
}

AppIconButton *AppIconButton::transparent(AppIcon icon,
                                          std::function<void()> onTap,
                                          std::optional<QColor> iconColor,
                                          std::optional<double> iconSize,
                                          std::optional<QMarginsF> padding)
{
    // With nothing but an icon the size is 24 by 24: no padding, and the default transparent
    // border adds no ring.
    Options o;
    o.iconColor = iconColor;
    o.iconSize = iconSize;
    o.padding = padding.value_or(QMarginsF());
    return variant(std::move(icon), std::move(onTap), o, "appIconButtonTransparent");
}

bool AppIconButton::hasBorder() const
{
    // Only the fully transparent black of "no colour" hides the ring.
    return m_options.borderColor.rgba() != AppColors::transparent;
}

// value_or() evaluates its argument first, so the active theme is read even when a colour was
// given.
QColor AppIconButton::resolvedIconColor() const
{
    return m_options.iconColor.value_or(AppTheme::active()->themeData().icon);
}

double AppIconButton::iconSize() const
{
    return m_options.iconSize.value_or(kDefaultIconSize);
}

double AppIconButton::borderWidth() const
{
    return hasBorder() ? kBorderWidth : 0.0;
}

QSize AppIconButton::sizeHint() const
{
    const QMarginsF p = m_options.padding;
    // The ring counts on both sides: an icon of 24 with padding 8 all round gives 24 + 16 + 4 =
    // 44. Rounding up keeps a fractional size from being cut.
    const double b = 2 * borderWidth();
    return {int(std::ceil(iconSize() + p.left() + p.right() + b)),
            int(std::ceil(iconSize() + p.top() + p.bottom() + b))};
}

void AppIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // The shorter side sets the diameter, so uneven padding or a stretched widget still gives a
    // circle: 44 by 60 draws one of 44, centred.
    const double d = std::min(box.width(), box.height());
    QRectF circle(0, 0, d, d);
    circle.moveCenter(box.center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_options.backgroundColor);
    painter.drawEllipse(circle);
    if (hasBorder()) {
        // A pen is centred on its path, so the ellipse moves in by half the pen. In a box of 44 it
        // runs from 1 to 43 and the ring fills 0 to 44, with nothing cut at the widget's edge.
        const double half = kBorderWidth / 2;
        painter.setPen(QPen(m_options.borderColor, kBorderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(half, half, -half, -half));
    }
    const QMarginsF p = m_options.padding;
    const double b = borderWidth();
    // Must take off the same padding and ring that sizeHint() adds. The icon is centred in what is
    // left, so padding of 8 on the left and 0 on the right shifts it 4 to the right.
    const QRectF inner = box.adjusted(p.left() + b, p.top() + b, -p.right() - b, -p.bottom() - b);
    QRectF iconRect(0, 0, iconSize(), iconSize());
    iconRect.moveCenter(inner.center());
    m_icon.paint(painter, iconRect, resolvedIconColor());
}

/*
 * Paints a push button entirely by itself and runs its press animation. Colours start as optional
 * values in the options; resolveColors() fills the gaps from the theme, and painting and measuring
 * fetch them anew, so nothing is cached. A click arrives in handlePress(), which starts the
 * shrink, schedules two later steps and then calls the caller back. Those steps go through
 * setAnimationState(), which animates m_scale, and paintEvent() applies that scale. The size
 * methods and paintEvent() share the same padding, icon and label helpers, so a change to one of
 * these affects both layout and painting.
 */
#include "app_elevated_button.h"

#include "style_kit/app/components/button/app_press_hold.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/text_style/app_text_layout.h"
#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "style_kit/system/style/theme/app_theme.h"
#include "utils/app_timer.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace {
constexpr double kRadius = 10.0;
constexpr double kIconSize = 20.0;
constexpr int kLabelWeight = 500;
constexpr int kScaleMs = 200;
constexpr int kGrowAfterMs = 200;
constexpr int kSettleAfterMs = 400;
// The desktop toolkit's smallest button (compact density).
constexpr QSize kMinimumSize(56, 32);
// Veils of the label colour over the fill.
constexpr double kHoverOpacity = 0.08;
constexpr double kPressOpacity = 0.10;

const QColor kWhite(AppColors::white);
const QColor kTransparent(Qt::transparent);

using Options = AppElevatedButton::Options;

// The button comes back without a parent, so the caller owns it until a parent or layout takes it
// over.
AppElevatedButton *variant(const QString &text,
                           std::function<void()> onPressed,
                           const Options &options,
                           const char *name)
{
    auto *button = new AppElevatedButton(text, std::move(onPressed), options);
    button->setObjectName(QLatin1String(name));
    return button;
}

// With no border given, the option stays empty and resolveColors() uses the background for the
// border as well.
Options filled(QColor background, QColor label, std::optional<QColor> border = std::nullopt)
{
    Options o;
    o.backgroundColor = background;
    o.textColor = label;
    o.borderColor = border;
    return o;
}

Options outlined(QColor label, QColor border)
{
    Options o = filled(kTransparent, label, border);
    o.isOutlined = true;
    return o;
}
} // namespace

double appButtonAnimationScale(AppButtonAnimationState state)
{
    switch (state) {
    case AppButtonAnimationState::stateShrink:
        return 0.94;
    case AppButtonAnimationState::stateGrow:
        return 1.04;
    case AppButtonAnimationState::stateNormal:
        break;
    }
    return 1.0;
}

AppElevatedButton::Colors AppElevatedButton::resolveColors(const Options &o,
                                                           const AppThemeData &theme)
{
    const auto &themed = theme.elevatedButton;
    // An outlined button is never filled, even if a background was given. Otherwise the caller's
    // background comes first, then the caller's border colour, and the theme decides only when
    // both are missing. An empty result means that paintEvent() skips the fill.
    Colors c;
    if (o.isOutlined)
        c.fill = kTransparent;
    else if (!o.backgroundColor && !o.borderColor)
        c.fill = themed ? std::optional(themed->background) : std::nullopt;
    else
        c.fill = o.backgroundColor ? o.backgroundColor : o.borderColor;

    // The border follows other rules than the fill. An outlined button takes the caller's border
    // or the theme's primary colour. A filled one with only a background gets a border in that
    // same colour, so no edge stands out. Without a background the border is the theme's, and it
    // is absent if the theme has none.
    if (o.isOutlined)
        c.border = o.borderColor.value_or(theme.primary);
    else if (!o.backgroundColor)
        c.border = themed ? std::optional(themed->border) : std::nullopt;
    else
        c.border = o.borderColor ? o.borderColor : o.backgroundColor;

    c.label = o.textColor.value_or(o.isOutlined ? theme.primary : theme.onPrimary);
    return c;
}

AppElevatedButton::AppElevatedButton(const QString &text,
                                     std::function<void()> onPressed,
                                     Options options,
                                     QWidget *parent)
    : QAbstractButton(parent)
    , m_onPressed(std::move(onPressed))
    , m_options(std::move(options))
    , m_scaleAnimation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("appElevatedButton"));
    setText(text);
    setCursor(Qt::PointingHandCursor);
    // A mouse click does not take focus under this policy, so clicking leaves the focus where it
    // was.
    setFocusPolicy(Qt::TabFocus);
    // Maximum makes the size hint an upper limit, so a shrink-wrapped button is not stretched by
    // its layout; Preferred lets the others grow and shrink.
    QSizePolicy policy(m_options.shrinkWrap ? QSizePolicy::Maximum : QSizePolicy::Preferred,
                       QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    m_scaleAnimation->setDuration(kScaleMs);
    m_scaleAnimation->setEasingCurve(QEasingCurve::Linear);
    connect(m_scaleAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_scale = v.toDouble();
        update();
    });
    // clicked covers the mouse, the keyboard and click() from code, so these share the same busy
    // guard.
    connect(this, &QAbstractButton::clicked, this, &AppElevatedButton::handlePress);
    // Colours are looked up at paint time, so a repaint is enough to follow a new theme.
    connect(AppTheme::active(), &AppTheme::changed, this, qOverload<>(&QWidget::update));
}

AppElevatedButton *AppElevatedButton::primary(const QString &text, std::function<void()> onPressed)
{
    // The background is left unset on purpose for resolveColors(), which then takes fill and
    // border from the theme.
    Options o;
    o.textColor = kWhite;
    return variant(text, std::move(onPressed), o, "appElevatedButtonPrimary");
}

AppElevatedButton *AppElevatedButton::error(const QString &text, std::function<void()> onPressed)
{
    return variant(text,
                   std::move(onPressed),
                   filled(QColor(AppColors::error), kWhite),
                   "appElevatedButtonError");
}

AppElevatedButton *AppElevatedButton::warning(const QString &text, std::function<void()> onPressed)
{
    return variant(text,
                   std::move(onPressed),
                   filled(QColor(AppColors::warning), kWhite),
                   "appElevatedButtonWarning");
}

AppElevatedButton *AppElevatedButton::outlinedPrimary(const QString &text,
                                                      std::function<void()> onPressed)
{
    // Label and border colours stay unset, so both become the theme's primary colour. isExpanded
    // matters only once there is an icon: it moves icon and label to opposite edges.
    Options o;
    o.backgroundColor = kTransparent;
    o.isOutlined = true;
    o.isExpanded = true;
    return variant(text, std::move(onPressed), o, "appElevatedButtonOutlinedPrimary");
}

AppElevatedButton *AppElevatedButton::secondary(std::function<void()> onPressed)
{
    return variant(QStringLiteral("Secondary"),
                   std::move(onPressed),
                   filled(QColor(AppColors::secondary), kWhite),
                   "appElevatedButtonSecondary");
}

AppElevatedButton *AppElevatedButton::primaryLight(std::function<void()> onPressed)
{
    return variant(QStringLiteral("Primary Light"),
                   std::move(onPressed),
                   filled(QColor(AppColors::accentBlue), kWhite),
                   "appElevatedButtonPrimaryLight");
}

AppElevatedButton *AppElevatedButton::primaryTransparent(std::function<void()> onPressed)
{
    return variant(QStringLiteral("Primary Transparent"),
                   std::move(onPressed),
                   filled(kTransparent, QColor(AppColors::themePrimary), kTransparent),
                   "appElevatedButtonPrimaryTransparent");
}

AppElevatedButton *AppElevatedButton::subduedDefault(std::function<void()> onPressed)
{
    return variant(
        QStringLiteral("Subdued Default"),
        std::move(onPressed),
        filled(QColor(AppColors::divider), QColor(AppColors::darkText), QColor(AppColors::grey300)),
        "appElevatedButtonSubduedDefault");
}

AppElevatedButton *AppElevatedButton::outlinedCritical(std::function<void()> onPressed)
{
    return variant(QStringLiteral("Outlined Critical"),
                   std::move(onPressed),
                   outlined(QColor(AppColors::error), QColor(AppColors::error)),
                   "appElevatedButtonOutlinedCritical");
}

AppElevatedButton *AppElevatedButton::outlinedWarning(std::function<void()> onPressed)
{
    return variant(QStringLiteral("Outlined Warning"),
                   std::move(onPressed),
                   outlined(QColor(AppColors::amber), QColor(AppColors::warning)),
                   "appElevatedButtonOutlinedWarning");
}

AppElevatedButton::Colors AppElevatedButton::colors() const
{
    return resolveColors(m_options, AppTheme::active()->themeData());
}

AppTextStyleData AppElevatedButton::labelStyle() const
{
    AppTextStyleData style =
        m_options.textStyle ? *m_options.textStyle : AppTextStyle::instance().label();
    // Colour and weight override even a text style passed by the caller; its other settings are
    // kept. Measuring and painting both use this style, so they agree on the label's size.
    style.color = colors().label;
    style.weight = kLabelWeight;
    return style;
}

AppIcon AppElevatedButton::iconToShow() const
{
    // A string of blanks counts as no asset, and the plain icon is used instead.
    if (!m_options.svgIcon.trimmed().isEmpty())
        return AppIcon::fromAsset(m_options.svgIcon);
    return m_options.icon;
}

bool AppElevatedButton::hasIcon() const
{
    return !iconToShow().isNull();
}

QMarginsF AppElevatedButton::padding() const
{
    return m_options.padding.value_or(AppSpacer::instance().edgeInsets().all().sm());
}

double AppElevatedButton::iconBoxWidth() const
{
    // Icon plus the gap after it: 24 if the gap is 4. It is 0 without an icon, so callers can add
    // or subtract it without a check.
    return hasIcon() ? kIconSize + AppSpacer::instance().edgeInsets().right().xs().right() : 0.0;
}

QSizeF AppElevatedButton::contentSize(double availableWidth) const
{
    const AppTextLayout label(text(), labelStyle());
    // Zero or less means that no width is imposed, which is how sizeHint() asks for the natural
    // size. With a real width of 10 and an icon box of 24, the floor gives 1 instead of -14, so a
    // tight width is not mistaken for none.
    const double labelWidth =
        availableWidth > 0 ? std::max(1.0, availableWidth - iconBoxWidth()) : 0.0;
    const QSizeF labelSize = label.size(labelWidth);
    const double height = hasIcon() ? std::max(kIconSize, labelSize.height()) : labelSize.height();
    return {iconBoxWidth() + labelSize.width(), height};
}

QSize AppElevatedButton::sizeHint() const
{
    const QMarginsF pad = padding();
    double width = contentSize(0).width() + pad.left() + pad.right();
    if (!m_options.shrinkWrap)
        width = AppQuery::instance().width();
    // The height is computed from the final width, after the minimum is applied, because the
    // label's height can depend on it.
    const int w = std::max(kMinimumSize.width(), int(std::ceil(width)));
    return {w, heightForWidth(w)};
}

QSize AppElevatedButton::minimumSizeHint() const
{
    const QMarginsF pad = padding();
    const int w = std::max(kMinimumSize.width(),
                           int(std::ceil(contentSize(0).width() + pad.left() + pad.right())));
    // The cap matters for a label wider than the screen: if it needs 500 and the hint is 390, the
    // minimum is 390, so it never exceeds the size hint.
    return {std::min(w, sizeHint().width()), heightForWidth(w)};
}

int AppElevatedButton::heightForWidth(int width) const
{
    const QMarginsF pad = padding();
    // Padding comes off the width before measuring and goes back on the height after. A label of
    // 20 with 12 above and below gives 44; one of 14 with 4 gives 22, which is raised to 32.
    const double content = contentSize(width - pad.left() - pad.right()).height();
    return std::max(kMinimumSize.height(), int(std::ceil(content + pad.top() + pad.bottom())));
}

void AppElevatedButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    // The hover veil is decided from underMouse() while painting, so entering and leaving must
    // each ask for a repaint.
    update();
}

void AppElevatedButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

void AppElevatedButton::focusInEvent(QFocusEvent *event)
{
    // Only focus the keyboard moved here is shown; a window's first focus is not.
    const Qt::FocusReason reason = event->reason();
    // Focus that comes back because the window was activated clears the flag as well, so the veil
    // does not return with it. The base handler called afterwards requests the repaint.
    m_keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                      reason == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
}

void AppElevatedButton::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
}

void AppElevatedButton::handlePress()
{
    // A press at 0 ms calls back, one at 100 ms is swallowed and clears the flag, and one at 150
    // ms calls back again.
    if (m_busy) {
        m_busy = false;
        return;
    }
    setAnimationState(AppButtonAnimationState::stateShrink);
    // Set before the callback runs, so a click raised from inside the callback meets the guard
    // too.
    m_busy = true;
    // The steps are not cancelled by a later press; a destroyed button gets none.
    AppTimer::singleShot(
        kGrowAfterMs, this, [this] { setAnimationState(AppButtonAnimationState::stateGrow); });
    // With steps of 200 ms, the scale reaches 0.94 at 200 ms and 1.04 at 400 ms, and is back at 1
    // at 600 ms. The busy spell ends at 400 ms, while the last step is still moving.
    AppTimer::singleShot(kSettleAfterMs, this, [this] {
        setAnimationState(AppButtonAnimationState::stateNormal);
        m_busy = false;
    });
    // Last: the callback may close the view that holds this button.
    if (m_onPressed)
        m_onPressed();
}

void AppElevatedButton::setAnimationState(AppButtonAnimationState state)
{
    m_state = state;
    m_scaleAnimation->stop();
    // A step may begin while the one before is unfinished; starting from the scale painted now,
    // say 0.97, avoids a visible jump.
    m_scaleAnimation->setStartValue(m_scale);
    m_scaleAnimation->setEndValue(appButtonAnimationScale(state));
    m_scaleAnimation->start();
}

void AppElevatedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Its look is the same in every state; held, it fades instead.
    const bool held = AppPressHold::isHeld(this);
    if (held)
        painter.setOpacity(AppPressHold::kHeldOpacity);
    const QRectF box = rect();
    // Only the painting is scaled, about the centre. The widget's geometry and click area stay as
    // they are, so neighbours do not move during a press.
    if (!qFuzzyCompare(m_scale, 1.0)) {
        painter.translate(box.center());
        painter.scale(m_scale, m_scale);
        painter.translate(-box.center());
    }
    const Colors c = colors();
    QPainterPath shape;
    shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    if (c.fill)
        painter.fillPath(shape, *c.fill);
    // A press or keyboard focus wins over hover, so the veils do not add up. A disabled button
    // gets none, nor does a held one, which is already faded.
    if (isEnabled() && !held) {
        double veil = 0.0;
        if (isDown() || (hasFocus() && m_keyboardFocus))
            veil = kPressOpacity;
        else if (underMouse())
            veil = kHoverOpacity;
        if (veil > 0) {
            QColor overlay = c.label;
            // This replaces the label colour's own alpha, so the veil's strength does not depend
            // on it.
            overlay.setAlphaF(float(veil));
            painter.fillPath(shape, overlay);
        }
    }
    if (c.border) {
        painter.setPen(QPen(*c.border, 1.0));
        painter.drawPath(shape);
    }

    const QRectF content = box.marginsRemoved(padding());
    const AppTextLayout label(text(), labelStyle());
    const double labelWidth = std::max(1.0, content.width() - iconBoxWidth());
    const QSizeF labelSize = label.size(labelWidth);
    const AppIcon icon = iconToShow();
    if (icon.isNull()) {
        // Without an icon the label gets the full content width and is centred inside it, with the
        // rectangle itself centred vertically.
        QRectF r(QPointF(0, 0), QSizeF(content.width(), labelSize.height()));
        r.moveCenter(content.center());
        label.paint(painter, r, Qt::AlignHCenter);
        return;
    }
    const QSizeF row = contentSize(content.width());
    // With content from 0 to 200, an icon box of 24 and a label of 76, the row is 100 wide: the
    // icon starts at 50 and the label at 74. Expanded, the icon starts at 0 and the label at 124,
    // flush with the right edge.
    double x = m_options.isExpanded ? content.left() : content.center().x() - row.width() / 2;
    const double cy = content.center().y();
    icon.paint(painter, QRectF(x, cy - kIconSize / 2, kIconSize, kIconSize), c.label);
    x = m_options.isExpanded ? content.right() - labelSize.width() : x + iconBoxWidth();
    label.paint(painter,
                QRectF(x, cy - labelSize.height() / 2, labelSize.width(), labelSize.height()),
                Qt::AlignHCenter);
}

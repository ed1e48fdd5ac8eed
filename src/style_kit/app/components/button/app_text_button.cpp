/*
 * Measures and paints a text link with an optional trailing arrow, and builds its preset variants.
 * Measuring and painting each build an AppTextLayout from the current text, labelStyle() and the
 * two-line limit, and set aside trailingWidth() for the gap and arrow. They have to agree on
 * these, or the height reserved by a layout would not fit what paintEvent() draws. A click runs
 * the stored callback, and a theme change asks for a repaint.
 */
#include "app_text_button.h"

#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/text_style/app_text_layout.h"
#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr int kDefaultWeight = 500;
constexpr int kMaxLines = 2;
constexpr double kArrowSize = 16.0;

// Returns a button without a parent, which the caller owns until a layout or parent takes it.
AppTextButton *variant(
    const char *label, QRgb color, std::function<void()> onTap, bool withArrow, const char *name)
{
    AppTextButton::Options o;
    // Zero stands for "no colour" and leaves the option empty, so fully transparent black cannot
    // be asked for this way.
    if (color)
        o.color = QColor::fromRgba(color);
    o.fontWeight = kDefaultWeight;
    o.withArrow = withArrow;
    auto *button = new AppTextButton(QLatin1String(label), std::move(onTap), o);
    button->setObjectName(QLatin1String(name));
    return button;
}
} // namespace

AppTextButton::AppTextButton(const QString &text,
                             std::function<void()> onTap,
                             Options options,
                             QWidget *parent)
    : QAbstractButton(parent)
    , m_onTap(std::move(onTap))
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("appTextButton"));
    setText(text);
    setCursor(Qt::PointingHandCursor);
    // A link the keys reach as the pointer does: Tab stops at it, Space or
    // Enter follows it. A click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // A layout may make the link narrower than its hint. The height then follows from
    // heightForWidth(), so the label can wrap to a second line.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap();
    });
    connect(AppTheme::active(), &AppTheme::changed, this, qOverload<>(&QWidget::update));
}

// Passes no colour of its own: the label keeps the style's colour and the arrow takes the theme's
// icon colour.
AppTextButton *AppTextButton::primaryText(std::function<void()> onTap, bool withArrow)
{
    return variant(
        "Default Text Button", 0, std::move(onTap), withArrow, "appTextButtonPrimaryText");
}

AppTextButton *AppTextButton::primary(std::function<void()> onTap, bool withArrow)
{
    return variant("Primary Text Button",
                   AppColors::themePrimary,
                   std::move(onTap),
                   withArrow,
                   "appTextButtonPrimary");
}

AppTextButton *AppTextButton::secondary(std::function<void()> onTap, bool withArrow)
{
    return variant("Secondary Text Button",
                   AppColors::themePrimary,
                   std::move(onTap),
                   withArrow,
                   "appTextButtonSecondary");
}

AppTextButton *AppTextButton::critical(std::function<void()> onTap, bool withArrow)
{
    return variant("Critical Text Button",
                   AppColors::error,
                   std::move(onTap),
                   withArrow,
                   "appTextButtonCritical");
}

AppTextButton *AppTextButton::warning(std::function<void()> onTap, bool withArrow)
{
    return variant("Warning Text Button",
                   AppColors::warning,
                   std::move(onTap),
                   withArrow,
                   "appTextButtonWarning");
}

AppTextButton *AppTextButton::success(std::function<void()> onTap, bool withArrow)
{
    return variant("Success Text Button",
                   AppColors::success,
                   std::move(onTap),
                   withArrow,
                   "appTextButtonSuccess");
}

AppTextButton *AppTextButton::rating(std::function<void()> onTap, bool withArrow)
{
    return variant("Rating Text Button",
                   AppColors::ratingBlue,
                   std::move(onTap),
                   withArrow,
                   "appTextButtonRating");
}

AppTextStyleData AppTextButton::labelStyle() const
{
    AppTextStyleData style = m_options.style ? *m_options.style : AppTextStyle::instance().label();
    // The weight is replaced even in a style the caller gave: one of weight 700 is drawn at 500
    // unless fontWeight is set too.
    style.weight = m_options.fontWeight.value_or(kDefaultWeight);
    if (m_options.color)
        style.color = *m_options.color;
    return style;
}

QColor AppTextButton::arrowColor() const
{
    // Without a colour option this falls back to the theme and does not look at the colour in
    // labelStyle().
    return m_options.color.value_or(AppTheme::active()->themeData().icon);
}

double AppTextButton::trailingWidth() const
{
    // The gap is counted without an arrow too, so adding one widens the button by exactly 16.
    return AppSpacer::instance().xxs() + (m_options.withArrow ? kArrowSize : 0.0);
}

// Answers for the current width, so the result means something only once the button has been laid
// out.
bool AppTextButton::isElided() const
{
    return AppTextLayout(text(), labelStyle(), kMaxLines).isTruncated(width() - trailingWidth());
}

QSize AppTextButton::sizeHint() const
{
    const QSizeF label = AppTextLayout(text(), labelStyle(), kMaxLines).size();
    // Rounded up so that the label is not squeezed into wrapping: 80.3 of text and 20 behind it
    // need 101, as 100 would leave the text only 80.
    const int w = int(std::ceil(label.width() + trailingWidth()));
    return {w, heightForWidth(w)};
}

QSize AppTextButton::minimumSizeHint() const
{
    // Leaves room for about one font size of text besides the gap and arrow, so a layout can
    // narrow the link a long way.
    const int w = int(std::ceil(trailingWidth() + labelStyle().size));
    return {w, heightForWidth(w)};
}

int AppTextButton::heightForWidth(int width) const
{
    // Keeps the text width positive when the button is narrower than its trailing part: 10 - 20
    // would be -10 and becomes 1.
    const double labelWidth = std::max(1.0, width - trailingWidth());
    const double label = AppTextLayout(text(), labelStyle(), kMaxLines).size(labelWidth).height();
    // The taller part decides: a label of 14 with an arrow gives 16, without one 14.
    return int(std::ceil(std::max(label, m_options.withArrow ? kArrowSize : 0.0)));
}

void AppTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppTextLayout label(text(), labelStyle(), kMaxLines);
    // The same width as in heightForWidth(), so that lines break where they did when the height
    // was measured.
    const double labelWidth = std::max(1.0, width() - trailingWidth());
    const QSizeF size = label.size(labelWidth);
    const double cy = height() / 2.0;
    label.paint(
        painter, QRectF(0, cy - size.height() / 2, labelWidth, size.height()), Qt::AlignLeft);
    if (m_options.withArrow) {
        // The arrow follows the measured text and not the right edge: text 60 wide with a gap of 4
        // puts it at 64, even in a button of 200. This relies on the label being left-aligned.
        const double x = size.width() + AppSpacer::instance().xxs();
        AppIcon::arrowForward().paint(
            painter, QRectF(x, cy - kArrowSize / 2, kArrowSize, kArrowSize), arrowColor());
    }
}

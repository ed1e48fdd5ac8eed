/*
 * Builds a card of fixed size from two stacked boxes: logo and connection badge above, description
 * below. The boxes lie over the two colour bands handed to the base class, so both have to split
 * the card at the same height. The tap handler goes to the base class too, and the boxes let taps
 * through to it. The underlined words ending the description are therefore only styled text,
 * without a link target of their own.
 */
#include "app_card.h"

#include "app/components/shared/image/network_image_view.h"
#include "app/widgets/styled_text.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/text_style/app_text_layout.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Used for both the painted band and the box above it; the logo row would drift off its background
// if the two differed.
constexpr int kUpperHeight = 95;
constexpr int kInset = 24;

// Each single arg() fills the lowest placeholder left: weight %1, colour %2, underline %3. The
// last call fills %4 and %5 in one pass, so a "%5" inside the text stays as written instead of
// becoming the font name. Escaping keeps markup in the text literal.
QString span(const QString &text, int weight, QRgb color, bool underline)
{
    return QStringLiteral("<span style=\"font-family:'%5'; font-size:14px; font-weight:%1; "
                          "color:%2;%3\">%4</span>")
        .arg(weight)
        .arg(AppColors::css(color))
        .arg(underline ? QStringLiteral(" text-decoration:underline;") : QString())
        .arg(text.toHtmlEscaped(), FontFamily::mulish);
}
} // namespace

// Text and colours both follow isEnabled; the measurements are the same in either state.
BadgeParams AppCard::badgeParams(bool isEnabled)
{
    BadgeParams badge;
    badge.text = AppCopy::instance().tr(
        isEnabled ? QStringLiteral("service_linked_management.connected")
                  : QStringLiteral("service_linked_management.not_connected"));
    badge.height = 26;
    badge.fontSize = 12;
    badge.lineHeight = 1.25;
    badge.fontWeight = 600;
    badge.colors = isEnabled ? BadgeColorSet::green() : BadgeColorSet::grey();
    return badge;
}

AppCard::AppCard(const QString &logoUrl,
                 const QString &description,
                 AppCardData data,
                 std::function<void()> onTap,
                 QWidget *parent)
    : CardFrame(12, QColor(AppColors::border), std::move(onTap), parent)
    , m_data(std::move(data))
{
    setObjectName(QStringLiteral("appCard"));
    setFixedSize(cardWidth, cardHeight);
    setBands({{kUpperHeight, QColor(Qt::white)}, {-1, QColor(AppColors::grey50)}});

    NetworkImageViewOptions look;
    look.fit = AppBoxFit::contain;
    look.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    look.spinnerWhileLoading = true;
    // A logo that cannot be had leaves the spinner in its place.
    look.spinnerOnFailure = true;
    m_logo = new NetworkImageView(look);
    m_logo->setObjectName(QStringLiteral("appCardLogo"));
    // The fixed box keeps the row's layout the same whether the spinner or the logo is showing.
    m_logo->setFixedSize(200, 48);
    m_logo->setUrl(logoUrl);

    auto *upper = new QHBoxLayout;
    upper->setContentsMargins(kInset, 0, kInset, 0);
    upper->addWidget(m_logo, 0, Qt::AlignVCenter);
    upper->addStretch(1);
    // Reads m_data, since the data parameter has already been moved from in the initialiser list.
    m_badge = new tBadge(badgeParams(m_data.isEnabled));
    m_badge->setObjectName(QStringLiteral("appCardBadge"));
    upper->addWidget(m_badge, 0, Qt::AlignVCenter);

    m_paragraph = new QLabel;
    m_paragraph->setObjectName(QStringLiteral("appCardDescription"));
    m_paragraph->setTextFormat(Qt::RichText);
    m_paragraph->setWordWrap(true);
    // Both spans go in with one arg() call, so a "%2" in the description is not taken for a
    // placeholder. The ordinary space added after the description is where the line may break
    // before the link.
    m_paragraph->setText(
        QStringLiteral("<p style=\"line-height:150%; margin:0\">%1%2</p>")
            .arg(span(description + u' ', 400, AppColors::secondaryText, false),
                 // The link reads as one: its words never part at a line's end.
                 span(AppCopy::instance()
                          .tr(QStringLiteral("service_linked_management.view_detail"))
                          .replace(QLatin1Char(' '), QChar::Nbsp),
                      700,
                      AppColors::primary,
                      true)));
    auto *lower = new QHBoxLayout;
    lower->setContentsMargins(kInset, 0, kInset, 0);
    lower->addWidget(m_paragraph);

    auto *upperBox = new QWidget;
    upperBox->setFixedHeight(kUpperHeight);
    upperBox->setLayout(upper);
    auto *lowerBox = new QWidget;
    lowerBox->setLayout(lower);
    // Together the two boxes cover the whole card, so a tap has to get past them to reach the
    // card's own handler.
    passTapsThrough(upperBox);
    passTapsThrough(lowerBox);

    auto *column = new QVBoxLayout(this);
    // Zero margins and spacing make the lower box start exactly at 95, where the second band
    // begins.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(upperBox);
    column->addWidget(lowerBox, 1);
}

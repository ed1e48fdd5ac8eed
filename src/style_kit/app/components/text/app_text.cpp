/*
 * Measures and paints wrapped text with a line limit on top of QLabel, which here stores the text,
 * alignment and margins. The factories pick a kit style and lay a colour, weight or bold flag over
 * it. effectiveStyle merges these on demand, and the size hint, height, elision check and painting
 * all build their layout from it, so the measured text is the drawn text. The setters therefore
 * just store a value and ask for a repaint, and for a new layout where the size can change.
 */
#include "app_text.h"
#include "app_rich_text.h"

#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/text_style/app_text_layout.h"
#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {
constexpr int kWeightBold = 600;
constexpr int kWeightRegular = 400;

const AppTextStyle &styles()
{
    return AppTextStyle::instance();
}
} // namespace

AppText::AppText(const QString &text, QWidget *parent)
    : AppText(text, 3, parent)
{}

AppText::AppText(const QString &text, int maxLines, QWidget *parent)
    : QLabel(parent)
    , m_maxLines(maxLines)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts ask for a height by width only when the policy says so; without it, text that wraps
    // in a narrow column would not get the extra height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The theme reaches the text only through its colour, read at paint time, so a repaint is
    // enough.
    connect(AppTheme::active(), &AppTheme::changed, this, qOverload<>(&QWidget::update));
}

AppRichText::AppRichText(const QString &text,
                         const AppTextStyleData &baseStyle,
                         const QColor &textColor,
                         QWidget *parent)
    : AppText(text, 20, parent)
{
    setTextStyle(baseStyle);
    setColor(textColor);
    // Overrides whatever weight baseStyle carries; a later setBold(true) would still win over it.
    setFontWeight(kWeightRegular);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

AppText *AppText::make(const QString &text,
                       const AppTextStyleData &style,
                       Qt::Alignment align,
                       std::optional<int> weight)
{
    // Made without a parent, so it belongs to the caller until a layout or a parent takes it.
    auto *t = new AppText(text);
    t->setTextStyle(style);
    // Callers name the horizontal side alone; paintEvent looks for the vertical flag added here.
    t->setAlignment(align | Qt::AlignVCenter);
    // An empty weight leaves the one in the style standing.
    t->setFontWeight(weight);
    return t;
}

AppText *AppText::label(const QString &text, std::optional<QColor> color)
{
    AppText *t = make(text, styles().label(), Qt::AlignLeft);
    t->setColor(color);
    return t;
}

AppText *AppText::labelCenter()
{
    return make(QStringLiteral("labelCenter"), styles().label(), Qt::AlignHCenter);
}

AppText *AppText::paragraph(const QString &text,
                            Qt::Alignment align,
                            std::optional<QColor> color,
                            bool isBold)
{
    AppText *t = make(text, styles().paragraph(), align);
    t->setColor(color);
    t->setBold(isBold);
    return t;
}

AppText *AppText::b1(const QString &text,
                     std::optional<QColor> color,
                     std::optional<int> fontWeight,
                     bool isBold)
{
    AppText *t = make(text, styles().b1(), Qt::AlignLeft, fontWeight);
    t->setColor(color);
    // Bold covers the weight but does not erase it: 400 with bold shows at 600, and setBold(false)
    // brings 400 back.
    t->setBold(isBold);
    return t;
}

AppText *AppText::b1Center(const QString &text, bool isBold)
{
    AppText *t = make(text, styles().b1(), Qt::AlignHCenter, kWeightRegular);
    t->setBold(isBold);
    return t;
}

AppText *AppText::b2()
{
    return make(QStringLiteral("b2"), styles().b2(), Qt::AlignLeft, kWeightRegular);
}

AppText *AppText::caption(const QString &text, Qt::Alignment align, std::optional<QColor> color)
{
    AppText *t = make(text, styles().caption(), align);
    t->setColor(color);
    return t;
}

AppText *AppText::badge(const QString &text)
{
    return make(text, styles().badge(), Qt::AlignLeft);
}

AppText *AppText::smallest(const QString &text, std::optional<QColor> color)
{
    AppText *t = make(text, styles().smallest(), Qt::AlignLeft, kWeightRegular);
    t->setColor(color);
    return t;
}

AppText *AppText::headline(const QString &text, std::optional<QColor> color, bool isBold)
{
    AppText *t = make(text, styles().headline(), Qt::AlignLeft, kWeightRegular);
    t->setColor(color);
    t->setBold(isBold);
    return t;
}

AppText *AppText::sectionHeader()
{
    AppText *t = make(
        QStringLiteral("sectionHeader"), styles().sectionHeader(), Qt::AlignLeft, kWeightRegular);
    // Wins over the regular weight passed to make, so this text shows at 600.
    t->setBold(true);
    return t;
}

// The header sizes below show at the regular weight, all but h4.
AppText *AppText::h1()
{
    return make(QStringLiteral("h1"), styles().h1(), Qt::AlignHCenter, kWeightRegular);
}

AppText *AppText::h2(const QString &text)
{
    return make(text, styles().h2(), Qt::AlignLeft, kWeightRegular);
}

AppText *AppText::h3()
{
    return make(QStringLiteral("h3"), styles().h3(), Qt::AlignLeft, kWeightRegular);
}

AppText *AppText::h4()
{
    return make(QStringLiteral("h4"), styles().h4(), Qt::AlignLeft);
}

AppText *AppText::h5(const QString &text)
{
    return make(text, styles().h5(), Qt::AlignLeft, kWeightRegular);
}

AppText *AppText::hero()
{
    return make(QStringLiteral("hero"), styles().hero(), Qt::AlignLeft, kWeightRegular);
}

AppText *AppText::title()
{
    return make(QStringLiteral("title"), styles().title(), Qt::AlignLeft, kWeightRegular);
}

AppText *AppText::formInput()
{
    return make(QStringLiteral("formInput"), styles().formInput(), Qt::AlignLeft, kWeightRegular);
}

void AppText::setTextStyle(std::optional<AppTextStyleData> style)
{
    // An empty style makes effectiveStyle fall back to the paragraph style.
    m_style = std::move(style);
    styleChanged();
}

void AppText::setColor(std::optional<QColor> color)
{
    m_color = color;
    // A colour does not change the text's size, so no new layout is asked for.
    update();
}

void AppText::setFontWeight(std::optional<int> weight)
{
    m_fontWeight = weight;
    styleChanged();
}

void AppText::setBold(bool bold)
{
    m_bold = bold;
    styleChanged();
}

void AppText::styleChanged()
{
    // Style and weight change how wide the text runs and where it wraps, so the parent layout has
    // to read the hints again; a repaint alone would keep the old size.
    updateGeometry();
    update();
}

// Merges the overrides by rank. For the colour, the widget's own comes first, then the theme's
// body colour, then the style's; so a style's colour shows only when the other two are absent. For
// the weight, bold comes first, then the set weight, then the style's.
AppTextStyleData AppText::effectiveStyle() const
{
    AppTextStyleData style = m_style ? *m_style : styles().paragraph();
    if (m_color)
        style.color = *m_color;
    else if (const auto &body = AppTheme::active()->themeData().bodyLargeText)
        style.color = *body;
    if (m_bold)
        style.weight = kWeightBold;
    else if (m_fontWeight)
        style.weight = *m_fontWeight;
    // Replaces the line height of whichever style was chosen, so a height set in a style given to
    // setTextStyle has no effect.
    style.height = 1.2;
    return style;
}

bool AppText::isElided() const
{
    // Uses the same width as paintEvent, so the answer holds for the widget's present size and may
    // change with a resize.
    return AppTextLayout(text(), effectiveStyle(), m_maxLines).isTruncated(contentsRect().width());
}

QSize AppText::sizeHint() const
{
    const AppTextLayout layout(text(), effectiveStyle(), m_maxLines);
    double width = layout.size().width();
    // A long text asks for no more than the screen; it wraps below that.
    if (AppQuery::instance().isInitialized())
        width = std::min(width, AppQuery::instance().width());
    const QMargins m = contentsMargins();
    // Rounded up because a lost fraction could force a wrap: text 100.2 wide asks for 101, as 100
    // would be too narrow for it on one line.
    const int w = int(std::ceil(width)) + m.left() + m.right();
    // Takes the height at the final width, so text capped to the screen's width already counts its
    // wrapped lines.
    return {w, heightForWidth(w)};
}

QSize AppText::minimumSizeHint() const
{
    const AppTextStyleData style = effectiveStyle();
    const QFontMetricsF metrics(style.font());
    const QMargins m = contentsMargins();
    // The least size is one ellipsis by one line, far below the full text, so a layout can squeeze
    // the widget and let it wrap or elide.
    return {int(std::ceil(metrics.horizontalAdvance(QChar(0x2026)))) + m.left() + m.right(),
            int(std::ceil(style.lineHeight())) + m.top() + m.bottom()};
}

int AppText::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const AppTextLayout layout(text(), effectiveStyle(), m_maxLines);
    // The text gets the width left between the margins, and at least 1: a width of 10 with margins
    // of 6 on both sides would leave -2. The vertical margins are added back to the result.
    return int(layout.size(std::max(1, width - m.left() - m.right())).height()) + m.top() +
           m.bottom();
}

void AppText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect area = contentsRect();
    const AppTextLayout layout(text(), effectiveStyle(), m_maxLines);
    const double textHeight = layout.size(area.width()).height();
    // Places the block by hand from the vertical flag: 40 of text in an area of 60 starts 10 down
    // when centred and 20 down at the bottom. With neither flag it stays at the top.
    double top = area.top();
    if (alignment() & Qt::AlignVCenter)
        top += (area.height() - textHeight) / 2;
    else if (alignment() & Qt::AlignBottom)
        top += area.height() - textHeight;
    // The layout does all the drawing and QLabel's own paintEvent is not called, so nothing is
    // drawn twice.
    layout.paint(painter, QRectF(area.left(), top, area.width(), textHeight), alignment());
}

/*
 * Draws one legend entry, a marker followed by its title. The size hint and the painting share the
 * same font and the same marker measures, so the text fits the width that was asked for.
 */
#include "chart_legend.h"

#include "app/components/internal/chart/chart_style/chart_styles.h"
#include "style_kit/app/components/image/app_icon.h"
#include "utils/font_family.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kMarkerWidth = 25;
constexpr int kMarkerHeight = 12;
constexpr int kGap = 5;

QFont titleFont()
{
    QFont font(FontFamily::poppins);
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

ChartLegend::ChartLegend(const QString &title,
                         const QColor &color,
                         LegendType type,
                         QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_color(color)
    , m_type(type)
{
    // Fixed in both directions, so a layout gives the entry exactly its size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ChartLegend::sizeHint() const
{
    const QFontMetrics metrics(titleFont());
    // A title 60 px wide asks for 25 + 5 + 60 + 1 = 91 px; the height is the taller of marker and
    // text.
    return {kMarkerWidth + kGap + metrics.horizontalAdvance(m_title) + 1,
            std::max(kMarkerHeight, metrics.height())};
}

void ChartLegend::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Centres the marker vertically: at a height of 18 its top lies at 3.
    const QRectF markerBox(0, (height() - kMarkerHeight) / 2.0, kMarkerWidth, kMarkerHeight);
    if (m_type == LegendType::bar) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawRoundedRect(markerBox, 4, 4);
    } else {
        // The line charts' marker: a line through a ringed point, in the series' colour.
        static const AppIcon marker = AppIcon::fromAsset(QStringLiteral("assets/icon/legend.svg"));
        // The icon is loaded once and shared by all entries; the colour is applied at each
        // painting.
        marker.paint(p, markerBox, m_color);
    }
    p.setFont(titleFont());
    p.setPen(ChartStyles::sideTitlesName().color);
    p.drawText(QRectF(kMarkerWidth + kGap, 0, width() - kMarkerWidth - kGap, height()),
               Qt::AlignVCenter | Qt::AlignLeft,
               m_title);
}

#include "chart_legend.h"

#include "app/components/internal/chart/chart_style/chart_styles.h"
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
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ChartLegend::sizeHint() const
{
    const QFontMetrics metrics(titleFont());
    return {kMarkerWidth + kGap + metrics.horizontalAdvance(m_title) + 1,
            std::max(kMarkerHeight, metrics.height())};
}

void ChartLegend::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF marker(0, (height() - kMarkerHeight) / 2.0, kMarkerWidth, kMarkerHeight);
    if (m_type == LegendType::bar) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawRoundedRect(marker, 4, 4);
    } else {
        // A line through a ringed point, as the line charts draw their series.
        const double middle = marker.center().y();
        p.setPen(QPen(m_color, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(marker.left() + 1, middle), QPointF(marker.right() - 1, middle));
        p.setBrush(ChartStyles::dotData().fill);
        p.drawEllipse(marker.center(), 3.5, 3.5);
    }
    p.setFont(titleFont());
    p.setPen(ChartStyles::sideTitlesName().color);
    p.drawText(QRectF(kMarkerWidth + kGap, 0, width() - kMarkerWidth - kGap, height()),
               Qt::AlignVCenter | Qt::AlignLeft,
               m_title);
}

/*
 * Paints the timeline by hand and makes its labels respond to pointer and keyboard. Painting, hit
 * testing and the key stops all take their positions from nodeCentre() and labelRect(), which
 * depend on the current width and periods, so what is drawn and what can be clicked stay aligned.
 * The key stops are real child widgets and must be placed again whenever either of those changes.
 * Mouse releases and key stops both end in periodClicked() with the period's index. The hover
 * flags are kept apart from the periods and are sized by resetHovered().
 */
#include "upload_timeline.h"

#include "app/widgets/region_key_stop.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kHeight = 63;
constexpr int kNode = 25;
constexpr double kOutline = 2.5;
constexpr double kConnector = 84; // on each side of a node
constexpr double kMinConnector = 28;
constexpr int kLabelGap = 8;

// Shared by measuring and painting: labelRect() sizes the box with this font, so a different one
// in paintEvent() would no longer fit it.
QFont labelFont()
{
    QFont font(FontFamily::mulish);
    font.setPixelSize(16);
    font.setWeight(QFont::Bold);
    font.setUnderline(true);
    return font;
}

} // namespace

UploadTimeline::UploadTimeline(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("uploadTimeline"));
    // Without tracking, move events arrive only while a button is held, and labels would not light
    // up on plain hovering.
    setMouseTracking(true);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (int k = 0; k < kPeriods; ++k) {
        auto *stop = new RegionKeyStop(this);
        stop->setObjectName(QStringLiteral("uploadPeriodLink%1").arg(k));
        stop->setProperty("focusRingRadius", 2);
        connect(stop, &QAbstractButton::clicked, this, [this, k] {
            // The six stops exist whatever the summary holds, so the index is checked against the
            // current periods before it is sent out.
            if (k < m_periods.size())
                Q_EMIT periodClicked(k);
        });
        m_keyStops << stop;
    }
    // No periods are set yet, so this hides every stop.
    placeKeyStops();
}

// The hover flags are not touched here; resetHovered() has to be called with the new count for
// them to match.
void UploadTimeline::setPeriods(QList<SummaryData> periods)
{
    m_periods = std::move(periods);
    placeKeyStops();
    update();
}

// A period without a label has no stop either.
void UploadTimeline::placeKeyStops()
{
    for (int k = 0; k < kPeriods; ++k) {
        RegionKeyStop *stop = m_keyStops.at(k);
        const QRect box = labelRect(k);
        stop->setGeometry(box);
        if (k < m_periods.size())
            stop->setAccessibleName(m_periods.at(k).label);
        stop->setVisible(!box.isEmpty());
    }
}

void UploadTimeline::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeKeyStops();
}

// Labels beyond this count never light up, since setHoveredLabel() only walks the existing flags
// and paintEvent() checks their size.
void UploadTimeline::resetHovered(qsizetype count)
{
    m_hovered = QList<bool>(count, false);
    update();
}

QSize UploadTimeline::sizeHint() const
{
    return {int(kPeriods * kNode + (kPeriods - 1) * 2 * kConnector) + 60, kHeight};
}

// With the shortest connectors this is 6 * 25 + 5 * 2 * 28 + 60 = 490 pixels, against 1050 in
// sizeHint().
QSize UploadTimeline::minimumSizeHint() const
{
    return {int(kPeriods * kNode + (kPeriods - 1) * 2 * kMinConnector) + 60, kHeight};
}

// The connectors give way on a narrow window rather than push the labels out of sight.
double UploadTimeline::connectorLength() const
{
    // Six nodes have five gaps of two connectors each, hence the division by 10. A width of 800
    // gives (800 - 150 - 60) / 10 = 59; the result is held between 28 and 84.
    const double room = (width() - kPeriods * kNode - 60) / double(2 * (kPeriods - 1));
    return std::clamp(room, kMinConnector, kConnector);
}

QPoint UploadTimeline::nodeCentre(int period) const
{
    // At a width of 800 the step is 25 + 2 * 59 = 143, so period 2 has its centre at x = int(12.5
    // + 286) = 298.
    const double step = kNode + 2 * connectorLength();
    return QPoint(int(kNode / 2.0 + period * step), kNode / 2 + 2);
}

// The box starts at the node's left edge rather than being centred under it, and is 4 pixels wider
// than the text. Periods past the sixth get no box even if the summary has them.
QRect UploadTimeline::labelRect(int period) const
{
    if (period < 0 || period >= m_periods.size() || period >= kPeriods)
        return QRect();
    const QFontMetrics metrics(labelFont());
    const QString text = m_periods.at(period).label;
    const QPoint centre = nodeCentre(period);
    return QRect(centre.x() - kNode / 2,
                 centre.y() + kNode / 2 + kLabelGap,
                 metrics.horizontalAdvance(text) + 4,
                 metrics.height());
}

// Gives -1 when no label is hit; an empty rectangle contains no point, so missing periods need no
// check of their own.
int UploadTimeline::labelAt(const QPoint &point) const
{
    for (int k = 0; k < kPeriods; ++k) {
        if (labelRect(k).contains(point))
            return k;
    }
    return -1;
}

// Pass -1 to clear every flag, as no index equals it. Moves within the same label change no flag
// and so cause no repaint.
void UploadTimeline::setHoveredLabel(int period)
{
    bool changed = false;
    for (qsizetype k = 0; k < m_hovered.size(); ++k) {
        const bool over = k == period;
        if (m_hovered[k] != over) {
            m_hovered[k] = over;
            changed = true;
        }
    }
    setCursor(period >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Only the timeline repaints; the rest of the page is untouched.
    if (changed)
        update();
}

void UploadTimeline::mouseMoveEvent(QMouseEvent *event)
{
    setHoveredLabel(labelAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void UploadTimeline::leaveEvent(QEvent *event)
{
    setHoveredLabel(-1);
    QWidget::leaveEvent(event);
}

void UploadTimeline::mouseReleaseEvent(QMouseEvent *event)
{
    // Other buttons are treated as a miss, so only a left release over a label opens a period.
    const int period =
        event->button() == Qt::LeftButton ? labelAt(event->position().toPoint()) : -1;
    if (period >= 0)
        Q_EMIT periodClicked(period);
    QWidget::mouseReleaseEvent(event);
}

void UploadTimeline::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // Connectors first, so that the nodes cover their ends.
    p.setPen(QPen(QColor(AppColors::stepIdle), 2));
    for (int k = 0; k + 1 < kPeriods; ++k) {
        const QPoint from = nodeCentre(k);
        const QPoint to = nodeCentre(k + 1);
        p.drawLine(QPointF(from.x() + kNode / 2.0, from.y()),
                   QPointF(to.x() - kNode / 2.0, to.y()));
    }

    const QFont font = labelFont();
    for (int k = 0; k < kPeriods; ++k) {
        const QPointF centre = nodeCentre(k);
        const bool known = k < m_periods.size();
        const bool finished = known && m_periods.at(k).isFinished;
        // The pen straddles the circle's edge, so half its width is taken off on each side: a
        // radius of 11.25 plus 1.25 of pen fills the 25 pixel node exactly.
        const double radius = (kNode - kOutline) / 2;
        p.setPen(QPen(QColor(AppColors::primary), kOutline));
        p.setBrush(finished ? QColor(AppColors::lightBlue) : QColor(AppColors::white));
        p.drawEllipse(centre, radius, radius);
        if (finished) {
            // A rounded check mark inside the node.
            QPainterPath check;
            check.moveTo(centre + QPointF(-5.5, 0.5));
            check.lineTo(centre + QPointF(-1.5, 4.5));
            check.lineTo(centre + QPointF(6, -4));
            p.setPen(
                QPen(QColor(AppColors::primary), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(check);
        }
        if (!known)
            continue;
        const QRect box = labelRect(k);
        // The highlight is filled before the text is drawn, or it would cover the label.
        if (k < m_hovered.size() && m_hovered.at(k)) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(AppColors::lightBlue));
            p.drawRect(box);
        }
        p.setFont(font);
        p.setPen(QColor(AppColors::primary));
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, m_periods.at(k).label);
    }
}

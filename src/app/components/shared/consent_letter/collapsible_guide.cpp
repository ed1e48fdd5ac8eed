/*
 * Shows a heading that unrolls and rolls up a block of content. A click on the header runs
 * toggleExpanded, which sets the animation's direction; each animated value goes to applyProgress,
 * which lays the body out at full height and gives the clip widget a share of it. A resize calls
 * applyProgress again with the stored progress, since a new width can change how the text wraps.
 * m_progress is therefore the state that links animation and layout.
 */
#include "collapsible_guide.h"

#include "app/widgets/control_fonts.h"
#include "app/widgets/control_icons.h"
#include "style_kit/system/style/focus_look.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QAbstractButton>
#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

const QColor kAmber(AppColors::amber);

// The heading row: the title and the arrow, one tap area.
class GuideHeader : public QAbstractButton
{
public:
    GuideHeader(const QString &title, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(title);
        setFont(ControlFonts::mulish(14, 700));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    void setExpanded(bool expanded)
    {
        m_expanded = expanded;
        update();
    }
    // Padding, one unwrapped line of title, a gap of 8 and the 24 arrow; the height is 16 + 24 +
    // 16 = 56.
    QSize sizeHint() const override
    {
        return {16 + fontMetrics().horizontalAdvance(text()) + 8 + 24 + 16,
                16 + int(std::max(21.0, 24.0)) + 16};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The width left for the title must match textBox in paintEvent, or the measured wrapping
        // would differ from the drawn one. A header 300 wide leaves 236.
        const int textWidth = std::max(1, width - 16 - 8 - 24 - 16);
        const QRect r =
            fontMetrics().boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, text());
        // The measured text height is scaled by 1.5 / 1.26 and never counts as less than the
        // arrow's 24. A measured 18 becomes 21, so the arrow decides and the result is 56; a
        // measured 36 becomes 42 and gives 74.
        return 32 + std::max(24, int(r.height() * 1.5 / 1.26));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || isDown() || FocusLook::shows(this)) {
            QPainterPath box;
            box.addRoundedRect(QRectF(rect()), 8, 8);
            p.fillPath(box, QColor::fromRgba(AppColors::amberTint));
        }
        const QRect textBox(16, 16, width() - 16 - 8 - 24 - 16, height() - 32);
        p.setFont(font());
        p.setPen(kAmber);
        p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
        const QRectF arrow(width() - 16 - 24, (height() - 24) / 2.0, 24, 24);
        (m_expanded ? ControlIcons::keyboardArrowUp() : ControlIcons::keyboardArrowDown())
            .paint(p, arrow, kAmber);
    }
    // The background depends on underMouse, so entering and leaving must ask for a repaint.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    bool m_expanded = false;
};

QEasingCurve easeInOut()
{
    // The usual ease-in-out cubic Bezier (0.42, 0, 0.58, 1).
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

CollapsibleGuide::CollapsibleGuide(const QString &title, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_header(new GuideHeader(title, this))
    , m_clip(new QWidget(this))
    , m_body(new QWidget(m_clip))
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("collapsibleGuide"));
    m_header->setObjectName(QStringLiteral("collapsibleGuideHeader"));
    m_clip->setObjectName(QStringLiteral("collapsibleGuideBody"));
    // The body is a child of the clip but in no layout of it, so it can be taller than the clip,
    // which then cuts off its lower part. With null content only the bottom margin of 16 is left
    // to unroll.
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(16, 0, 16, 16);
    if (content)
        bodyLayout->addWidget(content);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_clip);

    m_animation->setDuration(300);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(easeInOut());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        applyProgress(value.toDouble());
    });
    connect(m_header, &QAbstractButton::clicked, this, &CollapsibleGuide::toggleExpanded);
    // Closed: the body is measured once the guide has its width (its first
    // resize). Measured now, at the width of a widget not yet laid out, every
    // line of its text wrapped at a few pixels, most of the time a page with
    // guides took to build.
    m_clip->setFixedHeight(0);
}

void CollapsibleGuide::toggleExpanded()
{
    m_expanded = !m_expanded;
    // The constructor always creates m_header as a GuideHeader, which is what this cast relies on.
    static_cast<GuideHeader *>(m_header)->setExpanded(m_expanded);
    // A running animation only changes direction and goes on from its current time: a tap 120 ms
    // into opening closes again in 120 ms. A stopped one has to be started, and when set to
    // Backward it starts from its end.
    m_animation->setDirection(m_expanded ? QAbstractAnimation::Forward
                                         : QAbstractAnimation::Backward);
    if (m_animation->state() != QAbstractAnimation::Running)
        m_animation->start();
}

void CollapsibleGuide::applyProgress(double progress)
{
    m_progress = progress;
    // At least 1, so the body is never measured at zero width.
    const int width = std::max(1, this->width());
    const int full =
        m_body->hasHeightForWidth() ? m_body->heightForWidth(width) : m_body->sizeHint().height();
    m_body->setGeometry(0, 0, width, full);
    // With a full height of 200, a progress of 0.25 shows the top 50. The body keeps its full
    // height throughout, so its text does not reflow during the animation.
    m_clip->setFixedHeight(int(std::round(full * progress)));
}

void CollapsibleGuide::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 8, 8);
    p.fillPath(box, QColor(AppColors::paleAmber));
}

void CollapsibleGuide::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Also gives the body its first real measurement. While collapsed, the progress of 0 keeps the
    // clip at height 0.
    applyProgress(m_progress);
}

#include "tinput_container.h"

#include "app/widgets/painted_button.h"
#include "app/widgets/scroll_gutter.h"
#include "app/widgets/text_style.h"
#include "style_kit/app/components/divider/app_custom_divider.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kRing = 1;      // the ring is drawn just outside the white box
constexpr int kPartsGap = 16; // between the header, the scrolling body and the footer
constexpr int kGutter = 12;   // between the content and its scroll bar
} // namespace

TinputContainer::TinputContainer(std::optional<QString> title,
                                 double width,
                                 std::optional<double> height,
                                 QList<QWidget *> children,
                                 QMargins padding,
                                 QWidget *parent)
    : QWidget(parent)
    , m_content(new QWidget)
    , m_column(new QVBoxLayout(m_content))
    , m_scroll(new QScrollArea(this))
    , m_padding(padding)
    , m_height(height)
    , m_width(width)
{
    setObjectName(QStringLiteral("inputContainer"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->setAlignment(Qt::AlignTop);

    if (title && !title->isEmpty()) {
        auto *heading = new QLabel(*title, m_content);
        heading->setObjectName(QStringLiteral("inputContainerTitle"));
        heading->setTextFormat(Qt::PlainText);
        heading->setWordWrap(true);
        heading->setAlignment(Qt::AlignCenter);
        TextStyle{FontFamily::poppins, 20, 400, QColor(AppColors::themePrimary)}.applyTo(heading);
        m_column->addWidget(heading);
        const AppSpacer &spacer = AppSpacer::instance();
        m_column->addSpacing(qRound(spacer.s()));
        auto *bar = new AppCustomDivider(30, 5, QColor(AppColors::accentBlue), m_content);
        bar->setObjectName(QStringLiteral("inputContainerBar"));
        m_column->addWidget(bar, 0, Qt::AlignHCenter);
        m_column->addSpacing(qRound(spacer.xxl()));
    }
    for (QWidget *child : children)
        addChild(child);

    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_content);
    // The card paints the white; the scroll area and its content stay see-through.
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    m_content->installEventFilter(this);
    ScrollGutter::keep(m_scroll, m_column, kGutter);

    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(m_padding + QMargins(kRing, kRing, kRing, kRing));
    m_outer->setSpacing(kPartsGap);
    m_outer->addWidget(m_scroll, 1);

    const QSizePolicy::Policy across = fillsWidth() ? QSizePolicy::Expanding : QSizePolicy::Fixed;
    if (!fillsWidth())
        setFixedWidth(qRound(width) + 2 * kRing);
    if (height)
        setFixedHeight(qRound(*height) + 2 * kRing);
    else
        setSizePolicy(across, QSizePolicy::Preferred);
    if (height && fillsWidth())
        setSizePolicy(across, QSizePolicy::Fixed);
}

void TinputContainer::addChild(QWidget *child)
{
    m_column->addWidget(child);
    updateGeometry();
}

void TinputContainer::setHeader(QWidget *header)
{
    m_header = header;
    header->setSizePolicy(header->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    m_outer->insertWidget(0, header);
    updateGeometry();
}

void TinputContainer::setFooter(QWidget *footer)
{
    m_footer = footer;
    footer->setSizePolicy(footer->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    m_outer->addWidget(footer);
    updateGeometry();
}

int TinputContainer::fixedPartsHeight(int innerWidth) const
{
    int height = 0;
    for (const QWidget *part : {m_header, m_footer}) {
        if (!part || part->isHidden())
            continue;
        height += kPartsGap + (part->hasHeightForWidth() ? part->heightForWidth(innerWidth)
                                                         : part->sizeHint().height());
    }
    return height;
}

QSize TinputContainer::sizeHint() const
{
    // A box of a given width is as tall as its content wrapped to that width:
    // the plain size hint of wrapped text assumes a wider line and is too short.
    // The width is measured as if a scroll bar (and its gutter) took its share: the scroll area
    // may decide on its bar while the box is still smaller, and at the
    // narrower width the content must still fit for the bar to go away again.
    int inner = m_column->sizeHint().height();
    if (!fillsWidth() && m_column->hasHeightForWidth()) {
        const int scrollBar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int innerWidth =
            qRound(m_width) - m_padding.left() - m_padding.right() - scrollBar - kGutter;
        inner = m_column->totalHeightForWidth(innerWidth);
    }
    const int partsWidth = (fillsWidth() ? m_column->sizeHint().width() : qRound(m_width)) -
                           m_padding.left() - m_padding.right();
    const int height =
        m_height ? qRound(*m_height)
                 : inner + fixedPartsHeight(partsWidth) + m_padding.top() + m_padding.bottom();
    const int width = fillsWidth()
                          ? m_column->sizeHint().width() + m_padding.left() + m_padding.right()
                          : qRound(m_width);
    return QSize(width, height) + QSize(2 * kRing, 2 * kRing);
}

bool TinputContainer::eventFilter(QObject *watched, QEvent *event)
{
    // The content changed size: a box without its own height follows it.
    if (watched == m_content && event->type() == QEvent::LayoutRequest && !m_height)
        updateGeometry();
    return QWidget::eventFilter(watched, event);
}

void TinputContainer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kRing, kRing, -kRing, -kRing);
    const QRectF ring = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(AppColors::surfaceHighest), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(CornerRadii::all(12 + kRing).path(ring));
    painter.fillPath(CornerRadii::all(12).path(box), Qt::white);
}

/*
 * Draws the link and the picture of the sign-in pages and places their form. The link and the
 * picture paint themselves and report a size to their layout. The form frame has no layout of its
 * own: relayout computes the places of the scroll box and the footer, and runs again at each
 * resize and whenever the footer or its gap is set.
 */
#include "sign_in_widgets.h"

#include "style_kit/app/components/image/app_icon.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

SignInLink::SignInLink(const QString &text, TextStyle style, QWidget *parent)
    : QAbstractButton(parent)
    , m_style(std::move(style))
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The window's focus ring marks a focused link; a small radius fits a line of text.
    setProperty("focusRingRadius", 4);
    // Read from m_style, since style was moved from above.
    setFont(m_style.font());
}

void SignInLink::setStyle(const TextStyle &style)
{
    m_style = style;
    // The font is set first: sizeHint measures with it when updateGeometry makes the layout ask
    // again.
    setFont(m_style.font());
    updateGeometry();
    update();
}

QSize SignInLink::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 4, metrics.height() + 2};
}

void SignInLink::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    // A style without a colour falls back to the palette, which follows the widget's enabled
    // state.
    painter.setPen(m_style.color.value_or(palette().color(QPalette::WindowText)));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

SignInPicture::SignInPicture(const QString &assetName, QWidget *parent)
    : QWidget(parent)
    , m_picture(AppPicture::load(appResourcePath(assetName)))
{
    // Until setBoxSize fixes the size, the layout disregards sizeHint and may stretch or shrink
    // the picture freely.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void SignInPicture::setBoxSize(const QSizeF &size)
{
    m_box = size;
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(qRound(size.width()), qRound(size.height()));
    updateGeometry();
    update();
}

QSize SignInPicture::sizeHint() const
{
    return m_box ? m_box->toSize() : m_picture.naturalSize().toSize();
}

void SignInPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_picture.paint(painter, rect(), AppBoxFit::contain);
}

SignInFormFrame::SignInFormFrame(QWidget *parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea(this))
{
    m_scroll->setObjectName(QStringLiteral("signInFormScroll"));
    // Not a Tab stop of its own: it scrolls to whatever control takes the focus.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content grow to the viewport's height; without it the stretches below would have no
    // spare room to split.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);

    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_column = new QVBoxLayout;
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The column keeps its own height; the room left over splits above and below it.
    outer->addStretch(1);
    outer->addLayout(m_column);
    outer->addStretch(1);
    // Set last, because a scroll area needs its widget's layout to be in place already.
    m_scroll->setWidget(content);
}

void SignInFormFrame::setFooter(QWidget *footer)
{
    // Must not be null. As a child of the frame, the footer is deleted with it.
    m_footer = footer;
    footer->setParent(this);
    relayout();
}

void SignInFormFrame::setFooterBottomGap(int gap)
{
    m_footerGap = gap;
    relayout();
}

void SignInFormFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void SignInFormFrame::relayout()
{
    int upperHeight = height();
    if (m_footer) {
        const QSize hint = m_footer->sizeHint();
        const int footerWidth = qMin(width(), hint.width());
        // Kept from going negative when the frame is lower than the footer and its gap together.
        upperHeight = qMax(0, height() - hint.height() - m_footerGap);
        m_footer->setGeometry((width() - footerWidth) / 2, upperHeight, footerWidth, hint.height());
    }
    // At 1000 x 740 with a footer of 200 x 20 and a gap of 20, the upper height is 700. The footer
    // lies at (400, 700), the cell is 800 x 600 from (100, 50), and the box, capped at 400 wide,
    // starts at (300, 50).
    const double cellLeft = width() / 10.0;
    const double cellWidth = width() * 8 / 10.0;
    const double cellTop = upperHeight / 14.0;
    const double cellHeight = upperHeight * 12 / 14.0;
    const double boxWidth = qMin<double>(kMaxBoxWidth, cellWidth);
    m_scroll->setGeometry(
        QRectF(cellLeft + (cellWidth - boxWidth) / 2, cellTop, boxWidth, cellHeight).toRect());
}

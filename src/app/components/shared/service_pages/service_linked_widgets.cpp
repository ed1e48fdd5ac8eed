/*
 * Draws the pieces of the linked-services pages: styled labels, a white box, an HTML view as tall
 * as its text and a sideways row of pictures. The HTML view answers the layout's height questions
 * from a per-width cache. The carousel's scroll position is m_offset: the arrows run an animation
 * whose ticks go through jumpTo, the wheel calls jumpTo directly, and jumpTo clamps, places the
 * items, updates the arrows and emits offsetChanged. New images and resizes change m_offset
 * without that signal.
 */
#include "service_linked_widgets.h"

#include "app/components/shared/external_url_opener.h"
#include "app/components/shared/image/network_image_view.h"
#include "app/components/shared/mail_link.h"
#include "app/widgets/control_fonts.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/document_link_stops.h"
#include "app/widgets/kept_height_label.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextDocument>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>

namespace ServiceLinkedWidgets {

namespace {

QFont fontOf(const QString &family, int pixelSize, int weight)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

QLabel *label(const QString &text, const QFont &font, QRgb colour)
{
    auto *l = new KeptHeightLabel(text);
    l->setFont(font);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    ControlFonts::setTextColor(l, QColor(colour));
    return l;
}

// A round white button with an arrow, over the carousel's edge.
class ArrowButton : public QAbstractButton
{
public:
    ArrowButton(const char *icon, QWidget *parent)
        : QAbstractButton(parent)
        , m_icon(ControlIcons::named(icon))
    {
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(AppColors::border), 1));
        p.setBrush(QColor(AppColors::white));
        // The 1 px pen is centred on the outline, so the half-pixel inset keeps the whole stroke
        // inside: the 40 px button gets an ellipse from 0.5 to 39.5.
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        m_icon.paint(p, QRectF(10, 10, 20, 20), QColor(AppColors::darkText));
    }

private:
    AppIcon m_icon;
};

} // namespace

void WhiteBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(AppColors::border), 1));
    p.setBrush(QColor(AppColors::white));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

QLabel *heading(const QString &text, int pixelSize)
{
    return label(text, fontOf(FontFamily::poppins, pixelSize, 600), AppColors::darkText);
}

QLabel *secondaryText(const QString &text, int pixelSize)
{
    return label(text, fontOf(FontFamily::mulish, pixelSize, 400), AppColors::secondaryText);
}

bool openServerLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return ExternalUrlOpener::open(url);
    // Only the path goes on, so a subject or body in the query is dropped; a mailto without a path
    // falls through to false.
    if (scheme == QLatin1String("mailto") && !url.path().isEmpty())
        return MailLink::open(url.path());
    return false;
}

ServerHtmlView::ServerHtmlView(const QString &css, QWidget *parent)
    : SafeHtmlView(parent)
    , m_links(new DocumentLinkStops(this))
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Qt applies a default style sheet only to HTML set after it, so it must be in place before
    // setServerHtml.
    document()->setDefaultStyleSheet(css);
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background: transparent;"));
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl &url) { openServerLink(url); });
    connect(document(), &QTextDocument::contentsChanged, this, [this] { m_heights.clear(); });
}

void ServerHtmlView::setServerHtml(const QString &html)
{
    setDocumentHtml(html);
    updateGeometry();
}

int ServerHtmlView::heightForWidth(int width) const
{
    // A layout pass asks for the same few widths many times, and each answer
    // lays the document out twice (at that width, then back at its own).
    if (const auto known = m_heights.constFind(width); known != m_heights.cend())
        return *known;
    QTextDocument *doc = document();
    // Measuring changes the live document, so its own text width is put back afterwards; otherwise
    // the shown text would keep the wrapping of the width asked about.
    const qreal before = doc->textWidth();
    doc->setTextWidth(width);
    // Rounded up with 2 px to spare: a text 118.3 high gives 119 + 2 = 121.
    const int height = int(std::ceil(doc->size().height())) + 2;
    doc->setTextWidth(before);
    // A window dragged wider asks for every width on the way.
    if (m_heights.size() >= 32)
        m_heights.clear();
    m_heights.insert(width, height);
    return height;
}

QSize ServerHtmlView::sizeHint() const
{
    const int width = this->width() > 0 ? this->width() : 600;
    return QSize(width, heightForWidth(width));
}

QSize ServerHtmlView::minimumSizeHint() const
{
    // Width 0 lets a layout narrow the view, while the height holds the full text at the current
    // width.
    return QSize(0, heightForWidth(width() > 0 ? width() : 600));
}

void ServerHtmlView::changeEvent(QEvent *event)
{
    SafeHtmlView::changeEvent(event);
    // A new font changes the heights without changing the text, so contentsChanged alone does not
    // cover it.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_heights.clear();
}

void ServerHtmlView::resizeEvent(QResizeEvent *event)
{
    SafeHtmlView::resizeEvent(event);
    m_links->place();
    // The height given may belong to another width. Asking only on a mismatch lets the layout
    // settle once both agree.
    const int wanted = heightForWidth(width());
    if (wanted != height())
        updateGeometry();
}

PreviewCarousel::PreviewCarousel(QWidget *parent)
    : QWidget(parent)
    , m_viewport(new QWidget(this))
    , m_prev(new ArrowButton("arrow_back", this))
    , m_next(new ArrowButton("arrow_forward", this))
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("previewCarousel"));
    m_prev->setObjectName(QStringLiteral("carouselPrevButton"));
    m_next->setObjectName(QStringLiteral("carouselNextButton"));
    m_prev->hide();
    m_next->hide();
    m_animation->setDuration(kDurationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        jumpTo(value.toDouble());
    });
    connect(m_animation, &QVariantAnimation::finished, this, &PreviewCarousel::refreshButtons);
    connect(m_prev, &QAbstractButton::clicked, this, &PreviewCarousel::previous);
    connect(m_next, &QAbstractButton::clicked, this, &PreviewCarousel::next);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

PreviewCarousel::~PreviewCarousel() = default;

QSize PreviewCarousel::sizeHint() const
{
    return QSize(kItemExtent * 2, m_urls.isEmpty() ? 0 : kHeight);
}

void PreviewCarousel::setImages(const QStringList &urls)
{
    // Setting the list already shown keeps the scroll position and the existing views.
    if (urls == m_urls && m_items.size() == urls.size())
        return;
    m_urls = urls;
    qDeleteAll(m_items);
    m_items.clear();
    // A scroll still running would write the old row's offset over the reset at its next tick.
    m_animation->stop();
    m_offset = 0;
    NetworkImageViewOptions look;
    look.fit = AppBoxFit::cover;
    look.cornerRadius = 8;
    look.background = QColor(AppColors::white);
    look.spinnerWhileLoading = true;
    look.failureIcon = ControlIcons::named("error");
    look.iconColor = QColor(AppColors::error);
    look.iconSize = 32;
    int index = 0;
    for (const QString &url : urls) {
        auto *item = new NetworkImageView(look, m_viewport);
        item->setObjectName(QStringLiteral("carouselItem%1").arg(index++));
        item->setUrl(url);
        item->show();
        m_items.append(item);
    }
    setFixedHeight(urls.isEmpty() ? 0 : kHeight);
    updateGeometry();
    placeItems();
    refreshButtons();
}

double PreviewCarousel::maxExtent() const
{
    if (m_urls.isEmpty())
        return 0;
    // Three images in a width of 1000 give 3 * 480 + 24 - 1000 = 464; a row that fits gives 0,
    // which hides both arrows.
    const double content = double(m_urls.size()) * kItemExtent + kTrailing;
    return std::max(0.0, content - width());
}

// Does not stop a running animation, whose next tick would move the row again, so a caller that
// takes over the scrolling stops it first.
void PreviewCarousel::jumpTo(double offset)
{
    const double clamped = std::clamp(offset, 0.0, maxExtent());
    if (clamped == m_offset)
        return;
    m_offset = clamped;
    placeItems();
    refreshButtons();
    Q_EMIT offsetChanged(m_offset);
}

// Starts from where the row is now, not from the last target: a second press of next at offset 100
// of a run to 350 aims at 450, not 700, if the row is that long.
void PreviewCarousel::scrollTo(double target)
{
    m_animation->stop();
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(std::clamp(target, 0.0, maxExtent()));
    m_animation->start();
}

void PreviewCarousel::next()
{
    scrollTo(m_offset + kStep);
}

void PreviewCarousel::previous()
{
    scrollTo(m_offset - kStep);
}

void PreviewCarousel::refreshButtons()
{
    m_showPrev = !m_urls.isEmpty() && m_offset > 0;
    m_showNext = !m_urls.isEmpty() && m_offset < maxExtent();
    m_prev->setVisible(m_showPrev);
    m_next->setVisible(m_showNext);
}

void PreviewCarousel::placeItems()
{
    m_viewport->setGeometry(rect());
    const int height = std::min(kHeight, this->height());
    for (int i = 0; i < m_items.size(); ++i) {
        // An item leaving at an edge is squeezed down to kShrinkExtent and then
        // slides out at that width; the viewport clips what lies outside.
        const int left = int(std::round(i * kItemExtent - m_offset));
        const int right = left + kItemExtent;
        // At offset 100, item 0 spans -100 to 380 and is squeezed to start at 0. At offset 350 it
        // spans -350 to 130, so its left stops at 130 - 200 = -70 and it slides out.
        const int shownLeft = std::max(left, std::min(0, right - kShrinkExtent));
        // The same at the right edge: in a width of 1000 at offset 0, item 2 starts at 960 and
        // ends at 1160 instead of 1440.
        const int shownRight = std::min(right, std::max(width(), left + kShrinkExtent));
        const QRect shown(shownLeft, 0, shownRight - shownLeft - kGap, height);
        m_items[i]->setVisible(shown.right() > 0 && shown.left() < width());
        m_items[i]->setGeometry(shown);
    }
    const int middle = (height - m_prev->height()) / 2;
    m_prev->move(8, middle);
    m_next->move(width() - m_next->width() - 8, middle);
    // The viewport covers the whole carousel, so the arrows must lie above it to be seen and
    // clicked.
    m_prev->raise();
    m_next->raise();
}

void PreviewCarousel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A wider carousel has less to scroll: with three images, going from 1000 to 1200 wide lowers
    // the limit from 464 to 264, and an offset left at 464 would show blank space after the row.
    m_offset = std::clamp(m_offset, 0.0, maxExtent());
    placeItems();
    refreshButtons();
}

void PreviewCarousel::wheelEvent(QWheelEvent *event)
{
    // Sideways wheels only: an upright wheel keeps scrolling the page.
    const int step = event->angleDelta().x();
    if (step == 0 || maxExtent() <= 0) {
        event->ignore();
        return;
    }
    m_animation->stop();
    // The wheel's angle units count as pixels, so a usual notch of 120 moves the row 120 px; a
    // positive delta scrolls back towards the start.
    jumpTo(m_offset - step);
    event->accept();
}

} // namespace ServiceLinkedWidgets

#include "linkage_colending_banner.h"

#include "app/widgets/styled_text.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/app/components/image/app_picture.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/state/responsive_breakpoints.h"
#include "utils/font_family.h"

#include <QBoxLayout>
#include <QCache>
#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr double kRadius = 12;

QString bannerPath()
{
    return appResourcePath(QStringLiteral("assets/images/linkage-colending-banner-image.webp"));
}

// The banner picture as drawn at each size, mirrored and covering its box,
// kept for the run packed (its pixels compressed losslessly, about 130 kB at
// 1366 x 768). Decoding the picture (960 x 900) takes longer than building
// the rest of a landing, and the landings are opened again and again at one
// window size; the packed copy unpacks in about a millisecond and a half.
// Keeping it unpacked would hold a megabyte a size, the whole decoded
// picture 3.3 megabytes.
QCache<QString, QByteArray> &drawnBanners()
{
    static QCache<QString, QByteArray> kept(1024);
    return kept;
}

// The banner picture, mirrored left to right, filling its half (cover), with a
// large round bottom-left corner.
class BannerImage : public QWidget
{
public:
    explicit BannerImage(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("linkageColendingBannerImage"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    QSize sizeHint() const override { return {300, LinkageColendingBanner::stackedImageHeight}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        const double bl = std::min({176.0, r.width() / 2, r.height()});
        const double br = std::min({kRadius, r.width() / 2, r.height() / 2});
        QPainterPath clip;
        clip.moveTo(r.topLeft());
        clip.lineTo(r.topRight());
        clip.lineTo(r.right(), r.bottom() - br);
        clip.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
        clip.lineTo(r.left() + bl, r.bottom());
        clip.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
        clip.closeSubpath();
        painter.setClipPath(clip);
        painter.drawImage(r.topLeft(), drawn());
    }

private:
    // The picture at this widget's size: read back when it was drawn at this
    // size before, else drawn (a widget decodes the picture once for its
    // life, however often a window being resized asks a new size).
    const QImage &drawn()
    {
        const double ratio = devicePixelRatioF();
        const QSize pixels = (QSizeF(size()) * ratio).toSize();
        if (pixels == m_drawnPixels || pixels.isEmpty())
            return pixels.isEmpty() ? m_nothing : m_drawn;
        m_drawnPixels = pixels;
        const QString key = QStringLiteral("%1x%2").arg(pixels.width()).arg(pixels.height());
        if (const QByteArray *kept = drawnBanners().object(key)) {
            auto *pixelBytes = new QByteArray(qUncompress(*kept));
            if (pixelBytes->size() == qsizetype(pixels.width()) * pixels.height() * 4) {
                QImage image(
                    reinterpret_cast<const uchar *>(pixelBytes->constData()),
                    pixels.width(),
                    pixels.height(),
                    pixels.width() * 4,
                    QImage::Format_RGB32,
                    [](void *bytes) { delete static_cast<QByteArray *>(bytes); },
                    pixelBytes);
                image.setDevicePixelRatio(ratio);
                m_drawn = std::move(image);
                return m_drawn;
            }
            delete pixelBytes;
        }
        if (m_picture.isNull())
            m_picture = AppPicture::load(bannerPath());
        QImage image(pixels, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(QColor(AppColors::white));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF r = rect();
        painter.translate(r.width(), 0);
        painter.scale(-1, 1);
        // Covering a wide box crops the picture's height: the crop comes off its
        // bottom, so the people keep their heads on a wide window.
        QRectF target = appFittedRect(AppBoxFit::cover, m_picture.naturalSize(), r);
        target.moveTop(r.top());
        m_picture.paint(painter, target, AppBoxFit::fill);
        painter.end();
        if (image.bytesPerLine() == pixels.width() * 4) {
            auto *packed =
                new QByteArray(qCompress(image.constBits(), int(image.sizeInBytes()), 1));
            drawnBanners().insert(key, packed, int(std::max<qsizetype>(1, packed->size() / 1024)));
        }
        m_drawn = std::move(image);
        return m_drawn;
    }

    AppPicture m_picture;
    QImage m_drawn;
    QSize m_drawnPixels;
    QImage m_nothing;
};

AppTextStyleData poppins(double size, int weight, QRgb color, double height = 1.5)
{
    return fixedTextStyle(FontFamily::poppins, size, weight, QColor::fromRgba(color), height);
}
} // namespace

LinkageColendingBanner::LinkageColendingBanner(const QString &title,
                                               const QString &subtitle,
                                               const QString &description,
                                               QList<QWidget *> partnerLogos,
                                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("linkageColendingBanner"));
    setMinimumHeight(minimumBannerHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto *texts = new QWidget;
    texts->setObjectName(QStringLiteral("linkageColendingBannerTexts"));
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(40, 100, 16, 100);
    column->setSpacing(0);
    column->addStretch(1);

    m_firstRow = new QBoxLayout(QBoxLayout::LeftToRight);
    m_firstRow->setSpacing(0);
    auto *titleText = new StyledText(title, poppins(20, 600, AppColors::charcoal));
    titleText->setObjectName(QStringLiteral("linkageColendingBannerTitle"));
    m_title = titleText;
    // A narrow window wraps the title between words, never inside one.
    const QFontMetricsF metrics(titleText->textStyle().font());
    double longestWord = 0;
    for (const QString &word : title.split(u' ', Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
    m_title->setMinimumWidth(int(std::ceil(longestWord)));
    m_firstRow->addWidget(m_title, 0, Qt::AlignBottom);
    m_firstRow->addSpacing(6);
    if (!partnerLogos.isEmpty()) {
        // The credit keeps its size; the title gives way.
        m_credit = new QWidget;
        m_credit->setObjectName(QStringLiteral("linkageColendingBannerCredit"));
        m_credit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto *credit = new QHBoxLayout(m_credit);
        credit->setContentsMargins(0, 0, 0, 0);
        credit->setSpacing(0);
        m_poweredBy = new StyledText(QStringLiteral("Powered by"),
                                     poppins(12, 400, AppColors::secondaryText));
        m_poweredBy->setObjectName(QStringLiteral("linkageColendingBannerPoweredBy"));
        auto *powered = new QWidget;
        auto *poweredBox = new QVBoxLayout(powered);
        poweredBox->setContentsMargins(0, 0, 0, 9);
        poweredBox->addWidget(m_poweredBy);
        credit->addWidget(powered, 0, Qt::AlignBottom);
        credit->addSpacing(7);
        for (QWidget *logo : std::as_const(partnerLogos)) {
            auto *cell = new QWidget;
            auto *cellBox = new QVBoxLayout(cell);
            cellBox->setContentsMargins(0, 0, 6, 6);
            cellBox->addWidget(logo);
            credit->addWidget(cell, 0, Qt::AlignBottom);
        }
        m_firstRow->addWidget(m_credit, 0, Qt::AlignBottom);
    }
    m_firstRow->addStretch(1);
    column->addLayout(m_firstRow);
    column->addSpacing(16);
    auto *subtitleText = new StyledText(subtitle, poppins(32, 500, AppColors::darkText));
    subtitleText->setObjectName(QStringLiteral("linkageColendingBannerSubtitle"));
    column->addWidget(subtitleText);
    column->addSpacing(16);
    auto *descriptionText =
        new StyledText(description, poppins(20, 400, AppColors::secondaryText, 2.0));
    descriptionText->setObjectName(QStringLiteral("linkageColendingBannerDescription"));
    column->addWidget(descriptionText);
    column->addStretch(1);

    m_image = new BannerImage;
    m_halves = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_halves->setContentsMargins(0, 0, 0, 0);
    m_halves->setSpacing(0);
    m_halves->addWidget(texts, 1);
    m_halves->addWidget(m_image, 1);
}

bool LinkageColendingBanner::stacksIn(const QString &breakpoint)
{
    return breakpoint == ResponsiveBreakpoints::mobile() ||
           breakpoint == ResponsiveBreakpoints::tablet();
}

bool LinkageColendingBanner::stacksAt(int windowWidth)
{
    return stacksIn(ResponsiveBreakpoints::nameForWidth(windowWidth));
}

void LinkageColendingBanner::applyWindowWidth(int windowWidth)
{
    setStacked(stacksAt(windowWidth));
}

void LinkageColendingBanner::setStacked(bool stacked)
{
    if (stacked == m_stacked &&
        m_halves->direction() == (stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight))
        return;
    m_stacked = stacked;
    m_halves->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Stacked, the window is too narrow for the credit beside the title: it goes below.
    m_firstRow->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    const Qt::Alignment along = stacked ? Qt::AlignLeft : Qt::AlignBottom;
    m_firstRow->setAlignment(m_title, along);
    if (m_credit)
        m_firstRow->setAlignment(m_credit, along);
    // Side by side the picture takes the banner's height; stacked it has its own.
    m_image->setMinimumHeight(stacked ? stackedImageHeight : 0);
    m_image->setMaximumHeight(stacked ? stackedImageHeight : QWIDGETSIZE_MAX);
    updateGeometry();
}

void LinkageColendingBanner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Under the root view the banner follows its breakpoints; elsewhere (a
    // window that publishes none) it reads its window's width itself.
    if (ResponsiveBreakpoints *breakpoints = ResponsiveBreakpoints::of(this)) {
        if (breakpoints != m_breakpoints) {
            if (m_breakpoints)
                m_breakpoints->disconnect(this);
            m_breakpoints = breakpoints;
            connect(breakpoints,
                    &ResponsiveBreakpoints::activeNameChanged,
                    this,
                    [this](const QString &name) { setStacked(stacksIn(name)); });
        }
        setStacked(stacksIn(breakpoints->activeName()));
        return;
    }
    QWidget *top = window();
    if (top != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        top->installEventFilter(this);
    }
    applyWindowWidth(top->width());
}

bool LinkageColendingBanner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && !m_breakpoints && event->type() == QEvent::Resize)
        applyWindowWidth(static_cast<QWidget *>(watched)->width());
    return QWidget::eventFilter(watched, event);
}

void LinkageColendingBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    QLinearGradient fill(box.topLeft(), box.topRight());
    fill.setColorAt(0, QColor::fromRgba(AppColors::primaryGlow));
    fill.setColorAt(1, QColor::fromRgba(AppColors::primaryHaze));
    painter.fillPath(shape, fill);

    painter.setClipPath(shape);
    static const AppPicture donut =
        AppPicture::load(appResourcePath(QStringLiteral("assets/images/donut.svg")));
    painter.setOpacity(0.2);
    donut.paint(painter, QRectF(-150, box.height() + 270 - 541, 541, 541), AppBoxFit::contain);
    painter.setOpacity(0.4);
    donut.paint(painter, QRectF(box.width() + 200 - 500, -193, 500, 500), AppBoxFit::contain);
}

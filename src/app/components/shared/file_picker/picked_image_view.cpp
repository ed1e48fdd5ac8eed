/*
 * Loads one picked file and paints whichever state the loading has reached. The constructor picks
 * the source: a path is read at once, an identifier is fetched by a coroutine, and with neither
 * the state is missing. The result goes into m_image before setState() stops the spinner, repaints
 * and emits the signal, so a listener finds the image already there. After that paintEvent() works
 * from the stored state, image and fraction alone.
 */
#include "picked_image_view.h"

#include "app/widgets/control_fonts.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/spinner.h"
#include "style_kit/app/components/image/app_image_loader.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {
const QColor kGrey(AppColors::secondaryText);
const QColor kFrame(AppColors::border);
} // namespace

PickedImageView::PickedImageView(const PickedFile &file, Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_spin(new SpinnerTicker(this))
{
    setObjectName(QStringLiteral("pickedImageView"));
    setFixedSize(m_options.size);
    if (file.path) {
        QImageReader reader(*file.path);
        // Applies the orientation stored in the file, so a photo taken sideways is turned upright.
        reader.setAutoTransform(true);
        m_image = reader.read();
        // This emits stateChanged before a caller can connect to it; after construction, read
        // state() as well.
        setState(m_image.isNull() ? State::failed : State::loaded);
    } else if (file.identifier) {
        // Must come before fetch(), which runs at once up to its first wait and may already have
        // failed and stopped the spinner.
        m_spin->setRunning(true);
        fetch(QUrl(*file.identifier));
    } else {
        setState(State::missing);
    }
}

QCoro::Task<> PickedImageView::fetch(QUrl url)
{
    // The view may be deleted while the download runs. Both the progress callback and the code
    // after the wait go through this pointer, which turns null then.
    QPointer<PickedImageView> self(this);
    AppImageLoader *loader = AppImageLoader::installed();
    QImage image;
    // With no loader or a bad address the image stays null, which ends as failed below.
    if (loader && url.isValid()) {
        AppImageLoader::Progress progress = [self](qint64 received, qint64 total) {
            if (self)
                self->showProgress(received, total);
        };
        image = co_await loader->loadWithProgress(url, progress);
    }
    if (!self)
        co_return;
    m_image = image;
    setState(image.isNull() ? State::failed : State::loaded);
}

void PickedImageView::showProgress(qint64 received, qint64 total)
{
    // A total of zero or less means the size is not known; the turning spinner then stays.
    if (!m_options.showsFraction || m_state != State::loading || total <= 0)
        return;
    m_fraction = std::clamp(double(received) / double(total), 0.0, 1.0);
    update();
}

void PickedImageView::setState(State state)
{
    m_state = state;
    if (state != State::loading)
        m_spin->setRunning(false);
    update();
    Q_EMIT stateChanged(state);
}

void PickedImageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Inset by half a pixel so that a 1-pixel outline falls on whole pixels and is not cut at the
    // widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath rounded;
    rounded.addRoundedRect(box, m_options.radius, m_options.radius);
    const QColor ink = m_options.look == Look::onDark ? QColor(Qt::white) : kGrey;

    switch (m_state) {
    case State::loading: {
        const double r = 18;
        const QRectF arc(box.center().x() - r, box.center().y() - r, 2 * r, 2 * r);
        const QColor spinner =
            m_options.look == Look::onDark ? QColor(Qt::white) : QColor(AppColors::primary);
        p.setPen(QPen(spinner, 4, Qt::SolidLine, Qt::RoundCap));
        if (m_fraction) {
            // The share loaded, clockwise from the top, over a faint full ring.
            QColor track = spinner;
            track.setAlphaF(0.15);
            p.setPen(QPen(track, 4));
            p.drawEllipse(arc);
            p.setPen(QPen(spinner, 4, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arcs in sixteenths of a degree, counter-clockwise when positive. A quarter
            // loaded gives a span of -1440, that is 90 degrees clockwise from the top.
            p.drawArc(arc, 90 * 16, -int(std::lround(*m_fraction * 360 * 16)));
            return;
        }
        // A turn in 0.9 s, from the clock every spinner reads.
        const int angle = int(Spinner::clockMsecs() * 2 / 5 % 360);
        p.drawArc(arc, -angle * 16, 270 * 16);
        return;
    }
    case State::loaded: {
        p.save();
        p.setClipPath(rounded);
        const QSizeF natural = m_image.size();
        // Cover lets the longer side overflow the clip: a 200x100 image in a 119x119 box becomes
        // 238x119 and loses 59.5 on the left and right.
        QSizeF scaled = natural.scaled(box.size(),
                                       m_options.fit == Fit::cover ? Qt::KeepAspectRatioByExpanding
                                                                   : Qt::KeepAspectRatio);
        // The aspect ratio is kept, so comparing widths is enough to tell enlarging from
        // shrinking.
        if (!m_options.enlarges && scaled.width() > natural.width())
            scaled = natural;
        QRectF target(QPointF(0, 0), scaled);
        target.moveCenter(box.center());
        p.drawImage(target, m_image);
        // Lifts the clip, which would otherwise cut off the outer half of the border line.
        p.restore();
        if (m_options.borderColor) {
            p.setPen(QPen(*m_options.borderColor, 1));
            p.drawPath(rounded);
        }
        return;
    }
    case State::failed: {
        if (m_options.look == Look::boxed) {
            p.setPen(QPen(kFrame, 1));
            p.drawPath(rounded);
        }
        p.setFont(ControlFonts::mulish(14));
        const QString text = QStringLiteral("Failed to load image");
        // A narrow box (a thumbnail) wraps the words rather than cut both ends.
        const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        const QRectF lines(box.left() + 4, 0, std::max(0.0, box.width() - 8), 0);
        const double textHeight =
            p.fontMetrics()
                .boundingRect(lines.toRect().adjusted(0, 0, 0, 1000), flags, text)
                .height();
        // Icon, gap and text are centred as one block, so the wrapped height must be measured
        // first; the text starts 58 below the block's top.
        const double total = 50 + 8 + textHeight;
        const double top = box.center().y() - total / 2;
        ControlIcons::errorOutlined().paint(p, QRectF(box.center().x() - 25, top, 50, 50), ink);
        p.setPen(ink);
        p.drawText(lines.adjusted(0, top + 58, 0, top + 58 + textHeight), flags, text);
        return;
    }
    case State::missing:
        ControlIcons::error().paint(p,
                                    QRectF(box.center().x() - 25, box.center().y() - 25, 50, 50),
                                    m_options.look == Look::onDark
                                        ? QColor(Qt::white)
                                        : QColor::fromRgba(AppColors::black87));
        return;
    }
}

/*
 * Builds a labelled thumbnail whose click or Enter/Space opens a zoomable view on the window's
 * modal layer. The constructor makes either the "no file" box or the thumbnail, and puts an event
 * filter on the latter; the filter turns its events into showPreviewDialog(). That call hands the
 * thumbnail's decoded image to the dialog content, so nothing is read or fetched a second time. In
 * the dialog, wheel and drag only change a zoom factor and an offset, and each repaint derives the
 * image's place from these two.
 */
#include "image_preview.h"

#include "picked_image_view.h"
#include "style_kit/system/style/theme/app_colors.h"

#include "app/components/shared/input/input_decoration.h"
#include "app/components/shared/modal_layer.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/field_icon_button.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// The full image, fitted at first; the wheel zooms (1x to 5x) and a drag pans.
class ZoomableImage : public QWidget
{
public:
    explicit ZoomableImage(QImage image, QWidget *parent)
        : QWidget(parent)
        , m_image(std::move(image))
    {
        setObjectName(QStringLiteral("zoomableImage"));
        setCursor(Qt::OpenHandCursor);
    }

    double zoom() const { return m_zoom; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // A thumbnail that is still loading or has failed hands over a null image; the area then
        // stays empty.
        if (m_image.isNull())
            return;
        // The fit is worked out anew on each paint, so a resize keeps zoom and pan. A 1000x500
        // image in an 800x600 widget fits as 800x400; at zoom 2 it is drawn as 1600x800 and the
        // widget's edges cut it.
        QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        fitted *= m_zoom;
        QRectF target(QPointF(0, 0), fitted);
        // The centre depends on the pan alone, so the wheel scales around the image's own centre,
        // not around the pointer.
        target.moveCenter(QRectF(rect()).center() + m_pan);
        p.drawImage(target, m_image);
    }
    void wheelEvent(QWheelEvent *event) override
    {
        // 0.8 is the inverse of 1.25, so a notch in and a notch out cancel. From 1.0, seven
        // notches give about 4.77 and the eighth is held at 5.0.
        const double step = event->angleDelta().y() > 0 ? 1.25 : 0.8;
        m_zoom = std::clamp(m_zoom * step, 1.0, 5.0);
        // The clamp returns exactly 1.0 for anything below it, so the comparison holds at the
        // lower bound. The pan is dropped there because dragging is off at 1x and could not bring
        // a displaced image back.
        if (m_zoom == 1.0)
            m_pan = {};
        update();
    }
    void mousePressEvent(QMouseEvent *event) override { m_drag = event->position(); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_zoom <= 1.0)
            return;
        // Only the distance since the last event is added, so m_drag must follow each move: a
        // press at x 100 with moves to 110 and 125 pans by 10 and then 15.
        m_pan += event->position() - m_drag;
        m_drag = event->position();
        update();
    }

private:
    QImage m_image;
    double m_zoom = 1.0;
    QPointF m_pan;
    QPointF m_drag;
};

// The zoom dialog's content: the image, and a round dark close button at 10, 10.
class ZoomDialogContent : public QWidget
{
public:
    explicit ZoomDialogContent(QImage image)
    {
        setObjectName(QStringLiteral("imagePreviewZoom"));
        m_image = new ZoomableImage(std::move(image), this);
        m_close = new FieldIconButton(
            ControlIcons::close(),
            24,
            Qt::white,
            [this] { ModalLayer::closeDialogOf(this); },
            this);
        m_close->setObjectName(QStringLiteral("imagePreviewZoomClose"));
        m_close->setBackground(QColor(0, 0, 0, 128));
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        m_image->setGeometry(rect());
        // The button needs its final size before the move, which counts back from the right edge.
        m_close->adjustSize();
        m_close->move(width() - m_close->width() - 10, 10);
        // The image covers the whole area, so the button has to stay above it to be seen and
        // clicked.
        m_close->raise();
    }

private:
    ZoomableImage *m_image;
    FieldIconButton *m_close;
};

} // namespace

ImagePreview::ImagePreview(const QString &label,
                           const std::optional<PickedFile> &file,
                           bool isRequired,
                           QWidget *parent)
    : QWidget(parent)
    , m_file(file)
{
    setObjectName(QStringLiteral("imagePreview"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (QWidget *title = getLabel(label, isRequired)) {
        column->addWidget(title);
        column->addSpacing(4); // 8 in all with the label's own 4
    }
    // Without a file m_thumbnail stays null, which showPreviewDialog() checks before it opens
    // anything.
    if (!m_file) {
        auto *empty = new QLabel(QStringLiteral("Tidak ada file yang diunggah"), this);
        empty->setObjectName(QStringLiteral("imagePreviewEmpty"));
        empty->setFont(fieldTextStyle().font());
        empty->setContentsMargins(12, 12, 12, 12);
        empty->setStyleSheet(
            QStringLiteral("#imagePreviewEmpty { background: %1; border: 1px solid %2;"
                           " border-radius: 8px; color: %3; }")
                .arg(AppColors::css(AppColors::grey50),
                     AppColors::css(AppColors::border),
                     AppColors::css(AppColors::hint)));
        column->addWidget(empty);
        return;
    }
    PickedImageView::Options options;
    options.size = {120, 120};
    // The crop happens only in painting; image() still holds the whole picture for the dialog.
    options.fit = PickedImageView::Fit::cover;
    auto *thumbnail = new PickedImageView(*m_file, options, this);
    thumbnail->setObjectName(QStringLiteral("imagePreviewThumbnail"));
    thumbnail->setCursor(Qt::PointingHandCursor);
    // What a click opens, the keys open too: a Tab stop with the window's
    // ring, opened by Enter or Space.
    thumbnail->setFocusPolicy(Qt::StrongFocus);
    thumbnail->setProperty("takesFocusRing", true);
    thumbnail->setAccessibleName(label);
    thumbnail->installEventFilter(this);
    m_thumbnail = thumbnail;
    column->addWidget(thumbnail, 0, Qt::AlignLeft);
}

QWidget *ImagePreview::showPreviewDialog()
{
    // The cast holds because the constructor is the only place that sets m_thumbnail, and it
    // stores a PickedImageView.
    auto *thumbnail = static_cast<PickedImageView *>(m_thumbnail);
    ModalLayer *layer = ModalLayer::of(this);
    if (!thumbnail || !layer)
        return nullptr;
    ModalOptions options;
    options.fill = true;
    options.insets = {20, 20, 20, 20};
    // Made only after both checks, so an early return leaves no orphaned widget behind.
    auto *content = new ZoomDialogContent(thumbnail->image());
    // Nobody waits for the answer: the dialog closes itself.
    layer->showDialog(content, options);
    return content;
}

bool ImagePreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_thumbnail && event->type() == QEvent::MouseButtonRelease) {
        showPreviewDialog();
        return true;
    }
    if (watched == m_thumbnail && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return is the main key and Enter the keypad's. Other keys go on to the thumbnail, so Tab
        // still moves the focus.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            showPreviewDialog();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

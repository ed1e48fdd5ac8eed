#include "file_dropzone.h"

#include "app/widgets/kept_height_label.h"
#include "file_chooser.h"
#include "style_kit/system/style/theme/app_colors.h"

#include "app/widgets/button.h"
#include "app/widgets/control_fonts.h"
#include "app/widgets/control_icons.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"

#include <QCache>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {

const QColor kBlue(AppColors::primary);
const QColor kHintGrey(AppColors::secondaryText);

// The dashed border of a zone of one size, drawn once: rounding and dashing
// it is most of what a paint of the zone costs, and the forms show zones of
// the same few sizes visit after visit. Only what the border covers is kept:
// its four rounded corners and thin strips along its straight edges, a few
// tens of kilobytes a size.
struct DashedBorder
{
    static constexpr int kCorner = 10; // the corner's radius and the pen's width
    static constexpr int kEdge = 3;    // the pen's 2 px from the edge, and a spare one

    QImage corners[4]; // top left, top right, bottom left, bottom right
    QImage top, bottom, left, right;

    void paint(QPainter &p, QSize size) const
    {
        const int w = size.width();
        const int h = size.height();
        p.drawImage(QPointF(0, 0), corners[0]);
        p.drawImage(QPointF(w - kCorner, 0), corners[1]);
        p.drawImage(QPointF(0, h - kCorner), corners[2]);
        p.drawImage(QPointF(w - kCorner, h - kCorner), corners[3]);
        p.drawImage(QPointF(kCorner, 0), top);
        p.drawImage(QPointF(kCorner, h - kEdge), bottom);
        p.drawImage(QPointF(0, kCorner), left);
        p.drawImage(QPointF(w - kEdge, kCorner), right);
    }

    qsizetype bytes() const
    {
        qsizetype sum =
            top.sizeInBytes() + bottom.sizeInBytes() + left.sizeInBytes() + right.sizeInBytes();
        for (const QImage &corner : corners)
            sum += corner.sizeInBytes();
        return sum;
    }
};

const DashedBorder &dashedBorder(QSize size, double ratio)
{
    static QCache<QString, DashedBorder> kept(512);
    static DashedBorder none;
    const QString key = QStringLiteral("%1x%2@%3").arg(size.width()).arg(size.height()).arg(ratio);
    if (const DashedBorder *found = kept.object(key))
        return *found;
    const int c = DashedBorder::kCorner;
    const int e = DashedBorder::kEdge;
    const int w = size.width();
    const int h = size.height();
    if (w < 2 * c || h < 2 * c)
        return none;
    QImage whole((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    whole.setDevicePixelRatio(ratio);
    whole.fill(Qt::transparent);
    {
        QPainter p(&whole);
        p.setRenderHint(QPainter::Antialiasing);
        QPen dashes(QColor(AppColors::outline), 2, Qt::CustomDashLine, Qt::RoundCap);
        // Dash lengths count in pen widths: 3 x 2 = dashes and gaps of 6.
        dashes.setDashPattern({3, 3});
        p.setPen(dashes);
        p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1), 8, 8);
    }
    const auto part = [&](int x, int y, int width, int height) {
        const QRect pixels((QPointF(x, y) * ratio).toPoint(),
                           (QSizeF(width, height) * ratio).toSize());
        QImage image = whole.copy(pixels);
        image.setDevicePixelRatio(ratio);
        return image;
    };
    DashedBorder made;
    made.corners[0] = part(0, 0, c, c);
    made.corners[1] = part(w - c, 0, c, c);
    made.corners[2] = part(0, h - c, c, c);
    made.corners[3] = part(w - c, h - c, c, c);
    made.top = part(c, 0, w - 2 * c, e);
    made.bottom = part(c, h - e, w - 2 * c, e);
    made.left = part(0, c, e, h - 2 * c);
    made.right = part(w - e, c, e, h - 2 * c);
    kept.insert(key, new DashedBorder(made), int(std::max<qsizetype>(1, made.bytes() / 1024)));
    // The one drawn now, whether it was kept or was too large to keep.
    static DashedBorder last;
    last = made;
    return last;
}

QLabel *hintLabel(const QString &text, QWidget *parent)
{
    auto *label = new KeptHeightLabel(text, parent);
    label->setFont(ControlFonts::mulish(14, 400));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    ControlFonts::setTextColor(label, kHintGrey);
    return label;
}

// A fixed icon drawn in one colour.
class IconBox : public QWidget
{
public:
    IconBox(AppIcon icon, int size, QColor color, QWidget *parent)
        : QWidget(parent)
        , m_icon(std::move(icon))
        , m_color(color)
    {
        setFixedSize(size, size);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_icon.paint(p, QRectF(rect()), m_color);
    }

private:
    AppIcon m_icon;
    QColor m_color;
};

// The blue pill that follows the pointer while files are dragged over the zone.
class DropPill : public QWidget
{
public:
    explicit DropPill(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("fileDropzonePill"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 4, 8, 4);
        row->setSpacing(2);
        row->addWidget(new IconBox(ControlIcons::description(), 16, Qt::white, this));
        auto *text = new QLabel(
            AppCopy::instance().tr(QStringLiteral("lbbpr_upload_popup.lbbpr_file_dropzone_hover")),
            this);
        text->setFont(ControlFonts::mulish(14, 600));
        ControlFonts::setTextColor(text, Qt::white);
        row->addWidget(text);
        setFixedHeight(28);
        adjustSize();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath pill;
        pill.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.fillPath(pill, kBlue);
    }
};

// The "or" line between the hint and the button: a rule, the word, a rule.
QWidget *dividerText(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedWidth(200);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const auto rule = [box] {
        auto *line = new QFrame(box);
        line->setFixedHeight(1);
        line->setStyleSheet(
            QStringLiteral("background: %1;").arg(AppColors::css(AppColors::border)));
        return line;
    };
    row->addWidget(rule(), 1);
    row->addWidget(hintLabel(
        AppCopy::instance().tr(QStringLiteral("lbbpr_upload_popup.upload_drop_or")), box));
    row->addWidget(rule(), 1);
    return box;
}

} // namespace

FileDropzone::FileDropzone(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    setObjectName(QStringLiteral("fileDropzone"));
    setAcceptDrops(true);
    if (m_params.width)
        setFixedWidth(int(*m_params.width));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(m_params.padding + QMargins(2, 2, 2, 2));
    column->setSpacing(0);
    column->addWidget(
        new IconBox(ControlIcons::uploadFile(), 32, kBlue, this), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto *hint = hintLabel(m_params.hint, this);
    hint->setObjectName(QStringLiteral("fileDropzoneHint"));
    column->addWidget(hint);
    column->addSpacing(12);
    column->addWidget(dividerText(this), 0, Qt::AlignHCenter);
    column->addSpacing(12);

    ButtonParams button;
    button.label =
        AppCopy::instance().tr(QStringLiteral("lbbpr_upload_popup.upload_drop_choose_file"));
    button.onPressed = [this] { pickFile(); };
    button.size = ButtonSize::small;
    button.type = ButtonType::secondary;
    button.radiusType = BorderRadiusType::small;
    button.fontWeight = 500;
    button.fontSize = 14;
    button.padding = QMargins(24, 8, 24, 8);
    button.height = 37;
    button.icon = IconLook{sharedIcon(ControlIcons::search().resourcePath()), 18, kBlue};
    auto *choose = new Button(button, this);
    choose->setObjectName(QStringLiteral("fileDropzoneChoose"));
    m_choose = choose;
    column->addWidget(choose, 0, Qt::AlignHCenter);
}

FileDropzone::~FileDropzone()
{
    removeOverlay();
}

QSize FileDropzone::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    if (m_params.width)
        hint.setWidth(int(*m_params.width));
    return hint;
}

QStringList FileDropzone::filesOf(const QMimeData *mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl &url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (QFileInfo(path).isDir())
            continue;
        paths << path;
    }
    return paths;
}

void FileDropzone::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_dragging = true;
    update();
}

void FileDropzone::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
    m_position = event->position().toPoint();
    showOverlay(*m_position);
    update();
}

void FileDropzone::dragLeaveEvent(QDragLeaveEvent *)
{
    leave();
}

void FileDropzone::dropEvent(QDropEvent *event)
{
    // A drop ends the drag first, then hands the files on.
    leave();
    const QStringList paths = filesOf(event->mimeData());
    event->acceptProposedAction();
    if (!paths.isEmpty())
        deliver(paths);
}

void FileDropzone::leave()
{
    m_dragging = false;
    m_position.reset();
    removeOverlay();
    update();
}

void FileDropzone::deliver(const QStringList &paths)
{
    m_files = paths;
    if (m_params.onFiles)
        m_params.onFiles(paths);
}

void FileDropzone::pickFile()
{
    if (m_picking)
        return;
    doPickFile();
}

QCoro::Task<> FileDropzone::doPickFile()
{
    QPointer<FileDropzone> self(this);
    m_picking = true;
    const QStringList paths =
        co_await FileChooser::instance()->openFiles(window(), m_params.allowedExtensions, true);
    if (!self)
        co_return;
    m_picking = false;
    if (!paths.isEmpty())
        deliver(paths);
}

// The zone's own texts lie where its button was a moment before: a notice
// shown above the zone once an upload is answered (a period's first file
// "in process") moves the button down under a pointer that stays where it
// pressed the last time. A click on the zone is taken as one on its button.
void FileDropzone::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    event->accept();
}

void FileDropzone::mouseReleaseEvent(QMouseEvent *event)
{
    const bool clicked = std::exchange(m_pressed, false) && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    if (!clicked) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    pickFile();
}

void FileDropzone::showOverlay(const QPoint &pos)
{
    QWidget *top = window();
    // The pill is put anew at each position, as it moves with the pointer.
    removeOverlay();
    m_pill = new DropPill(top);
    m_pill->move(mapTo(top, pos));
    m_pill->show();
    m_pill->raise();
}

void FileDropzone::removeOverlay()
{
    delete m_pill.data();
}

void FileDropzone::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_dragging) {
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        p.fillPath(box, QColor(AppColors::lightBlue));
        p.setPen(QPen(kBlue, 2));
        p.drawPath(box);
        return;
    }
    dashedBorder(size(), devicePixelRatioF()).paint(p, size());
}

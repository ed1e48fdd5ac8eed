/*
 * Lays a resizable box over the lower part of a widget that is meant to cover the window. The
 * box's height is kept as a fraction of the sheet's height; drags, snapping and resizes all turn
 * that fraction into geometry through boxRect. Box handles presses on its surface and runs the
 * drag by calling setChildSize and then snap, while the sheet handles presses beside it. The
 * constructor stacks the header over a scroll area with the content and the optional button, and
 * showModal hands the finished sheet to the modal host.
 */
#include "app_bottom_sheet.h"

#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/popup/app_modal_host.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kTopRadius = 20;

// Leaves mouse events unhandled, so a press on the handle passes up to Box, which runs the drag.
class DragHandle : public QWidget
{
public:
    DragHandle() { setFixedHeight(5); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double width = AppQuery::instance().width() * 0.2;
        const QRectF bar((this->width() - width) / 2, 0, width, height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(AppColors::grey400));
        // The bar is 5 high, so Qt limits the vertical radius to 2.5.
        painter.drawRoundedRect(bar, 10, 10);
    }
};

class PlaceIcon : public QWidget
{
public:
    PlaceIcon() { setFixedSize(24, 24); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        AppIcon::fromAsset(QStringLiteral("assets/icons/place.svg"))
            .paint(painter, rect(), AppTheme::active()->themeData().icon);
    }
};

// The action under the content: a dark blue box as wide as the window.
class SheetButton : public QAbstractButton
{
public:
    explicit SheetButton(const QString &text)
    {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const AppSpacer &spacer = AppSpacer::instance();
        // Has to allow for the same padding that paintEvent takes off, or the label would lose
        // height.
        const double height = AppTextStyle::instance().paragraph().lineHeight() + 2 * spacer.sm();
        return {qRound(AppQuery::instance().width()), int(std::ceil(height))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(AppColors::themePrimary));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
        const AppSpacer &spacer = AppSpacer::instance();
        const QRectF label =
            QRectF(rect()).adjusted(spacer.md(), spacer.sm(), -spacer.md(), -spacer.sm());
        painter.setFont(AppTextStyle::instance().paragraph().font());
        painter.setPen(Qt::white);
        painter.drawText(label, Qt::AlignCenter, text());
    }
};

} // namespace

// The sheet's box: paints the surface, takes focus away on a tap and is the
// drag area.
class AppBottomSheet::Box : public QWidget
{
public:
    explicit Box(AppBottomSheet *sheet)
        : QWidget(sheet)
        , m_sheet(sheet)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath surface;
        const QRectF r(rect());
        // The path runs clockwise from the bottom left. Qt counts angles counter-clockwise, so
        // each top corner sweeps by -90: from 180 to 90 on the left and from 90 to 0 on the right.
        // The bottom corners stay square.
        surface.moveTo(r.bottomLeft());
        surface.lineTo(r.left(), r.top() + kTopRadius);
        surface.arcTo(QRectF(r.left(), r.top(), 2 * kTopRadius, 2 * kTopRadius), 180, -90);
        surface.lineTo(r.right() - kTopRadius, r.top());
        surface.arcTo(
            QRectF(r.right() - 2 * kTopRadius, r.top(), 2 * kTopRadius, 2 * kTopRadius), 90, -90);
        surface.lineTo(r.bottomRight());
        surface.closeSubpath();
        painter.fillPath(surface, AppTheme::active()->dynamicScaffoldBgColor());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        // Screen coordinates are needed because the box's top edge moves during the drag, which
        // would shift local positions.
        m_dragFrom = event->globalPosition().y();
        m_sizeFrom = m_sheet->childSize();
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_dragFrom < 0 || m_sheet->height() <= 0)
            return;
        // Moving up counts as positive. The change is measured from the size at the press, not
        // from the last move: in a sheet 800 high, 80 pixels up from 0.6 gives 0.7. Movement past
        // a limit therefore does not add up.
        const double moved = m_dragFrom - event->globalPosition().y();
        m_sheet->setChildSize(m_sizeFrom + moved / m_sheet->height());
    }
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (m_dragFrom < 0)
            return;
        // A plain tap must not resize the box: without this check a sheet opened at 0.8 would jump
        // to 0.85.
        const bool dragged = m_sheet->childSize() != m_sizeFrom;
        m_dragFrom = -1;
        if (dragged)
            m_sheet->snap();
    }

private:
    AppBottomSheet *m_sheet;
    double m_dragFrom = -1;
    double m_sizeFrom = 0;
};

// m_params is declared before m_size, so the initial size can be read from it after the move. That
// size is used as given; clamping happens only in setChildSize.
AppBottomSheet::AppBottomSheet(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_size(m_params.initialChildSize)
    , m_box(new Box(this))
{
    setObjectName(QStringLiteral("appBottomSheet"));
    m_box->setObjectName(QStringLiteral("appBottomSheetBox"));
    const AppSpacer &spacer = AppSpacer::instance();
    const int sm = qRound(spacer.sm());

    auto *column = new QVBoxLayout(m_box);
    column->setContentsMargins(sm, sm, sm, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addItem(spacer.vHstandard());

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("appBottomSheetContent"));
    auto *list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    if (m_params.child)
        list->addWidget(m_params.child);
    if (m_params.buttonText && m_params.onButtonPressed) {
        list->addItem(spacer.vHstandard());
        m_button = new SheetButton(*m_params.buttonText);
        m_button->setObjectName(QStringLiteral("appBottomSheetButton"));
        // The click runs the callback and does not close the sheet itself.
        connect(m_button, &QAbstractButton::clicked, this, [this] { m_params.onButtonPressed(); });
        list->addWidget(m_button);
    }
    // Takes up spare height, so short content stays at the top.
    list->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("appBottomSheetScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Viewport and content stay unfilled so that the surface painted by Box shows through.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    content->setAutoFillBackground(false); // setWidget turned it on
    column->addWidget(scroll, 1);
}

// Reads only m_params, which is set before the constructor calls this. The icon branch wins when
// both flags are set; with neither, the header is the handle alone.
QWidget *AppBottomSheet::buildHeader()
{
    const AppSpacer &spacer = AppSpacer::instance();
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("appBottomSheetHeader"));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DragHandle);
    const QString title = m_params.title.value_or(QString());
    if (m_params.withIcon) {
        column->addItem(spacer.vHsm());
        column->addWidget(new PlaceIcon, 0, Qt::AlignHCenter);
        column->addItem(spacer.vHsm());
        auto *line = AppText::paragraph(title, Qt::AlignHCenter, QColor(Qt::black), true);
        line->setObjectName(QStringLiteral("appBottomSheetTitle"));
        // An empty title still keeps its line.
        line->setMinimumHeight(qRound(AppTextStyle::instance().paragraph().lineHeight()));
        column->addWidget(line);
    } else if (m_params.withTitle) {
        column->addItem(spacer.vHstandard());
        auto *line = AppText::b1Center(title, true);
        line->setObjectName(QStringLiteral("appBottomSheetTitle"));
        column->addWidget(line);
    }
    return header;
}

AppBottomSheet *AppBottomSheet::basicTheme(QWidget *child)
{
    Params params;
    params.child = child;
    return new AppBottomSheet(params);
}

AppBottomSheet *AppBottomSheet::titleTheme(QWidget *child)
{
    Params params;
    params.child = child;
    params.withTitle = true;
    params.title = QStringLiteral("Title");
    return new AppBottomSheet(params);
}

// No title is set, so the header keeps an empty line under the icon. An empty action leaves the
// button out, since the constructor wants both text and action.
AppBottomSheet *AppBottomSheet::iconTheme(QWidget *child, std::function<void()> action)
{
    Params params;
    params.child = child;
    params.withIcon = true;
    params.buttonText = QStringLiteral("Next");
    params.onButtonPressed = std::move(action);
    return new AppBottomSheet(params);
}

QCoro::Task<QVariant> AppBottomSheet::showModal(QWidget *context, AppBottomSheet *sheet)
{
    AppModalHost *host = AppModalHost::of(context);
    if (!host) {
        // The sheet belongs to this call, so it is deleted when there is no host to take it. The
        // caller then gets an invalid QVariant and must not use the sheet again.
        delete sheet;
        co_return QVariant();
    }
    AppModalOptions options;
    options.insets = {};
    co_return co_await host->showModal(sheet, options);
}

void AppBottomSheet::setChildSize(double size)
{
    // std::clamp needs minChildSize to be no larger than maxChildSize. With the defaults, 0.95
    // becomes 0.85.
    m_size = std::clamp(size, m_params.minChildSize, m_params.maxChildSize);
    m_box->setGeometry(boxRect());
}

void AppBottomSheet::snap()
{
    // With the defaults the middle is 0.675, so 0.6 goes to 0.5 and 0.7 to 0.85. The exact middle
    // goes to the largest size.
    const double middle = (m_params.minChildSize + m_params.maxChildSize) / 2;
    setChildSize(m_size < middle ? m_params.minChildSize : m_params.maxChildSize);
}

// A sheet 800 high at size 0.8 gives a box 640 high with its top at 160. Layout and the
// outside-tap test share this rectangle, so they cannot disagree.
QRect AppBottomSheet::boxRect() const
{
    const int height = qRound(this->height() * m_size);
    return {0, this->height() - height, width(), height};
}

void AppBottomSheet::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // Box accepts the presses it gets, but one that still arrives here from within its area must
    // not close the sheet.
    if (!boxRect().contains(event->position().toPoint()))
        AppModalHost::closeModalOf(this);
}

void AppBottomSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The fraction is unchanged by a resize, so only the pixels are worked out again.
    m_box->setGeometry(boxRect());
}

// Defined here because turning a Box pointer into a QWidget pointer needs the full class, which
// the header only declares.
QWidget *AppBottomSheet::box() const
{
    return m_box;
}

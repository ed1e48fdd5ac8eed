#include "datatable.h"

#include "datatable_grid.h"
#include "datatable_pager.h"
#include "datatable_paging.h"

#include "app/widgets/slim_scroll_bar.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {
constexpr int kPagerGap = 10;
constexpr int kOverlayBarHeight = 8;
// How far one line of a sideways wheel moves the table.
constexpr int kWheelStep = 20;

// White at the table's edge fading to nothing, over content that scrolls on.
class EdgeFade : public QWidget
{
public:
    EdgeFade(bool left, QWidget *parent)
        : QWidget(parent)
        , m_left(left)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(left ? QStringLiteral("datatableLeftFade")
                           : QStringLiteral("datatableRightFade"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), 0);
        const QColor opaque(255, 255, 255, 255);
        const QColor clear(255, 255, 255, 0);
        gradient.setColorAt(0, m_left ? opaque : clear);
        gradient.setColorAt(1, m_left ? clear : opaque);
        painter.fillRect(rect(), gradient);
    }

private:
    bool m_left;
};

} // namespace

Datatable::Datatable(DatatableParams params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_page(m_params.currentPage.value_or(1))
    , m_area(new QWidget(this))
    , m_scroll(new QScrollArea(m_area))
    , m_overlayBar(new QScrollBar(Qt::Horizontal, m_area))
    , m_leftFade(new EdgeFade(true, m_area))
    , m_rightFade(new EdgeFade(false, m_area))
    , m_grid(new DatatableGrid)
    , m_pager(new DatatablePager([this](int page) { goToPage(page); }, this))
{
    setObjectName(QStringLiteral("datatable"));
    m_area->setObjectName(QStringLiteral("datatableArea"));
    m_scroll->setObjectName(QStringLiteral("datatableScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setWidget(m_grid);
    // The grid places its columns again when its rows or its width change,
    // not only when the visible span does.
    connect(m_grid, &DatatableGrid::placed, this, [this] {
        placeFades();
        placeOverlayBar();
    });
    connect(m_grid, &DatatableGrid::headingTakenByKeyboard, this, [this](int column) {
        m_refocusHeading = column;
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        focusChanged(now);
    });
    m_scroll->horizontalScrollBar()->setSingleStep(kWheelStep);
    m_grid->setAutoFillBackground(false);

    // The visible bar sits over the table's bottom edge and shares the view's position.
    m_overlayBar->setObjectName(QStringLiteral("datatableScrollBar"));
    makeSlimScrollBar(m_overlayBar, kOverlayBarHeight);
    m_overlayBar->setCursor(Qt::PointingHandCursor);
    QScrollBar *position = m_scroll->horizontalScrollBar();
    connect(position, &QScrollBar::rangeChanged, this, [this] {
        syncOverlayBar();
        updateFades();
        showVisibleSpan();
    });
    connect(position, &QScrollBar::valueChanged, this, [this](int value) {
        m_overlayBar->setValue(value);
        updateFades();
        showVisibleSpan();
    });
    connect(m_overlayBar, &QScrollBar::valueChanged, position, &QScrollBar::setValue);
    m_leftFade->hide();
    m_rightFade->hide();
    m_area->installEventFilter(this);
    // The view shows its final width only once it is laid out on screen.
    m_scroll->viewport()->installEventFilter(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_area);
    column->addSpacing(kPagerGap);
    column->addWidget(m_pager, 0, Qt::AlignRight);
    applyParams();
}

void Datatable::setParams(DatatableParams params)
{
    if (params.currentPage && *params.currentPage != m_page)
        m_page = *params.currentPage;
    m_params = std::move(params);
    applyParams();
}

int Datatable::totalPage() const
{
    return DatatablePaging::totalPages(m_params.totalRows, m_params.rowsPerPage);
}

void Datatable::goToPage(int page)
{
    m_page = page;
    m_pager->setPages(m_page, totalPage());
    // A copy: the callback may rebuild this table and replace its parameters.
    const auto onPageChanged = m_params.onPageChanged;
    if (onPageChanged)
        onPageChanged(page);
}

QScrollBar *Datatable::horizontalScrollBar() const
{
    return m_scroll->horizontalScrollBar();
}

void Datatable::applyParams()
{
    DatatableGrid::Content content;
    content.columns = m_params.columns;
    content.rows = m_params.rows;
    // The cells now belong to the grid; the kept parameters no longer name them.
    m_params.rows.clear();
    content.rowHeight = m_params.rowHeight;
    content.striped = m_params.isStriped;
    content.sortColumnIndex = m_params.sortColumnIndex;
    content.sortAscending = m_params.sortAscending;
    m_grid->setContent(std::move(content));
    m_area->setFixedHeight(m_grid->contentHeight());

    m_pager->setVisible(m_params.showPagination);
    if (auto *column = qobject_cast<QVBoxLayout *>(layout())) {
        // The gap above the bar goes with the bar.
        if (QLayoutItem *gap = column->itemAt(1); gap && gap->spacerItem()) {
            gap->spacerItem()->changeSize(0, m_params.showPagination ? kPagerGap : 0);
            column->invalidate();
        }
    }
    if (m_params.showPagination)
        m_pager->setPages(m_page, totalPage());
    placeOverlays();
    syncOverlayBar();
    updateFades();
    showVisibleSpan();
    layOutHolders();
    restoreHeadingFocus();
}

void Datatable::layOutHolders()
{
    updateGeometry();
    // A hidden table's holders are laid out as it shows.
    if (!isVisible())
        return;
    // Left to themselves, the widgets that hold the table lay themselves out
    // one level per turn of the event loop (each level's layout request
    // posts the next one up), so for some frames a card kept its old height
    // and the table in it was squeezed, its pagination over its rows. Each
    // level is laid out now instead, from the table up to the window or to
    // the page that scrolls, whose widget takes its new height at once.
    for (QWidget *holder = this; holder; holder = holder->parentWidget()) {
        if (QLayout *layout = holder->layout())
            layout->activate();
        if (holder->isWindow() || !holder->parentWidget())
            break;
        auto *page = qobject_cast<QScrollArea *>(holder->parentWidget()->parentWidget());
        if (page && page->widget() == holder) {
            // The scroll area sizes its widget on a layout request.
            QEvent request(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(page, &request);
            break;
        }
    }
}

void Datatable::focusChanged(QWidget *now)
{
    if (!now)
        return;
    if (!isAncestorOf(now)) {
        // Moved on; but a table hidden behind its spinner hands the focus
        // to the spinner's page, and takes it back with its rows.
        if (isVisible())
            m_refocusHeading = -1;
        return;
    }
    if (!m_grid->isAncestorOf(now))
        return;
    // Tab onto a cell or heading that the table has scrolled out of sight
    // (or under its pinned actions) scrolls it into view: at once, and again
    // once the focus has settled, since the scroll view then brings a
    // control it passes by Tab into view in its own way, blind to the
    // pinned actions.
    bringIntoView(now);
    QMetaObject::invokeMethod(
        this,
        [this, focused = QPointer<QWidget>(now)] {
            if (focused && focused->hasFocus())
                bringIntoView(focused);
        },
        Qt::QueuedConnection);
}

void Datatable::bringIntoView(QWidget *focused)
{
    int column = -1;
    for (int c = 0; c < m_grid->columnCount() && column < 0; ++c) {
        const QWidget *heading = m_grid->heading(c);
        if (heading && (heading == focused || heading->isAncestorOf(focused)))
            column = c;
        for (int r = 0; r < m_grid->rowCount() && column < 0; ++r) {
            const QWidget *cell = m_grid->cell(r, c);
            if (cell && (cell == focused || cell->isAncestorOf(focused)))
                column = c;
        }
    }
    if (column < 0 || m_grid->isPinned(column))
        return;
    QScrollBar *position = m_scroll->horizontalScrollBar();
    // The control with room for its focus ring, and its whole column when
    // that fits beside the pinned actions.
    constexpr int ringRoom = 6;
    const int shown = m_scroll->viewport()->width() - m_grid->pinnedWidth();
    int left = focused->mapTo(m_grid, QPoint(0, 0)).x() - ringRoom;
    int right = left + focused->width() + 2 * ringRoom;
    const int columnLeft = m_grid->columnLeft(column) - ringRoom;
    const int columnRight = m_grid->columnLeft(column) + m_grid->columnWidth(column) + ringRoom;
    if (columnRight - columnLeft <= shown) {
        left = std::min(left, columnLeft);
        right = std::max(right, columnRight);
    }
    const int value = position->value();
    if (left < value)
        position->setValue(left);
    else if (right > value + shown)
        position->setValue(std::min(left, right - shown));
}

void Datatable::restoreHeadingFocus()
{
    if (m_refocusHeading < 0 || !isVisible())
        return;
    DatatableHeading *heading = m_grid->heading(m_refocusHeading);
    const QWidget *focused = QApplication::focusWidget();
    // Only where the focus was let go with the old heading: into nothing,
    // or to a neighbour within the table as the old heading left.
    if (!heading || !heading->isVisible() || !heading->isEnabled() ||
        (focused && !isAncestorOf(focused)))
        return;
    m_refocusHeading = -1;
    // As by a key, so that its ring shows again.
    heading->setFocus(Qt::ShortcutFocusReason);
}

bool Datatable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize) {
        placeOverlays();
        syncOverlayBar();
        showVisibleSpan();
    } else if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        showVisibleSpan();
    } else if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        if (scrollsSideways(static_cast<QWheelEvent *>(event)))
            return true;
    } else if (event->type() == QEvent::Resize && watched != m_area) {
        // The viewport of a scroll area the table sits in.
        placeOverlayBar();
    }
    return QWidget::eventFilter(watched, event);
}

void Datatable::showVisibleSpan()
{
    m_grid->setVisibleSpan(m_scroll->horizontalScrollBar()->value(), m_scroll->viewport()->width());
    // Unchanged, the span does not place the columns again: the fades are
    // placed here all the same.
    placeFades();
}

void Datatable::placeFades()
{
    const int value = m_scroll->horizontalScrollBar()->value();
    // The fades stand at the edges (and beside the pinned actions) over the
    // columns that the edge cuts, which run on out of view, up to the first
    // column that shows whole: a whole value is never faded.
    const int rightEdge = m_area->width() - m_grid->pinnedWidth();
    int firstWhole = fadeWidth;
    int lastWhole = rightEdge - fadeWidth;
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        if (m_grid->isPinned(c))
            continue;
        const int left = m_grid->columnLeft(c) - value;
        const int right = left + m_grid->columnWidth(c);
        if (left < 0 || right > rightEdge)
            continue;
        firstWhole = std::min(firstWhole, left);
        lastWhole = std::max(lastWhole, right);
    }
    const int height = m_area->height();
    const int leftRoom = std::clamp(firstWhole, 0, fadeWidth);
    m_leftFade->setGeometry(0, 0, leftRoom, height);
    const int rightRoom = std::clamp(rightEdge - lastWhole, 0, fadeWidth);
    m_rightFade->setGeometry(rightEdge - rightRoom, 0, rightRoom, height);
}

void Datatable::placeOverlays()
{
    const QRect area = m_area->rect();
    m_scroll->setGeometry(area);
    placeOverlayBar();
    m_leftFade->raise();
    m_rightFade->raise();
    m_overlayBar->raise();
}

void Datatable::placeOverlayBar()
{
    // The bar stands at the bottom of the part of the table the page shows,
    // not at the table's own end: at the top of a long list the user still
    // sees that the table scrolls sideways.
    const QRect area = m_area->rect();
    int bottom = area.height();
    // What the ancestors leave of the area, by their geometry: the paint
    // region is not yet known while a page lays itself out or shows the
    // table in place of its spinner.
    QRect shown = area;
    QPoint offset;
    for (const QWidget *child = m_area; child->parentWidget() && !child->isWindow();
         child = child->parentWidget()) {
        offset += child->pos();
        shown &= QRect(-offset, child->parentWidget()->size());
    }
    if (!shown.isEmpty())
        bottom = std::min(bottom, shown.bottom() + 1);
    const int top = std::max(int(headingHeight), bottom - kOverlayBarHeight);
    // It spans the part that scrolls: run through the pinned actions, it
    // would cross a button that does not move with it.
    const int width = std::max(0, area.width() - m_grid->pinnedWidth());
    m_overlayBar->setGeometry(
        0, std::min(top, area.height() - kOverlayBarHeight), width, kOverlayBarHeight);
}

void Datatable::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Rows set while it was hidden (behind its spinner, say): showing it
    // lays out its holders, but a scrolling page would size its widget for
    // them only a turn later.
    layOutHolders();
    // Follow every scroll area the table sits in, so the bar follows the page.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(up)) {
            connect(area->verticalScrollBar(),
                    &QScrollBar::valueChanged,
                    this,
                    &Datatable::placeOverlayBar,
                    Qt::UniqueConnection);
            area->viewport()->installEventFilter(this);
            // The page's content grows or shrinks as it lays itself out.
            if (auto *scroll = qobject_cast<QScrollArea *>(area); scroll && scroll->widget())
                scroll->widget()->installEventFilter(this);
        }
    }
    placeOverlayBar();
    // Back from its spinner with the rows sorted by a heading's key: once
    // the page that showed the table has placed the focus as it does.
    if (m_refocusHeading >= 0)
        QMetaObject::invokeMethod(this, &Datatable::restoreHeadingFocus, Qt::QueuedConnection);
}

void Datatable::hideEvent(QHideEvent *event)
{
    // Hidden while it holds the focus (a list that gives way to its spinner
    // after a tap on a sort mark or a page), the table would hand the focus
    // on to the next control of the page, and the page would scroll to it.
    // The focus is let go instead: the page keeps its place.
    QWidget *focused = QApplication::focusWidget();
    if (!event->spontaneous() && focused && isAncestorOf(focused))
        focused->clearFocus();
    QWidget::hideEvent(event);
}

bool Datatable::scrollsSideways(QWheelEvent *wheel)
{
    QScrollBar *position = m_scroll->horizontalScrollBar();
    if (position->maximum() <= 0)
        return false;
    const QPoint delta = wheel->angleDelta();
    // Shift turns the wheel sideways, as in every desktop application; a
    // sideways wheel or touchpad swipe scrolls sideways as it is.
    int across = 0;
    if (std::abs(delta.x()) > std::abs(delta.y()))
        across = delta.x();
    else if (wheel->modifiers() & Qt::ShiftModifier)
        across = delta.y();
    if (across == 0)
        return false;
    const int step = position->singleStep() * QApplication::wheelScrollLines();
    position->setValue(position->value() - across * step / 120);
    return true;
}

void Datatable::syncOverlayBar()
{
    const QScrollBar *position = m_scroll->horizontalScrollBar();
    m_overlayBar->setRange(position->minimum(), position->maximum());
    m_overlayBar->setPageStep(m_scroll->viewport()->width());
    m_overlayBar->setSingleStep(position->singleStep());
    m_overlayBar->setValue(position->value());
    m_overlayBar->setVisible(position->maximum() > 0);
}

void Datatable::updateFades()
{
    const QScrollBar *position = m_scroll->horizontalScrollBar();
    const bool left = position->value() > 0;
    const bool right =
        m_scroll->widget() && position->maximum() > 0 && position->value() < position->maximum();
    if (left == m_leftFadeShown && right == m_rightFadeShown)
        return;
    m_leftFadeShown = left;
    m_rightFadeShown = right;
    m_leftFade->setVisible(left);
    m_rightFade->setVisible(right);
}

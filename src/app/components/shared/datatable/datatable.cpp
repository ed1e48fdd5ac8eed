#include "datatable.h"

#include "datatable_grid.h"
#include "datatable_pager.h"
#include "datatable_paging.h"

#include "app/widgets/slim_scroll_bar.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int kPagerGap = 10;
constexpr int kOverlayBarHeight = 8;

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
}

bool Datatable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize) {
        placeOverlays();
        syncOverlayBar();
        showVisibleSpan();
    } else if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        showVisibleSpan();
    }
    return QWidget::eventFilter(watched, event);
}

void Datatable::showVisibleSpan()
{
    m_grid->setVisibleSpan(m_scroll->horizontalScrollBar()->value(), m_scroll->viewport()->width());
    // The right fade shows where the columns run on: before the pinned
    // actions, never over them.
    m_rightFade->move(m_area->width() - fadeWidth - m_grid->pinnedWidth(), 0);
}

void Datatable::placeOverlays()
{
    const QRect area = m_area->rect();
    m_scroll->setGeometry(area);
    m_leftFade->setGeometry(0, 0, fadeWidth, area.height());
    m_rightFade->setGeometry(area.width() - fadeWidth, 0, fadeWidth, area.height());
    m_overlayBar->setGeometry(
        0, area.height() - kOverlayBarHeight, area.width(), kOverlayBarHeight);
    m_leftFade->raise();
    m_rightFade->raise();
    m_overlayBar->raise();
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

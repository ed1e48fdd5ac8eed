#include "datatable_grid.h"

#include "app/widgets/styled_text.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/app/components/image/app_picture.h"
#include "style_kit/system/style/text_style/app_text_layout.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr double kMarkSize = 16;
constexpr double kMarkGap = 4;
constexpr double kInfoSize = 14;
const QColor kHeadingFill(AppColors::divider);
const QColor kDivider(AppColors::border);
const QColor kStripeEven(AppColors::white);
const QColor kStripeOdd(AppColors::grey50);
const QColor kUnsortedMark(AppColors::secondaryText);

AppTextStyleData headingStyle()
{
    return fixedTextStyle(FontFamily::mulish, 14, 700, QColor(AppColors::darkText), 1.25);
}

const AppPicture &ascendingMark()
{
    static const AppPicture picture =
        AppPicture::load(appResourcePath(QStringLiteral("assets/icon/sort_ascending.svg")));
    return picture;
}

void dropWidget(QWidget *w)
{
    if (!w)
        return;
    w->hide();
    w->deleteLater();
}
} // namespace

DatatableHeading::DatatableHeading(const QString &label,
                                   Mark mark,
                                   Qt::Alignment alignment,
                                   QWidget *parent)
    : QAbstractButton(parent)
    , m_mark(mark)
    , m_alignment(alignment)
{
    setText(label);
    setFocusPolicy(Qt::NoFocus);
    const bool sortable = mark != Mark::none;
    setEnabled(sortable);
    if (sortable)
        setCursor(Qt::PointingHandCursor);
}

void DatatableHeading::setTapIcon(const IconLook &icon)
{
    m_tapIcon = icon;
    setEnabled(true);
    setCursor(Qt::PointingHandCursor);
    updateGeometry();
}

double DatatableHeading::contentWidth() const
{
    double w = AppTextLayout(text(), headingStyle()).size().width();
    if (m_onInfo)
        w += kMarkGap + kInfoSize;
    if (m_mark != Mark::none)
        w += kMarkGap + kMarkSize;
    if (m_tapIcon)
        w += kMarkGap + m_tapIcon->size;
    return w;
}

QSize DatatableHeading::sizeHint() const
{
    return {int(std::ceil(contentWidth())), int(Datatable::headingHeight)};
}

void DatatableHeading::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppTextLayout label(text(), headingStyle());
    const QSizeF labelSize = label.size();
    const double x = contentLeft();
    const double cy = height() / 2.0;
    label.paint(painter,
                QRectF(x, cy - labelSize.height() / 2, labelSize.width() + 1, labelSize.height()),
                Qt::AlignLeft);
    double markX = x + labelSize.width() + kMarkGap;
    if (m_onInfo) {
        AppIcon::fromAsset(QStringLiteral("assets/icons/info_outline.svg"))
            .paint(painter, infoRect(), kUnsortedMark);
        markX += kInfoSize + kMarkGap;
    }
    if (m_tapIcon) {
        const int size = m_tapIcon->size;
        const QPixmap icon = m_tapIcon->pixmap(devicePixelRatioF(), m_tapIcon->color);
        painter.drawPixmap(QRectF(markX, cy - size / 2.0, size, size), icon, QRectF(icon.rect()));
        markX += size + kMarkGap;
    }
    if (m_mark == Mark::none)
        return;
    const QRectF markBox(markX, cy - kMarkSize / 2, kMarkSize, kMarkSize);
    switch (m_mark) {
    case Mark::ascending:
        ascendingMark().paint(painter, markBox, AppBoxFit::contain);
        break;
    case Mark::descending:
        // The same picture upside down.
        painter.save();
        painter.translate(markBox.center());
        painter.scale(1, -1);
        painter.translate(-markBox.center());
        ascendingMark().paint(painter, markBox, AppBoxFit::contain);
        painter.restore();
        break;
    case Mark::unsorted:
        AppIcon::fromAsset(QStringLiteral("assets/icons/sort.svg"))
            .paint(painter, markBox, kUnsortedMark);
        break;
    case Mark::none:
        break;
    }
}

double DatatableHeading::contentLeft() const
{
    const double content = contentWidth();
    if (m_alignment & Qt::AlignRight)
        return width() - content;
    if (m_alignment & Qt::AlignHCenter)
        return (width() - content) / 2;
    return 0;
}

void DatatableHeading::setInfoTap(std::function<void()> onInfo)
{
    m_onInfo = std::move(onInfo);
    // A heading that does not sort still takes the info icon's taps.
    if (m_onInfo) {
        setEnabled(true);
        setCursor(Qt::PointingHandCursor);
    }
    updateGeometry();
    update();
}

QRectF DatatableHeading::infoRect() const
{
    if (!m_onInfo)
        return {};
    const double labelWidth = AppTextLayout(text(), headingStyle()).size().width();
    return QRectF(contentLeft() + labelWidth + kMarkGap,
                  height() / 2.0 - kInfoSize / 2,
                  kInfoSize,
                  kInfoSize);
}

bool DatatableHeading::hitButton(const QPoint &pos) const
{
    // The info icon takes its own taps; the rest of the heading sorts or taps.
    if (infoRect().contains(pos))
        return false;
    return QAbstractButton::hitButton(pos);
}

void DatatableHeading::mousePressEvent(QMouseEvent *event)
{
    m_infoPressed = event->button() == Qt::LeftButton && infoRect().contains(event->position());
    if (m_infoPressed) {
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void DatatableHeading::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_infoPressed) {
        m_infoPressed = false;
        event->accept();
        if (infoRect().contains(event->position())) {
            const std::function<void()> onInfo = m_onInfo;
            onInfo();
        }
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

DatatableGrid::DatatableGrid(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DatatableGrid::setContent(Content content)
{
    // One repaint for the whole swap rather than one per cell shown or hidden.
    setUpdatesEnabled(false);
    for (DatatableHeading *h : std::as_const(m_headings))
        dropWidget(h);
    m_headings.clear();
    for (const DatatableRow &row : std::as_const(m_rows)) {
        for (QWidget *cell : row.cells)
            dropWidget(cell);
    }

    m_columns = std::move(content.columns);
    m_rows = std::move(content.rows);
    m_rowHeight = content.rowHeight;
    m_striped = content.striped;

    for (int c = 0; c < m_columns.size(); ++c) {
        const DatatableColumn &column = m_columns.at(c);
        auto mark = DatatableHeading::Mark::none;
        if (column.onSort) {
            if (content.sortColumnIndex == c)
                mark = content.sortAscending ? DatatableHeading::Mark::ascending
                                             : DatatableHeading::Mark::descending;
            else
                mark = DatatableHeading::Mark::unsorted;
        }
        const Qt::Alignment align =
            column.headingAlignment.value_or(column.numeric ? Qt::AlignRight : Qt::AlignLeft);
        auto *heading = new DatatableHeading(column.label, mark, align, this);
        heading->setObjectName(QStringLiteral("datatableHeading%1").arg(c));
        if (column.onInfo)
            heading->setInfoTap(column.onInfo);
        if (!column.onSort && column.onTap) {
            heading->setTapIcon(column.trailingIcon.value_or(IconLook{QIcon(), 0, std::nullopt}));
            connect(heading, &QAbstractButton::clicked, this, [tap = column.onTap] { tap(); });
        }
        // The callback as it is now: a later rebuild replaces the column list.
        connect(heading, &QAbstractButton::clicked, this, [sort = column.onSort, c] {
            // The table is not told which column is sorted, so a heading always
            // asks for ascending; the caller flips the direction itself.
            if (sort)
                sort(c, true);
        });
        heading->show();
        m_headings.append(heading);
    }
    for (DatatableRow &row : m_rows) {
        // Cells beyond the columns have no place to stand.
        while (row.cells.size() > m_columns.size())
            dropWidget(row.cells.takeLast());
        for (QWidget *cell : std::as_const(row.cells)) {
            if (!cell)
                continue;
            cell->setParent(this);
            cell->show();
        }
    }
    measure();
    updateGeometry();
    placeChildren();
    setUpdatesEnabled(true);
}

QWidget *DatatableGrid::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    return m_rows.at(row).cells.value(column);
}

QColor DatatableGrid::rowBackground(int row) const
{
    if (m_striped)
        return row % 2 == 0 ? kStripeEven : kStripeOdd;
    if (row >= 0 && row < m_rows.size() && m_rows.at(row).color)
        return *m_rows.at(row).color;
    return Qt::transparent;
}

int DatatableGrid::contentHeight() const
{
    return int(std::ceil(Datatable::headingHeight + m_rows.size() * m_rowHeight));
}

void DatatableGrid::measure()
{
    m_naturalColumnWidths.clear();
    for (int c = 0; c < m_columns.size(); ++c) {
        int w = m_headings.at(c)->sizeHint().width();
        for (const DatatableRow &row : std::as_const(m_rows)) {
            if (QWidget *cell = row.cells.value(c))
                w = std::max(w, cell->sizeHint().width());
        }
        m_naturalColumnWidths.append(w);
    }
    int total = 0;
    for (int w : std::as_const(m_naturalColumnWidths))
        total += w;
    if (!m_columns.isEmpty())
        total += int(2 * Datatable::horizontalMargin +
                     Datatable::columnSpacing * (m_columns.size() - 1));
    m_naturalWidth = total;
}

QSize DatatableGrid::sizeHint() const
{
    return {m_naturalWidth, contentHeight()};
}

QSize DatatableGrid::minimumSizeHint() const
{
    return sizeHint();
}

void DatatableGrid::resizeEvent(QResizeEvent *)
{
    placeChildren();
}

void DatatableGrid::placeChildren()
{
    const int n = m_columns.size();
    if (n == 0)
        return;
    const double spread = std::max(0, width() - m_naturalWidth) / double(n);
    double x = Datatable::horizontalMargin;
    for (int c = 0; c < n; ++c) {
        const double columnWidth = m_naturalColumnWidths.at(c) + spread;
        const bool numeric = m_columns.at(c).numeric;
        m_headings.at(c)->setGeometry(
            QRectF(x, 0, columnWidth, Datatable::headingHeight).toAlignedRect());
        for (int r = 0; r < m_rows.size(); ++r) {
            QWidget *cell = m_rows.at(r).cells.value(c);
            if (!cell)
                continue;
            const QSize hint = cell->sizeHint();
            const bool fills = cell->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
            const double w = fills ? columnWidth : std::min<double>(hint.width(), columnWidth);
            const double naturalHeight =
                cell->hasHeightForWidth() ? cell->heightForWidth(int(w)) : hint.height();
            const double h = std::min(m_rowHeight, std::max(0.0, naturalHeight));
            const double top = Datatable::headingHeight + r * m_rowHeight + (m_rowHeight - h) / 2;
            const double left = numeric ? x + columnWidth - w : x;
            cell->setGeometry(QRectF(left, top, w, h).toAlignedRect());
        }
        x += columnWidth + Datatable::columnSpacing;
    }
}

void DatatableGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const int w = width();
    painter.fillRect(QRectF(0, 0, w, Datatable::headingHeight), kHeadingFill);
    const QRect dirty = event->rect();
    for (int r = 0; r < m_rows.size(); ++r) {
        const QRectF row(0, Datatable::headingHeight + r * m_rowHeight, w, m_rowHeight);
        if (!row.intersects(dirty))
            continue;
        const QColor fill = rowBackground(r);
        if (fill.alpha() > 0)
            painter.fillRect(row, fill);
        // Lines between rows, including the one under the heading; none in zebra tables.
        if (!m_striped)
            painter.fillRect(QRectF(0, row.top(), w, 1), kDivider);
    }
}

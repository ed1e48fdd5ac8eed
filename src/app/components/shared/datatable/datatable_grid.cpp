#include "datatable_grid.h"

#include "app/widgets/elided_label.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/whole_text.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/app/components/image/app_picture.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/text_style/app_text_layout.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
constexpr double kMarkSize = 16;
constexpr double kMarkGap = 4;
constexpr double kInfoSize = 14;
const QColor kHeadingFill(AppColors::divider);
const QColor kDivider(AppColors::border);
const QColor kStripeEven(AppColors::white);
const QColor kStripeOdd(AppColors::grey50);
const QColor kUnsortedMark(AppColors::secondaryText);
// A column of texts gives way down to this width (or its own, when narrower)
// and not further: below it hardly a word stays readable.
constexpr int kNarrowestTextColumn = 72;
// When even those are too wide, the gaps between the columns and at the
// table's ends narrow down to these before the table scrolls.
constexpr double kNarrowestSpacing = 12;
constexpr double kNarrowestMargin = 8;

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

// A cell with something to tap (a button, a link, an icon) is never narrowed:
// a cut action is one the user cannot find.
bool holdsAction(const QWidget *cell)
{
    return qobject_cast<const QAbstractButton *>(cell) || cell->findChild<QAbstractButton *>();
}

// The width a cell asks for, inside the bounds it set itself.
int preferredWidth(const QWidget *cell)
{
    return std::clamp(cell->sizeHint().width(), cell->minimumWidth(), cell->maximumWidth());
}

// The narrowest a cell can show its content: its preferred width unless it
// shrinks (a text that wraps or closes with an ellipsis).
int cellNarrowestWidth(const QWidget *cell, int preferred)
{
    // A cell of actions that asks for room beside them (a box of a fixed
    // width around its buttons) may give that room up, never its buttons: it
    // says how narrow it may become by a minimum of its own.
    if (holdsAction(cell)) {
        const int least = cell->minimumWidth();
        return least > 0 && least < preferred ? least : preferred;
    }
    if (!(cell->sizePolicy().horizontalPolicy() & QSizePolicy::ShrinkFlag))
        return preferred;
    // A styled text gives way only while it keeps its words whole and shows
    // all it shows at its own width: a value or a name cut inside is misread.
    if (const auto *text = qobject_cast<const StyledText *>(cell))
        return std::clamp(
            std::max(cell->minimumWidth(), WholeText::wholeWidth(text)), 0, preferred);
    // A one-line text that would close with an ellipsis is a value: whole.
    if (qobject_cast<const ElidedLabel *>(cell))
        return preferred;
    const int least =
        cell->minimumWidth() > 0 ? cell->minimumWidth() : cell->minimumSizeHint().width();
    return std::clamp(least, 0, preferred);
}

// A text whose screen capped its width below its one-line width (a long
// value on two lines where the table is short of room) keeps that cap as the
// width it wraps at; the table lifts it where it has room, so the value shows
// on one line before any column takes room it does not need. The cap is kept
// on the text as the table first saw it. A width the screen fixed (minimum
// equal to maximum) is a box by design, and stays; so does the cap of a
// one-line text, which closes with an ellipsis and shows whole in its tooltip.
const char *const kWrapWidth = "datatableWrapWidth";

void noteWrapWidths(QWidget *cell)
{
    const auto note = [](StyledText *text) {
        const int cap = text->maximumWidth();
        if (text->maxLines() != 1 && cap < QWIDGETSIZE_MAX && text->minimumWidth() < cap &&
            text->sizeHint().width() > cap && !text->property(kWrapWidth).isValid())
            text->setProperty(kWrapWidth, cap);
    };
    if (auto *text = qobject_cast<StyledText *>(cell))
        note(text);
    const auto inner = cell->findChildren<StyledText *>();
    for (StyledText *text : inner)
        note(text);
}

// The texts of a cell the table may widen past their screen's cap.
QList<StyledText *> wrappedTexts(QWidget *cell)
{
    QList<StyledText *> texts;
    if (auto *text = qobject_cast<StyledText *>(cell); text && text->property(kWrapWidth).isValid())
        texts << text;
    const auto inner = cell->findChildren<StyledText *>();
    for (StyledText *text : inner) {
        if (text->property(kWrapWidth).isValid())
            texts << text;
    }
    return texts;
}

// Gives the cell's capped texts `lift` px past their caps, up to their
// one-line widths (0: back to their caps).
void liftWrapWidths(const QList<StyledText *> &texts, int lift)
{
    for (StyledText *text : texts) {
        const int cap = text->property(kWrapWidth).toInt();
        const int width =
            std::min(cap + std::max(0, lift), std::max(cap, text->sizeHint().width()));
        if (text->maximumWidth() != width)
            text->setMaximumWidth(width);
    }
}

// The whole text of a cell that shows it cut, or nothing.
QString cutText(const QWidget *cell)
{
    if (const auto *text = qobject_cast<const StyledText *>(cell); text && text->isElided())
        return text->text();
    if (const auto *label = qobject_cast<const ElidedLabel *>(cell); label && label->isElided())
        return label->text();
    return {};
}

// The texts inside a composite cell keep their words whole too, so the
// cell's own minimum (which its layout takes from them) does.
void keepWordsWhole(QWidget *cell)
{
    const auto inner = cell->findChildren<StyledText *>();
    for (StyledText *text : inner) {
        const int whole = std::min(WholeText::wholeWidth(text), text->maximumWidth());
        if (whole > text->minimumWidth())
            text->setMinimumWidth(whole);
    }
}

void dropWidget(QWidget *w)
{
    if (!w)
        return;
    w->hide();
    w->deleteLater();
}

// The cells of the page the table left: hidden at once and deleted together
// once control returns to the event loop (one of them may be the button
// whose tap led here). A widget deleted under a shown parent marks its area
// of the parent dirty, one region union per cell over a region that grows
// with each; the table repaints whole after a switch anyway, so its
// updates stay off while the cells go.
class RetiredCells : public QObject
{
public:
    RetiredCells(QWidget *table, const QList<DatatableRow> &rows)
        : QObject(table)
        , m_table(table)
    {
        // A retired cell that holds the focus (the "Perbarui" just tapped)
        // would hand it on to the next control of the page when hidden, and
        // the page would scroll to that control: the focus stays in the
        // table instead, and the page where it is.
        if (QWidget *focused = QApplication::focusWidget()) {
            for (const DatatableRow &row : rows) {
                for (QWidget *cell : row.cells) {
                    if (cell && (cell == focused || cell->isAncestorOf(focused)))
                        table->setFocus(Qt::OtherFocusReason);
                }
            }
        }
        for (const DatatableRow &row : rows) {
            for (QWidget *cell : row.cells) {
                if (!cell)
                    continue;
                cell->hide();
                m_cells.append(cell);
            }
        }
    }

    ~RetiredCells() override
    {
        if (!m_table)
            return; // the table goes, and its cells with it
        const bool updates = m_table->updatesEnabled();
        m_table->setUpdatesEnabled(false);
        for (const QPointer<QWidget> &cell : std::as_const(m_cells))
            delete cell.data();
        m_table->setUpdatesEnabled(updates);
    }

    void forgetTable() { m_table = nullptr; }

private:
    QWidget *m_table;
    QList<QPointer<QWidget>> m_cells;
};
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
    setAccessibleName(label);
    setFocusPolicy(Qt::NoFocus);
    const bool sortable = mark != Mark::none;
    setEnabled(sortable);
    if (sortable)
        takeTaps();
    const AppTextStyleData style = headingStyle();
    m_labelSize = AppTextLayout(label, style).size();
    // The narrowest the label shows whole on two lines: the best place to
    // break it between two words.
    const QFontMetricsF metrics(style.font());
    const QStringList words = label.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    m_twoLineWidth = m_labelSize.width();
    for (qsizetype k = 1; k < words.size(); ++k) {
        const double first = metrics.horizontalAdvance(words.mid(0, k).join(QLatin1Char(' ')));
        const double second = metrics.horizontalAdvance(words.mid(k).join(QLatin1Char(' ')));
        m_twoLineWidth = std::min(m_twoLineWidth, std::max(first, second));
    }
}

void DatatableHeading::setTapIcon(const IconLook &icon)
{
    m_tapIcon = icon;
    m_tapPixmap = {};
    m_shape = {};
    takeTaps();
    updateGeometry();
}

void DatatableHeading::takeTaps()
{
    setEnabled(true);
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab, not taken by a click: a tap sorts and leaves the focus
    // where it was.
    setFocusPolicy(Qt::TabFocus);
}

void DatatableHeading::setLeadingIcon(const IconLook &icon)
{
    m_leadingIcon = icon;
    m_leadingPixmap = {};
    m_shape = {};
    updateGeometry();
}

double DatatableHeading::leadingWidth() const
{
    return m_leadingIcon ? m_leadingIcon->size + kMarkGap : 0;
}

void DatatableHeading::paintIcon(
    QPainter &painter, const IconLook &icon, QPixmap &cache, double ratio, double x, double centreY)
{
    // Drawn once per heading: the icon engine renders the picture on every call.
    if (cache.isNull() || cache.devicePixelRatio() != ratio)
        cache = icon.pixmap(ratio, icon.color);
    const int size = icon.size;
    painter.drawPixmap(QRectF(x, centreY - size / 2.0, size, size), cache, QRectF(cache.rect()));
}

double DatatableHeading::iconsWidth() const
{
    double w = leadingWidth();
    if (m_onInfo)
        w += kMarkGap + kInfoSize;
    if (m_mark != Mark::none)
        w += kMarkGap + kMarkSize;
    if (m_tapIcon)
        w += kMarkGap + m_tapIcon->size;
    return w;
}

double DatatableHeading::contentWidth() const
{
    return labelShape().size.width() + iconsWidth();
}

const DatatableHeading::LabelShape &DatatableHeading::labelShape() const
{
    if (m_shape.forWidth == width())
        return m_shape;
    m_shape.forWidth = width();
    const double room = width() - iconsWidth();
    if (room >= m_labelSize.width() - 0.5) {
        m_shape.size = m_labelSize;
        m_shape.cut = false;
        return m_shape;
    }
    const AppTextLayout wrapped(text(), headingStyle(), 2);
    const double box = std::max(1.0, room);
    m_shape.size = wrapped.size(box);
    m_shape.size.setWidth(std::min(m_shape.size.width(), box));
    m_shape.cut = wrapped.isTruncated(box);
    return m_shape;
}

bool DatatableHeading::isLabelCut() const
{
    return labelShape().cut;
}

QSize DatatableHeading::sizeHint() const
{
    return {int(std::ceil(m_labelSize.width() + iconsWidth())), int(Datatable::headingHeight)};
}

QSize DatatableHeading::minimumSizeHint() const
{
    return {int(std::ceil(m_twoLineWidth + iconsWidth())) + 1, int(Datatable::headingHeight)};
}

bool DatatableHeading::event(QEvent *event)
{
    // A label that had to give way shows itself whole on hover.
    if (event->type() == QEvent::ToolTip) {
        if (isLabelCut())
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractButton::event(event);
}

void DatatableHeading::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const LabelShape &shape = labelShape();
    const double cy = height() / 2.0;
    if (m_leadingIcon)
        paintIcon(painter, *m_leadingIcon, m_leadingPixmap, devicePixelRatioF(), contentLeft(), cy);
    const double x = contentLeft() + leadingWidth();
    const QRectF labelBox(
        x, cy - shape.size.height() / 2, shape.size.width() + 1, shape.size.height());
    if (shape.size == m_labelSize)
        AppTextLayout(text(), headingStyle()).paint(painter, labelBox, Qt::AlignLeft);
    else
        AppTextLayout(text(), headingStyle(), 2)
            .paint(painter, labelBox.adjusted(0, 0, -1, 0), Qt::AlignLeft);
    double markX = x + shape.size.width() + kMarkGap;
    // The info icon is its button's to draw.
    if (m_onInfo)
        markX += kInfoSize + kMarkGap;
    if (m_tapIcon) {
        paintIcon(painter, *m_tapIcon, m_tapPixmap, devicePixelRatioF(), markX, cy);
        markX += m_tapIcon->size + kMarkGap;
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

namespace {
// The info icon beside a heading's label: a button of its own, so that the
// keyboard reaches it apart from the heading's sort.
class HeadingInfoButton : public QAbstractButton
{
public:
    explicit HeadingInfoButton(QWidget *heading)
        : QAbstractButton(heading)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        // The ring around a round icon.
        setProperty("focusRingRadius", kInfoSize / 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        AppIcon::fromAsset(QStringLiteral("assets/icons/info_outline.svg"))
            .paint(painter, QRectF(rect()), kUnsortedMark);
    }
};
} // namespace

void DatatableHeading::setInfoTap(std::function<void()> onInfo)
{
    if (bool(onInfo) != bool(m_onInfo))
        m_shape = {};
    m_onInfo = std::move(onInfo);
    if (m_onInfo && !m_infoButton) {
        // A heading that does not sort still holds the enabled info button.
        setEnabled(true);
        m_infoButton = new HeadingInfoButton(this);
        m_infoButton->setObjectName(objectName() + QStringLiteral("Info"));
        m_infoButton->setAccessibleName(text());
        connect(m_infoButton, &QAbstractButton::clicked, this, [this] {
            // A copy: the tap may rebuild the table and this heading's tap.
            const std::function<void()> tap = m_onInfo;
            if (tap)
                tap();
        });
    }
    if (m_infoButton)
        m_infoButton->setVisible(bool(m_onInfo));
    placeInfoButton();
    updateGeometry();
    update();
}

QRectF DatatableHeading::infoRect() const
{
    if (!m_onInfo)
        return {};
    return QRectF(contentLeft() + leadingWidth() + labelShape().size.width() + kMarkGap,
                  height() / 2.0 - kInfoSize / 2,
                  kInfoSize,
                  kInfoSize);
}

void DatatableHeading::placeInfoButton()
{
    if (m_infoButton && m_onInfo)
        m_infoButton->setGeometry(infoRect().toAlignedRect());
}

void DatatableHeading::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    placeInfoButton();
}

bool DatatableHeading::hitButton(const QPoint &pos) const
{
    // The info icon takes its own taps; the rest of the heading sorts or taps.
    if (infoRect().contains(pos))
        return false;
    return QAbstractButton::hitButton(pos);
}

// A press on the info icon's place that reaches the heading itself (sent to
// it rather than found by the pointer) is the icon's all the same.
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
        if (infoRect().contains(event->position()) && m_infoButton)
            m_infoButton->click();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

DatatableGrid::DatatableGrid(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

DatatableGrid::~DatatableGrid()
{
    // Cells still waiting to go are deleted with the grid, which must not be
    // touched while it is taken apart.
    for (QObject *child : children()) {
        if (auto *retired = dynamic_cast<RetiredCells *>(child))
            retired->forgetTable();
    }
}

// What stands behind the pinned action columns: the heading strip and the
// rows' fills, opaque, so the columns scrolling beneath do not show through.
// It takes the pointer too: a cell out of sight beneath it takes no click,
// hover or tooltip meant for the empty room beside the actions.
class DatatablePinBackdrop : public QWidget
{
public:
    explicit DatatablePinBackdrop(DatatableGrid *grid)
        : QWidget(grid)
        , m_grid(grid)
    {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(AppColors::white));
        painter.translate(-x(), 0);
        m_grid->paintRows(painter, event->rect().translated(x(), 0), x(), width());
        // A line where the scrolling columns pass under the pinned ones.
        painter.fillRect(QRectF(x(), 0, 1, height()), kDivider);
    }

private:
    DatatableGrid *m_grid;
};

namespace {

DatatableHeading::Mark
markOf(const DatatableColumn &column, int index, std::optional<int> sortColumn, bool ascending)
{
    if (!column.onSort)
        return DatatableHeading::Mark::none;
    if (sortColumn == index)
        return ascending ? DatatableHeading::Mark::ascending : DatatableHeading::Mark::descending;
    return DatatableHeading::Mark::unsorted;
}

Qt::Alignment headingAlignmentOf(const DatatableColumn &column)
{
    return column.headingAlignment.value_or(column.numeric ? Qt::AlignRight : Qt::AlignLeft);
}

std::optional<IconLook> tapIconOf(const DatatableColumn &column)
{
    if (column.onSort || !column.onTap)
        return std::nullopt;
    return column.trailingIcon.value_or(IconLook{QIcon(), 0, std::nullopt});
}

} // namespace

bool DatatableHeading::looksLike(const QString &label,
                                 Mark mark,
                                 Qt::Alignment alignment,
                                 bool info,
                                 const std::optional<IconLook> &tap,
                                 const std::optional<IconLook> &leading) const
{
    // Screens build a new QIcon of the same picture at every rebuild, so the
    // icons are compared by their place in the heading (size and tint); no
    // column changes its picture while keeping its label.
    const auto sameIcon = [](const std::optional<IconLook> &a, const std::optional<IconLook> &b) {
        if (a.has_value() != b.has_value())
            return false;
        return !a || (a->size == b->size && a->color == b->color);
    };
    return text() == label && m_mark == mark && m_alignment == alignment && hasInfo() == info &&
           sameIcon(m_tapIcon, tap) && sameIcon(m_leadingIcon, leading);
}

void DatatableGrid::setContent(Content content)
{
    // One repaint for the whole swap rather than one per cell shown or hidden.
    setUpdatesEnabled(false);
    if (!m_rows.isEmpty())
        (new RetiredCells(this, m_rows))->deleteLater();

    m_columns = std::move(content.columns);
    m_rows = std::move(content.rows);
    m_rowHeight = content.rowHeight;
    m_striped = content.striped;

    // A page switch keeps the headings as they are (only their taps are new):
    // shaping their labels and drawing their icons again is most of what a
    // rebuild of the heading row costs.
    bool keep = m_headings.size() == m_columns.size();
    for (int c = 0; keep && c < m_columns.size(); ++c) {
        const DatatableColumn &column = m_columns.at(c);
        keep = m_headings.at(c)->looksLike(
            column.label,
            markOf(column, c, content.sortColumnIndex, content.sortAscending),
            headingAlignmentOf(column),
            bool(column.onInfo),
            tapIconOf(column),
            column.leadingIcon);
    }
    if (!keep) {
        // A heading that goes while it holds the focus (sorted by its key)
        // would hand it on to the next control of the page: the table keeps
        // it until the new heading takes it back.
        for (DatatableHeading *h : std::as_const(m_headings)) {
            if (h->hasFocus() || h->isAncestorOf(QApplication::focusWidget()))
                setFocus(Qt::OtherFocusReason);
        }
        for (DatatableHeading *h : std::as_const(m_headings))
            dropWidget(h);
        m_headings.clear();
    }

    for (int c = 0; c < m_columns.size(); ++c) {
        const DatatableColumn &column = m_columns.at(c);
        DatatableHeading *heading = nullptr;
        if (keep) {
            heading = m_headings.at(c);
            disconnect(heading, &QAbstractButton::clicked, this, nullptr);
            heading->setInfoTap(column.onInfo);
        } else {
            heading = new DatatableHeading(
                column.label,
                markOf(column, c, content.sortColumnIndex, content.sortAscending),
                headingAlignmentOf(column),
                this);
            heading->setObjectName(QStringLiteral("datatableHeading%1").arg(c));
            if (column.leadingIcon)
                heading->setLeadingIcon(*column.leadingIcon);
            if (column.onInfo)
                heading->setInfoTap(column.onInfo);
            if (const std::optional<IconLook> tap = tapIconOf(column))
                heading->setTapIcon(*tap);
            heading->show();
            m_headings.append(heading);
        }
        connect(heading, &QAbstractButton::clicked, this, [this, heading, c] {
            if (heading->hasFocus())
                Q_EMIT headingTakenByKeyboard(c);
        });
        if (!column.onSort && column.onTap)
            connect(heading, &QAbstractButton::clicked, this, [tap = column.onTap] { tap(); });
        // The callback as it is now: a later rebuild replaces the column list.
        connect(heading, &QAbstractButton::clicked, this, [sort = column.onSort, c] {
            // The table is not told which column is sorted, so a heading always
            // asks for ascending; the caller flips the direction itself.
            if (sort)
                sort(c, true);
        });
    }
    for (DatatableRow &row : m_rows) {
        // Cells beyond the columns have no place to stand.
        while (row.cells.size() > m_columns.size())
            dropWidget(row.cells.takeLast());
        for (QWidget *cell : std::as_const(row.cells)) {
            if (!cell)
                continue;
            cell->setParent(this);
            cell->installEventFilter(this);
            noteWrapWidths(cell);
            keepWordsWhole(cell);
            // Shown before it is measured (a hidden cell's children count as
            // hidden in its layout), but not first sized to its hint: the
            // placing below gives it its box, and a child shown without a
            // size of its own would measure every text of it for nothing.
            cell->setAttribute(Qt::WA_Resized);
            cell->show();
        }
    }
    const bool empty = m_rows.isEmpty() && !m_columns.isEmpty();
    if (empty && !m_emptyText) {
        m_emptyText = new StyledText(
            AppCopy::instance().tr(QStringLiteral("data_not_yet_available")),
            fixedTextStyle(FontFamily::mulish, 14, 400, QColor(AppColors::hint), 1.5),
            1,
            Qt::AlignHCenter | Qt::AlignVCenter,
            this);
        m_emptyText->setObjectName(QStringLiteral("datatableNoData"));
    }
    if (m_emptyText)
        m_emptyText->setVisible(empty);
    measure();
    // A table that fills every pixel of its own spares the page beneath it a
    // paint of the same area (a page switch repaints the whole table).
    setAttribute(Qt::WA_OpaquePaintEvent, fillsItself());
    updateGeometry();
    placeChildren();
    setUpdatesEnabled(true);
}

bool DatatableGrid::fillsItself() const
{
    // The "no data" line has no fill, and rows of a fractional height would
    // leave the last pixel line to the page.
    if (m_rows.isEmpty() || m_rowHeight != std::floor(m_rowHeight) || kHeadingFill.alpha() < 255)
        return false;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (rowBackground(r).alpha() < 255)
            return false;
    }
    return true;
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
    // An empty table keeps one row's height for its "no data" line.
    const qsizetype rows = std::max<qsizetype>(m_rows.size(), m_columns.isEmpty() ? 0 : 1);
    return int(std::ceil(Datatable::headingHeight + rows * m_rowHeight));
}

void DatatableGrid::measure()
{
    m_naturalColumnWidths.clear();
    m_minimumColumnWidths.clear();
    m_wholeColumnWidths.clear();
    m_actionColumns.clear();
    m_cellWidths.clear();
    for (int c = 0; c < m_columns.size(); ++c) {
        const DatatableHeading *heading = m_headings.at(c);
        int preferred = heading->sizeHint().width();
        int least = heading->minimumSizeHint().width();
        int whole = preferred;
        bool actions = false;
        bool actionsGiveWay = false;
        int actionsLeast = 0;
        for (const DatatableRow &row : std::as_const(m_rows)) {
            QWidget *cell = row.cells.value(c);
            if (!cell)
                continue;
            // Measured at the widths its screen gave its texts.
            const QList<StyledText *> wrapped = wrappedTexts(cell);
            liftWrapWidths(wrapped, 0);
            const int cellPreferred = preferredWidth(cell);
            const int cellLeast = cellNarrowestWidth(cell, cellPreferred);
            // What the cell needs for its texts on one line: side by side
            // they would need the sum, but cells stack their texts.
            int beyond = 0;
            for (const StyledText *text : wrapped)
                beyond =
                    std::max(beyond, text->sizeHint().width() - text->property(kWrapWidth).toInt());
            // A box around the texts keeps its own bound; a text cell's
            // bound is the cap the table lifts.
            const int bound = wrapped.contains(cell) ? QWIDGETSIZE_MAX : cell->maximumWidth();
            const int cellWhole = std::min(cellPreferred + beyond, bound);
            m_cellWidths.insert(cell, {cellPreferred, std::max(cellPreferred, cellWhole)});
            whole = std::max(whole, cellWhole);
            if (holdsAction(cell)) {
                actions = true;
                actionsGiveWay = actionsGiveWay || cellLeast < cellPreferred;
                actionsLeast = std::max(actionsLeast, cellLeast);
            }
            preferred = std::max(preferred, cellPreferred);
            least = std::max(least, cellLeast);
        }
        // Texts stay readable: a column gives way only down to a few words.
        least = std::max(least, std::min(preferred, kNarrowestTextColumn));
        // A column of actions keeps its whole width, but the room its cells
        // said they may give up; its heading stays on one line.
        if (actions && !actionsGiveWay)
            least = preferred;
        else if (actions)
            least = std::max(
                least, std::min(preferred, std::max(actionsLeast, heading->sizeHint().width())));
        m_naturalColumnWidths.append(preferred);
        m_minimumColumnWidths.append(least);
        m_wholeColumnWidths.append(std::max(preferred, whole));
        m_actionColumns.append(actions);
    }
    int natural = 0;
    int least = 0;
    for (int c = 0; c < m_columns.size(); ++c) {
        natural += m_naturalColumnWidths.at(c);
        least += m_minimumColumnWidths.at(c);
    }
    if (!m_columns.isEmpty()) {
        const qsizetype gaps = m_columns.size() - 1;
        natural += int(2 * Datatable::horizontalMargin + Datatable::columnSpacing * gaps);
        least += int(2 * kNarrowestMargin + kNarrowestSpacing * gaps);
    }
    m_naturalWidth = natural;
    m_minimumWidth = least;
}

void DatatableGrid::fitColumns()
{
    const int n = m_columns.size();
    m_columnWidths.resize(n);
    m_columnLefts.resize(n);
    if (n == 0)
        return;
    const double natural =
        std::accumulate(m_naturalColumnWidths.begin(), m_naturalColumnWidths.end(), 0.0);
    const double least =
        std::accumulate(m_minimumColumnWidths.begin(), m_minimumColumnWidths.end(), 0.0);
    const double furniture = m_naturalWidth - natural;
    const double room = width() - furniture;
    double spacing = Datatable::columnSpacing;
    double margin = Datatable::horizontalMargin;
    if (room >= natural) {
        // Wider than needed: the columns whose values wrap take what they
        // need to show them on one line first (the smallest needs first, so
        // that as many as may show whole), and the rest is spread evenly.
        double spare = room - natural;
        for (int c = 0; c < n; ++c)
            m_columnWidths[c] = m_naturalColumnWidths.at(c);
        QList<int> wrapping;
        for (int c = 0; c < n; ++c) {
            if (m_wholeColumnWidths.value(c) > m_naturalColumnWidths.at(c))
                wrapping << c;
        }
        std::stable_sort(wrapping.begin(), wrapping.end(), [this](int a, int b) {
            return m_wholeColumnWidths.at(a) - m_naturalColumnWidths.at(a) <
                   m_wholeColumnWidths.at(b) - m_naturalColumnWidths.at(b);
        });
        for (const int c : std::as_const(wrapping)) {
            const double given =
                std::min<double>(spare, m_wholeColumnWidths.at(c) - m_naturalColumnWidths.at(c));
            m_columnWidths[c] += given;
            spare -= given;
        }
        const double spread = spare / n;
        for (int c = 0; c < n; ++c)
            m_columnWidths[c] += spread;
    } else if (room > least) {
        // Too narrow: the widest texts give way first. Every column that can
        // shrink is cut to one common ceiling (never below its narrowest),
        // the ceiling found by halving.
        const auto widthsUnder = [&](double ceiling) {
            double sum = 0;
            for (int c = 0; c < n; ++c)
                sum += std::max<double>(m_minimumColumnWidths.at(c),
                                        std::min<double>(m_naturalColumnWidths.at(c), ceiling));
            return sum;
        };
        double low = 0;
        double high = *std::max_element(m_naturalColumnWidths.begin(), m_naturalColumnWidths.end());
        for (int step = 0; step < 32 && high - low > 0.25; ++step) {
            const double middle = (low + high) / 2;
            (widthsUnder(middle) > room ? high : low) = middle;
        }
        for (int c = 0; c < n; ++c)
            m_columnWidths[c] = std::floor(std::max<double>(
                m_minimumColumnWidths.at(c), std::min<double>(m_naturalColumnWidths.at(c), low)));
    } else {
        // Every text at its narrowest: the room at the table's ends gives way
        // next, then the gaps between the columns (the spacing the tables
        // share, kept while anything else can give), each down to its own
        // narrowest; past that the table scrolls.
        for (int c = 0; c < n; ++c)
            m_columnWidths[c] = m_minimumColumnWidths.at(c);
        const double gaps = n - 1;
        const double spare =
            std::max(0.0, width() - least - 2 * kNarrowestMargin - gaps * kNarrowestSpacing);
        const double spacingSpare =
            std::min(spare, gaps * (Datatable::columnSpacing - kNarrowestSpacing));
        spacing = kNarrowestSpacing + (gaps > 0 ? spacingSpare / gaps : 0.0);
        margin = kNarrowestMargin + std::min((spare - spacingSpare) / 2,
                                             Datatable::horizontalMargin - kNarrowestMargin);
    }
    double x = margin;
    for (int c = 0; c < n; ++c) {
        m_columnLefts[c] = std::floor(x);
        x += m_columnWidths.at(c) + spacing;
    }
}

int DatatableGrid::columnLeft(int column) const
{
    return int(m_columnLefts.value(column));
}

int DatatableGrid::columnWidth(int column) const
{
    return int(m_columnWidths.value(column));
}

QSize DatatableGrid::sizeHint() const
{
    return {m_naturalWidth, contentHeight()};
}

QSize DatatableGrid::minimumSizeHint() const
{
    return {m_minimumWidth, contentHeight()};
}

void DatatableGrid::resizeEvent(QResizeEvent *)
{
    placeChildren();
}

bool DatatableGrid::eventFilter(QObject *watched, QEvent *event)
{
    // A cell that closes its text with an ellipsis shows it whole on hover,
    // unless it carries a tooltip of its own.
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto *cell = static_cast<QWidget *>(watched);
        if (cell->toolTip().isEmpty()) {
            const QString whole = cutText(cell);
            if (whole.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), whole, cell);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DatatableGrid::placeChildren()
{
    fitColumns();
    if (m_emptyText && m_emptyText->isVisibleTo(this))
        m_emptyText->setGeometry(0, int(Datatable::headingHeight), width(), int(m_rowHeight));
    const int n = m_columns.size();
    m_pinnedFrom = n;
    for (int c = 0; c < n; ++c)
        placeColumn(c);
    m_naturalLefts = m_columnLefts;
    placePinned();
}

void DatatableGrid::placeColumn(int c)
{
    const double x = m_columnLefts.at(c);
    const double columnWidth = m_columnWidths.at(c);
    const DatatableColumn &column = m_columns.at(c);
    // Cells stand where their heading does: at the end of a numeric or
    // end-aligned column, in the middle under a centred heading.
    const Qt::Alignment align = headingAlignmentOf(column);
    m_headings.at(c)->setGeometry(
        QRectF(x, 0, columnWidth, Datatable::headingHeight).toAlignedRect());
    for (int r = 0; r < m_rows.size(); ++r) {
        QWidget *cell = m_rows.at(r).cells.value(c);
        if (!cell)
            continue;
        // A cell whose texts wrap at their screen's width gets the column's
        // room for them, up to their one-line width.
        const CellWidths widths = m_cellWidths.value(cell, {preferredWidth(cell), 0});
        if (widths.whole > widths.preferred)
            liftWrapWidths(wrappedTexts(cell), int(columnWidth) - widths.preferred);
        const QSize hint = cell->sizeHint();
        const bool fills = cell->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
        const double w =
            fills ? columnWidth
                  : std::min<double>(std::max(widths.preferred, widths.whole), columnWidth);
        const double naturalHeight =
            cell->hasHeightForWidth() ? cell->heightForWidth(int(w)) : hint.height();
        // The box the cell will take (a cell of fixed height keeps its height
        // whatever it is given), so that its middle is the row's middle: the
        // texts of a row share their line.
        const double kept =
            std::clamp<double>(naturalHeight, cell->minimumHeight(), cell->maximumHeight());
        const double h = std::min(m_rowHeight, std::max(0.0, kept));
        const double top = Datatable::headingHeight + r * m_rowHeight + (m_rowHeight - h) / 2;
        double left = x;
        if (align & Qt::AlignRight)
            left = x + columnWidth - w;
        else if (align & Qt::AlignHCenter)
            left = x + (columnWidth - w) / 2;
        cell->setGeometry(QRectF(left, top, w, h).toAlignedRect());
    }
}

void DatatableGrid::setVisibleSpan(int left, int visibleWidth)
{
    if (left == m_visibleLeft && visibleWidth == m_visibleWidth)
        return;
    m_visibleLeft = left;
    m_visibleWidth = visibleWidth;
    placePinned();
}

void DatatableGrid::placePinned()
{
    const int n = m_columns.size();
    // Only a table that scrolls pins: the run of action columns at its end
    // stays at the visible right edge, over a backdrop that hides what
    // scrolls beneath it.
    int from = n;
    m_actionsTooWideToPin = false;
    if (m_visibleWidth > 0 && width() > m_visibleWidth && m_naturalLefts.size() == n) {
        while (from > 0 && m_actionColumns.value(from - 1))
            --from;
        // Pinned actions that would take more than about two fifths of the
        // view leave the columns beside them too little room to be read:
        // they scroll with the rest instead, reached by scrolling or by Tab.
        if (from < n && from > 0) {
            const double gap = m_naturalLefts.value(from) - m_naturalLefts.value(from - 1) -
                               m_columnWidths.value(from - 1);
            const double run = width() - (m_naturalLefts.value(from) - std::max(0.0, gap) / 2);
            if (run > pinnedShare * m_visibleWidth) {
                m_actionsTooWideToPin = true;
                from = n;
            }
        }
    }
    const bool pinning = from < n && from > 0;
    if (!pinning) {
        if (m_pinnedFrom < n) {
            for (int c = m_pinnedFrom; c < n; ++c) {
                m_columnLefts[c] = m_naturalLefts.value(c);
                placeColumn(c);
            }
        }
        m_pinnedFrom = n;
        if (m_pinBackdrop)
            m_pinBackdrop->hide();
        Q_EMIT placed();
        return;
    }
    m_pinnedFrom = from;
    // The pinned run ends where it ends when scrolled fully right.
    const double shift = std::max(0, width() - m_visibleLeft - m_visibleWidth);
    for (int c = from; c < n; ++c) {
        m_columnLefts[c] = m_naturalLefts.value(c) - shift;
        placeColumn(c);
    }
    if (!m_pinBackdrop) {
        m_pinBackdrop = new DatatablePinBackdrop(this);
        m_pinBackdrop->setObjectName(QStringLiteral("datatablePinBackdrop"));
    }
    // Half the gap before the pinned run (the gaps narrow when the table is
    // short of room): the column before it stays clear of the backdrop.
    const double gap = m_naturalLefts.value(from) - m_naturalLefts.value(from - 1) -
                       m_columnWidths.value(from - 1);
    const int left = int(std::floor(m_columnLefts.at(from) - std::max(0.0, gap) / 2));
    m_pinBackdrop->setGeometry(left, 0, m_visibleLeft + m_visibleWidth - left, height());
    m_pinBackdrop->show();
    m_pinBackdrop->raise();
    for (int c = from; c < n; ++c) {
        m_headings.at(c)->raise();
        for (const DatatableRow &row : std::as_const(m_rows)) {
            if (QWidget *cell = row.cells.value(c))
                cell->raise();
        }
    }
    // The keyboard's focus ring around a heading or cell stays on top.
    if (auto *ring =
            findChild<QWidget *>(QStringLiteral("keyboardFocusRing"), Qt::FindDirectChildrenOnly))
        ring->raise();
    Q_EMIT placed();
}

int DatatableGrid::pinnedWidth() const
{
    return m_pinBackdrop && m_pinBackdrop->isVisibleTo(this) ? m_pinBackdrop->width() : 0;
}

void DatatableGrid::paintRows(QPainter &painter, const QRect &dirty, int left, int w) const
{
    painter.fillRect(QRectF(left, 0, w, Datatable::headingHeight), kHeadingFill);
    for (int r = 0; r < m_rows.size(); ++r) {
        const QRectF row(left, Datatable::headingHeight + r * m_rowHeight, w, m_rowHeight);
        if (!row.intersects(dirty))
            continue;
        const QColor fill = rowBackground(r);
        if (fill.alpha() > 0)
            painter.fillRect(row, fill);
        // Lines between rows, including the one under the heading; none in zebra tables.
        if (!m_striped)
            painter.fillRect(QRectF(left, row.top(), w, 1), kDivider);
    }
}

void DatatableGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintRows(painter, event->rect(), 0, width());
}

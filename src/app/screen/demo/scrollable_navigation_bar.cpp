/*
 * Lays buttons of equal width in a sideways scrolling row and turns gestures on them into the
 * owner's callbacks. ItemButton tells tap, long press and drag apart and passes the outcome to the
 * bar's tapped(), setDeleteMode() or dropped(). No layout manages the row: resizeEvent() and
 * layoutItems() set the geometry by hand. The long press and the tap report run on timers guarded
 * by ticket counters, so a timer acts only if its number is still the latest. Items read their
 * colour and selection while painting, so a new index needs just a repaint.
 */
#include "scrollable_navigation_bar.h"

#include "app/widgets/slim_scroll_bar.h"
#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "style_kit/system/style/theme/app_theme.h"
#include "utils/app_timer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

namespace {
constexpr int kBarHeight = 64;
// The slim sideways bar under the items: on a desktop the row scrolls by it too.
constexpr int kScrollBarThickness = 6;
constexpr int kIconSize = 24;
constexpr double kLabelSize = 12;
const QColor kUnselected(AppColors::hint);
} // namespace

// One item: it paints itself and hands its gestures to the bar.
class ScrollableNavigationBar::ItemButton : public QAbstractButton
{
public:
    // The mouse handlers below do not call the base class ones, so a mouse tap does not emit
    // clicked and is not reported twice.
    ItemButton(ScrollableNavigationBar *bar, int index, Item item)
        : m_bar(bar)
        , m_index(index)
        , m_item(std::move(item))
    {
        setText(m_item.label);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        // Keyboard activation.
        QObject::connect(this, &QAbstractButton::clicked, this, [this] { m_bar->tapped(m_index); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool selected = m_index == m_bar->currentIndex();
        const QColor colour = selected ? AppTheme::active()->dynamicPrimaryColor() : kUnselected;
        if (m_dragging)
            p.fillRect(rect(), QColor(0, 0, 0, 20));
        // In an item 80 wide and 64 high the icon starts at x 28 and ends at y 34; the label then
        // runs from y 38 to 62.
        const QRectF iconBox((width() - kIconSize) / 2.0, 10, kIconSize, kIconSize);
        m_item.icon.paint(p, iconBox, colour);
        // A bar of fixed height: its labels keep one size on every window.
        AppTextStyleData style = AppTextStyle::instance().caption();
        style.size = kLabelSize;
        style.weight = selected ? 700 : 400;
        p.setFont(style.font());
        p.setPen(colour);
        const QRectF textBox(2, iconBox.bottom() + 4, width() - 4, height() - iconBox.bottom() - 6);
        p.drawText(textBox,
                   Qt::AlignHCenter | Qt::AlignTop,
                   p.fontMetrics().elidedText(m_item.label, Qt::ElideRight, int(textBox.width())));
        // No focus frame of its own: the window's ring marks it when the
        // keys reach it, and none shows after a click.
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_pressed = true;
        m_dragging = false;
        m_pressPos = event->globalPosition().toPoint();
        // A move or a release before the time is up voids this ticket.
        const quint64 ticket = ++m_longPressTicket;
        AppTimer::singleShot(longPressMs, this, [this, ticket] {
            if (ticket != m_longPressTicket)
                return;
            // Makes the release that follows count for nothing, so a long press is not also taken
            // as a tap.
            m_pressed = false;
            m_bar->setDeleteMode(!m_bar->isDeleteMode());
        });
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!m_pressed)
            return;
        const QPoint moved = event->globalPosition().toPoint() - m_pressPos;
        // Smaller movements still count as holding still: with a drag distance of 10, a move by
        // (6, -5) has length 11 and starts a drag. Once begun, a drag stays one even if the
        // pointer comes back.
        if (!m_dragging && moved.manhattanLength() >= QApplication::startDragDistance()) {
            m_dragging = true;
            ++m_longPressTicket;
            update();
        }
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Raised before the checks, so the release of any button ends a pending long press.
        ++m_longPressTicket;
        if (!m_pressed || event->button() != Qt::LeftButton)
            return;
        m_pressed = false;
        if (m_dragging) {
            m_dragging = false;
            update();
            m_bar->dropped(m_index, event->globalPosition().toPoint());
        } else if (rect().contains(event->position().toPoint())) {
            m_bar->tapped(m_index);
        }
    }

private:
    ScrollableNavigationBar *m_bar;
    int m_index;
    Item m_item;
    quint64 m_longPressTicket = 0;
    // Kept in global coordinates, so the distance does not change if the row scrolls under the
    // pointer.
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_dragging = false;
};

ScrollableNavigationBar::ScrollableNavigationBar(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_scroll(new QScrollArea(this))
    , m_row(new QWidget)
    , m_scrollAnimation(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Keys that a focused child ignores travel up to the bar too, which is how Escape can reach
    // keyPressEvent() from an item.
    setFocusPolicy(Qt::ClickFocus);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A row longer than the bar shows a slim bar under the items, so a mouse reaches
    // every item, not only those a tap brings nearer.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    makeSlimScrollBar(m_scroll->horizontalScrollBar(), kScrollBarThickness);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // layoutItems() sets the row's size; a resizable widget would be sized by the scroll area
    // instead.
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_row->setAutoFillBackground(false);
    // The scroll area takes ownership of the row, which was made without a parent.
    m_scroll->setWidget(m_row);

    for (int i = 0; i < m_params.items.size(); ++i) {
        // The index equals the position in both m_params.items and m_buttons, and the callbacks
        // report items by it.
        auto *button = new ItemButton(this, i, m_params.items.at(i));
        button->setParent(m_row);
        m_buttons.append(button);
    }

    m_scrollAnimation->setEasingCurve(QEasingCurve::OutCubic);
    m_scrollAnimation->setDuration(m_params.animationDurationMs);
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_scroll->horizontalScrollBar()->setValue(v.toInt());
    });
    connect(AppTheme::active(), &AppTheme::changed, this, [this] {
        update();
        for (ItemButton *button : std::as_const(m_buttons))
            button->update();
    });
}

// Up to five items ask for 400 by 64, six or more for 400 by 70.
QSize ScrollableNavigationBar::sizeHint() const
{
    // Room for the sideways bar under the items when they do not all show.
    return {visibleItems * 80,
            kBarHeight + (m_params.items.size() > visibleItems ? kScrollBarThickness : 0)};
}

// A bar 400 wide gives 80 to each of five or eight items and 133 to each of three. The lower limit
// of 1 prevents a division by zero when there are no items.
int ScrollableNavigationBar::itemWidth() const
{
    const int shown = std::max(1, std::min<int>(visibleItems, count()));
    return width() / shown;
}

// Neither scrolls nor calls onTap. An index outside the row leaves no item drawn as selected.
void ScrollableNavigationBar::setCurrentIndex(int index)
{
    if (index == m_params.currentIndex)
        return;
    m_params.currentIndex = index;
    for (ItemButton *button : std::as_const(m_buttons))
        button->update();
}

QAbstractButton *ScrollableNavigationBar::itemButton(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

void ScrollableNavigationBar::setDeleteMode(bool on)
{
    if (on == m_deleteMode)
        return;
    m_deleteMode = on;
    // Overlays live for one stay in delete mode and are made anew at the next.
    qDeleteAll(m_overlays);
    m_overlays.clear();
    if (on && m_params.deleteOverlay) {
        for (ItemButton *button : std::as_const(m_buttons)) {
            QWidget *overlay = m_params.deleteOverlay();
            if (!overlay)
                continue;
            overlay->setParent(button);
            // The overlay covers its item and would otherwise take the presses that report a
            // deletion or leave the mode.
            overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
            overlay->setGeometry(button->rect());
            overlay->show();
            m_overlays.append(overlay);
        }
    }
}

void ScrollableNavigationBar::tapped(int index)
{
    if (m_deleteMode) {
        if (m_params.onDelete)
            m_params.onDelete(index);
        return;
    }
    // Scroll the item towards the middle of the row, then report it.
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    // With eight items of 80 in a viewport of 400, item 4 gives 320 + 40 - 200 = 160, within the
    // range of 0 to 240. Item 0 gives -160, which is clamped to 0.
    const int middle = index * itemWidth() + itemWidth() / 2 - m_scroll->viewport()->width() / 2;
    const int target = std::clamp(middle, bar->minimum(), bar->maximum());
    m_scrollAnimation->stop();
    m_scrollAnimation->setStartValue(bar->value());
    m_scrollAnimation->setEndValue(target);
    m_scrollAnimation->start();
    // Reported once the scroll has had its time; a later tap takes its place.
    const quint64 ticket = ++m_tapTicket;
    AppTimer::singleShot(m_params.animationDurationMs, this, [this, ticket, index] {
        if (ticket == m_tapTicket && m_params.onTap)
            m_params.onTap(index);
    });
}

void ScrollableNavigationBar::dropped(int from, const QPoint &globalPos)
{
    const QPoint inRow = m_row->mapFromGlobal(globalPos);
    // Only x counts: with items 80 wide, x 250 gives slot 3, and a drop past either end gives the
    // first or last slot. The call comes from an item, so count() is at least 1 and the clamp
    // range is valid.
    const int to = std::clamp(inRow.x() / std::max(1, itemWidth()), 0, count() - 1);
    if (to != from && m_params.onReorder)
        m_params.onReorder(from, to);
}

void ScrollableNavigationBar::layoutItems()
{
    const int w = itemWidth();
    m_row->resize(w * count(), kBarHeight);
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setGeometry(i * w, 0, w, kBarHeight);
    // Overlays are children of the buttons without a layout, so they have to be resized after
    // them.
    for (QWidget *overlay : std::as_const(m_overlays))
        overlay->setGeometry(overlay->parentWidget()->rect());
}

void ScrollableNavigationBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    layoutItems();
}

void ScrollableNavigationBar::keyPressEvent(QKeyEvent *event)
{
    // Escape is consumed only in delete mode; otherwise the base class leaves it for the parent
    // widgets.
    if (event->key() == Qt::Key_Escape && m_deleteMode) {
        setDeleteMode(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ScrollableNavigationBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The viewport and the row do not fill their own background, so this colour shows behind the
    // items.
    p.fillRect(rect(), m_params.backgroundColor);
    p.setPen(QColor(0, 0, 0, 30));
    p.drawLine(0, 0, width(), 0);
}

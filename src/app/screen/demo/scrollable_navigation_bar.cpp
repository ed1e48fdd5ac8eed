#include "scrollable_navigation_bar.h"

#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

namespace {
constexpr int kBarHeight = 64;
constexpr int kIconSize = 24;
constexpr double kLabelSize = 12;
const QColor kUnselected(AppColors::hint);
} // namespace

// One item: it paints itself and hands its gestures to the bar.
class ScrollableNavigationBar::ItemButton : public QAbstractButton
{
public:
    ItemButton(ScrollableNavigationBar *bar, int index, Item item)
        : m_bar(bar)
        , m_index(index)
        , m_item(std::move(item))
    {
        setText(m_item.label);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        m_longPress.setSingleShot(true);
        m_longPress.setInterval(longPressMs);
        QObject::connect(&m_longPress, &QTimer::timeout, this, [this] {
            m_pressed = false;
            m_bar->setDeleteMode(!m_bar->isDeleteMode());
        });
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
        if (hasFocus()) {
            p.setPen(QPen(colour, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_pressed = true;
        m_dragging = false;
        m_pressPos = event->globalPosition().toPoint();
        m_longPress.start();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!m_pressed)
            return;
        const QPoint moved = event->globalPosition().toPoint() - m_pressPos;
        if (!m_dragging && moved.manhattanLength() >= QApplication::startDragDistance()) {
            m_dragging = true;
            m_longPress.stop();
            update();
        }
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        m_longPress.stop();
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
    QTimer m_longPress;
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
    setFocusPolicy(Qt::ClickFocus);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_row->setAutoFillBackground(false);
    m_scroll->setWidget(m_row);

    for (int i = 0; i < m_params.items.size(); ++i) {
        auto *button = new ItemButton(this, i, m_params.items.at(i));
        button->setParent(m_row);
        m_buttons.append(button);
    }

    m_scrollAnimation->setEasingCurve(QEasingCurve::OutCubic);
    m_scrollAnimation->setDuration(m_params.animationDurationMs);
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_scroll->horizontalScrollBar()->setValue(v.toInt());
    });
    connect(m_scrollAnimation, &QVariantAnimation::finished, this, [this] {
        const int index = std::exchange(m_pendingTap, -1);
        if (index >= 0 && m_params.onTap)
            m_params.onTap(index);
    });
    connect(AppTheme::active(), &AppTheme::changed, this, [this] {
        update();
        for (ItemButton *button : std::as_const(m_buttons))
            button->update();
    });
}

QSize ScrollableNavigationBar::sizeHint() const
{
    return {visibleItems * 80, kBarHeight};
}

int ScrollableNavigationBar::itemWidth() const
{
    const int shown = std::max(1, std::min<int>(visibleItems, count()));
    return width() / shown;
}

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
    qDeleteAll(m_overlays);
    m_overlays.clear();
    if (on && m_params.deleteOverlay) {
        for (ItemButton *button : std::as_const(m_buttons)) {
            QWidget *overlay = m_params.deleteOverlay();
            if (!overlay)
                continue;
            overlay->setParent(button);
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
    const int middle = index * itemWidth() + itemWidth() / 2 - m_scroll->viewport()->width() / 2;
    const int target = std::clamp(middle, bar->minimum(), bar->maximum());
    m_scrollAnimation->stop();
    m_pendingTap = index;
    m_scrollAnimation->setStartValue(bar->value());
    m_scrollAnimation->setEndValue(target);
    m_scrollAnimation->start();
}

void ScrollableNavigationBar::dropped(int from, const QPoint &globalPos)
{
    const QPoint inRow = m_row->mapFromGlobal(globalPos);
    const int to = std::clamp(inRow.x() / std::max(1, itemWidth()), 0, count() - 1);
    if (to != from && m_params.onReorder)
        m_params.onReorder(from, to);
}

void ScrollableNavigationBar::layoutItems()
{
    const int w = itemWidth();
    m_row->resize(w * count(), height());
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setGeometry(i * w, 0, w, height());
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
    if (event->key() == Qt::Key_Escape && m_deleteMode) {
        setDeleteMode(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ScrollableNavigationBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_params.backgroundColor);
    p.setPen(QColor(0, 0, 0, 30));
    p.drawLine(0, 0, width(), 0);
}

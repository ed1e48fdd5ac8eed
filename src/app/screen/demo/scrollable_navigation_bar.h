#pragma once

#include "style_kit/app/components/image/app_icon.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QScrollArea;
class QVariantAnimation;

/*
 * A bottom navigation bar whose items (icon over label) scroll sideways in
 * one row: with five items or more each is a fifth of the bar wide. A tap
 * scrolls the item towards the middle of the row, then reports it; the item
 * at the current index is drawn selected. Dragging an item onto another
 * reports a reorder, and a long press switches a delete mode on (each item
 * then carries the overlay view the owner makes) in which a tap reports a
 * deletion; a second long press or Escape leaves it. The bar changes neither
 * its items nor its selection itself: the owner decides and passes them back.
 */
class ScrollableNavigationBar : public QWidget
{
    Q_OBJECT

public:
    struct Item
    {
        AppIcon icon;
        QString label;
    };

    struct Params
    {
        QList<Item> items;
        int currentIndex = 0;
        std::function<void(int)> onTap;
        std::function<void(int from, int to)> onReorder;
        std::function<void(int)> onDelete;
        // Makes the view laid over each item in delete mode.
        std::function<QWidget *()> deleteOverlay;
        QColor backgroundColor = Qt::white;
        int animationDurationMs = 300;
    };

    static constexpr int visibleItems = 5;
    static constexpr int longPressMs = 500;

    explicit ScrollableNavigationBar(Params params, QWidget *parent = nullptr);

    int count() const { return int(m_buttons.size()); }
    int currentIndex() const { return m_params.currentIndex; }
    void setCurrentIndex(int index);
    QAbstractButton *itemButton(int index) const;
    QScrollArea *scrollArea() const { return m_scroll; }
    bool isDeleteMode() const { return m_deleteMode; }
    void setDeleteMode(bool on);
    // The width each item gets at the bar's current width.
    int itemWidth() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class ItemButton;
    friend class ItemButton;

    void tapped(int index);
    void dropped(int from, const QPoint &globalPos);
    void layoutItems();

    Params m_params;
    QScrollArea *m_scroll;
    QWidget *m_row;
    QList<ItemButton *> m_buttons;
    QList<QWidget *> m_overlays;
    QVariantAnimation *m_scrollAnimation;
    bool m_deleteMode = false;
    quint64 m_tapTicket = 0;
};

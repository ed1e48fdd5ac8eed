#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPoint>
#include <QPointer>

#include <functional>

class QFrame;

/*
 * A button whose face is any view; a press (or Enter or Space) opens a small
 * white menu of the caller's entries at an offset from the button. Choosing
 * an entry closes the menu and reports the entry's value; closing it
 * otherwise reports nothing. By keyboard the menu works as menus do: the
 * arrows move between the entries, Enter or Space chooses, Escape closes and
 * the focus goes back to the button.
 */
class PopupMenu : public QAbstractButton
{
    Q_OBJECT

public:
    // build makes one entry's view each time the menu opens.
    struct Item
    {
        QString value;
        std::function<QWidget *()> build;
        bool enabled = true; // a disabled entry is shown but cannot be chosen
    };

    PopupMenu(QWidget *child,
              QList<Item> items,
              QPoint offset,
              std::function<void(const QString &)> onSelected,
              QWidget *parent = nullptr);

    // Opens the menu (what a press does); the open menu, or nullptr.
    QFrame *open();
    QFrame *openMenu() const { return m_menu; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *m_child;
    QList<Item> m_items;
    QPoint m_offset;
    std::function<void(const QString &)> m_onSelected;
    QPointer<QFrame> m_menu;
};

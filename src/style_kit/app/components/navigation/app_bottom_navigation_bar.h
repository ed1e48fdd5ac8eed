#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;

/*
 * The kit's bottom bar of four fixed items (Home, Opportunity, Funding,
 * Profile) of equal width. It only reports taps, the selected item's too; the
 * caller passes the new selection back with setCurrentIndex. Follows the theme.
 */
class AppBottomNavigationBar : public QWidget
{
    Q_OBJECT

public:
    struct Item
    {
        QString label;
        QString icon;         // asset of the outlined icon
        QString selectedIcon; // asset of the filled icon
    };
    static const QList<Item> &items();

    AppBottomNavigationBar(int currentIndex,
                           std::function<void(int)> onTap,
                           QWidget *parent = nullptr);

    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    QAbstractButton *itemButton(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_currentIndex;
    std::function<void(int)> m_onTap;
    QList<QAbstractButton *> m_buttons;
};

#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QWidget>

class QMenu;

struct LoginAppBarHeaderParams
{
    bool showBackAndLogo = false;
    QWidget *middle = nullptr; // shown in the title area; the bar takes ownership
    QColor backgroundColor = Qt::white;
    QList<QWidget *> actions; // the bar takes ownership
};

// The account menu of the sign-in header: only its arrow shows; its entries do nothing.
class AccountMenuButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit AccountMenuButton(QWidget *parent = nullptr);

    QMenu *menu() const { return m_menu; }
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QMenu *m_menu;
};

/*
 * The white top bar of the prototype report pages: back arrow and product
 * logo at the left (the arrow leaves for the dashboard as the only page), a
 * title area and the actions at the right. login() builds the bar those
 * pages use: the maker's logo beside a divider, and the account menu.
 */
class LoginAppBarHeader : public QWidget
{
    Q_OBJECT

public:
    static constexpr int toolbarHeight = 90;
    static constexpr int leadingWidth = 180;

    explicit LoginAppBarHeader(LoginAppBarHeaderParams params, QWidget *parent = nullptr);
    static LoginAppBarHeader *login(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
};

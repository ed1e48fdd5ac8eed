#pragma once

#include "system/route/app_bar_services.h"

#include <QList>
#include <QWidget>

class AppBarViewModel;
class PopupMenu;
class QAbstractButton;
class QHBoxLayout;

/*
 * The 90 px white bar across the top of signed-in pages: home icon, product
 * logo (back to the dashboard), divider and the page's service logos on the
 * left; once the sign-in check of its start has ended, either the user's
 * actions (Tutorial, account name, account menu) or a "Login" button on the
 * right. Each bar checks the sign-in once, when it is created.
 */
class AppBarView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 90;

    AppBarView(bool showHomeIcon,
               bool showDivider,
               QList<AppBarServices> appBarServices = {},
               QWidget *parent = nullptr);

    AppBarViewModel *viewModel() const { return m_viewModel; }
    QAbstractButton *homeButton() const { return m_home; }
    // The right-hand parts; nullptr while not shown.
    QAbstractButton *loginButton() const;
    QAbstractButton *tutorialButton() const;
    PopupMenu *accountMenu() const;

    static QString routeShownNow();

    // The right-hand part repeats controls that the page itself holds (the
    // dashboard's header): Tab passes it by; the logo stays a stop.
    void setRightRepeatsPage(bool repeats);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuildRight();
    void syncTutorialLink();

    AppBarViewModel *m_viewModel;
    QAbstractButton *m_home;
    QWidget *m_right = nullptr;
    QWidget *m_tutorialSlot = nullptr;
    QHBoxLayout *m_row;
    bool m_rightRepeatsPage = false;
};

#pragma once

#include "app_drawer_model.h"
#include "system/route/app_bar_services.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppBarView;
class AppDrawer;
class BoolNotifier;
class GlobalActionHeader;
class TutorialFloatingButton;
class QScrollBar;
class QVBoxLayout;

/*
 * The sidebar state that every frame shares for the whole run: whether the
 * sidebar is expanded, and the key of the section menu shown last. A frame
 * whose section differs from the last one opens the sidebar again; the
 * dashboard's cards forget the last section so a service always starts with
 * the sidebar open. Signing out does not reset it.
 */
class GlobalLayoutState
{
public:
    static BoolNotifier &isSidebarExpanded();
    static std::optional<QString> lastDrawerModelKey();
    static void resetSidebarState();

private:
    friend class GlobalLayout;
    static std::optional<QString> &lastKeyRef();
};

/*
 * The frame of every signed-in feature page but the dashboard: top bar,
 * collapsible sidebar with the page's section menu, the action header (toggle,
 * back, forward, refresh) and the page's content, plus the floating help button
 * on pages that have a guide. Back and forward follow the navigator's lists
 * unless the page hands its own actions (a multi-step form, a portal).
 */
class GlobalLayout : public QWidget
{
    Q_OBJECT

public:
    struct Params
    {
        QString pageTitle;
        QList<AppBarServices> appBarServices;
        std::optional<QString> activeKey;
        AppDrawerModel drawerModel;
        QWidget *body = nullptr;
        std::function<void()> onRefresh;
        std::function<void(const QString &)> iframeController;
        std::function<void()> onBack;
        std::function<void()> onForward;
        std::optional<QString> drawerTitle;
        std::function<void(const QString &)> onWebviewItemTap;
        bool webviewCanGoBack = false;
        bool webviewCanGoForward = false;
    };

    explicit GlobalLayout(Params params, QWidget *parent = nullptr);
    ~GlobalLayout() override;

    QString pageTitle() const { return m_params.pageTitle; }
    QString drawerModelKey() const { return m_params.drawerModel.key; }
    AppBarView *appBar() const { return m_appBar; }
    AppDrawer *drawer() const { return m_drawer; }
    GlobalActionHeader *actionHeader() const { return m_header; }
    QWidget *body() const { return m_params.body; }
    TutorialFloatingButton *tutorialButton() const { return m_tutorial; }

    // A page that redraws hands its new state here: title, active key, menu
    // items, actions and the web view's history. The body and the top bar stay.
    void rebuildWith(Params params);

    bool isBackButtonEnabled() const;
    bool isForwardButtonEnabled() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Tab and Shift+Tab anywhere in the frame (top bar, sidebar, action
    // header, page, help button) go round it in reading order, the same stops
    // both ways: a page's fields are often made after its buttons or replaced
    // while it is shown, and Qt's chain follows the order they were made in.
    bool focusNextPrevChild(bool next) override;

private:
    void updateNavigationState();
    void rebuildHeader();
    void toggleSidebar();
    void goBack();
    void goForward();
    // The frame's refresh: a way off the input on the page, so it asks first.
    QCoro::Task<> refresh();
    void placeTutorialButton();

    Params m_params;
    BoolNotifier *m_canGoBack;
    BoolNotifier *m_canGoForward;
    AppBarView *m_appBar;
    AppDrawer *m_drawer;
    GlobalActionHeader *m_header = nullptr;
    QVBoxLayout *m_column;
    TutorialFloatingButton *m_tutorial = nullptr;
    // The pages' sideways scroll bars, which the help button keeps clear of.
    QList<QPointer<QScrollBar>> m_bottomBars;
};

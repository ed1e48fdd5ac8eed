#pragma once

#include "system/route/app_bar_services.h"
#include "system/route/drawer_item.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

// What a page hands to its page frame: title, top-bar logos, sidebar menu and
// its active key, the body, and the Back, Forward and Refresh actions.
struct PageFrameArgs
{
    QString pageTitle;
    QList<AppBarServices> appBarServices;
    QString activeKey;
    QString drawerModelKey;
    QList<DrawerItem> drawerItems;
    std::optional<QString> drawerTitle;
    std::function<void()> onRefresh;
    std::function<void(const QString &)> iframeController;
    std::function<void()> onBack;
    std::function<void()> onForward;
    std::function<void(const QString &)> onWebviewItemTap;
    bool webviewCanGoBack = false;
    bool webviewCanGoForward = false;
};

/*
 * Where a web or tutorial page meets the app's page frame: it keeps the
 * frame's arguments and shows the page body under a slim action row (title,
 * Back, Forward, Refresh) until the shared page frame takes its place. Back is
 * enabled when the page gives onBack; Forward when it gives onForward or the
 * web view can go forward (then "go-forward" goes to iframeController).
 */
class PageFrameSeam : public QWidget
{
    Q_OBJECT

public:
    explicit PageFrameSeam(QWidget *body, QWidget *parent = nullptr);

    void setArgs(PageFrameArgs args);
    const PageFrameArgs &args() const { return m_args; }
    QWidget *body() const { return m_body; }

private:
    void forward();

    PageFrameArgs m_args;
    QWidget *m_body;
    QLabel *m_title;
    QPushButton *m_back;
    QPushButton *m_forward;
    QPushButton *m_refresh;
};

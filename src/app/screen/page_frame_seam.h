#pragma once

#include "system/route/app_bar_services.h"
#include "system/route/drawer_item.h"

#include <QWidget>

#include <functional>
#include <optional>

class GlobalLayout;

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
 * The page frame of a page that redraws often (the portal and tutorial
 * pages): the first arguments build the GlobalLayout around the body; later
 * ones update its menu, active key and actions without building it again, so
 * the body (a live web page) stays where it is.
 */
class PageFrameSeam : public QWidget
{
    Q_OBJECT

public:
    explicit PageFrameSeam(QWidget *body, QWidget *parent = nullptr);

    void setArgs(PageFrameArgs args);
    const PageFrameArgs &args() const { return m_args; }
    QWidget *body() const { return m_body; }
    GlobalLayout *layoutFrame() const { return m_frame; }

private:
    PageFrameArgs m_args;
    QWidget *m_body;
    GlobalLayout *m_frame = nullptr;
};

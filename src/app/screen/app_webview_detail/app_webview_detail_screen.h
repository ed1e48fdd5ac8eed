#pragma once

#include "system/route/app_routes.h"

#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

class AppWebView;
class PageFrameSeam;
class QLabel;
#include "app/components/internal/webview/web_controller.h"

/*
 * The page of a sibling portal: the portal web view inside the page frame,
 * with the portal's own section menu. It owns the embedded browser (made when
 * the page opens, deleted with it), the current address and the frame's Back,
 * Forward and Refresh; the web view owns sign-on and the page messages.
 */
class AppWebviewDetailScreen : public QWidget
{
    Q_OBJECT

public:
    explicit AppWebviewDetailScreen(AppWebviewDetailRouteArgs args, QWidget *parent = nullptr);
    ~AppWebviewDetailScreen() override;

    QString currentUrl() const { return m_currentUrl; }
    bool autoLoginDone() const { return m_autoLoginDone; }
    bool webviewCanGoBack() const { return m_canGoBack; }
    bool webviewCanGoForward() const { return m_canGoForward; }
    WebController *controller() const { return m_controller; }
    AppWebView *webView() const { return m_webView; }
    PageFrameSeam *frame() const { return m_frame; }

    // The sidebar items with tap actions that load "http" keys in the view.
    QList<DrawerItem> buildInteractiveItems(const QList<DrawerItem> &items);
    void loadUrl(const QString &url);
    void goBackFromWebview();
    void iframeController(const QString &command);
    void refreshIframe();
    void onWebviewItemTap(const QString &key);

private:
    QCoro::Task<> initializeWebview();
    void onUrlChanged(const QString &url);
    void onAutoLoginDidComplete();
    void rebuild();

    const AppWebviewDetailRouteArgs m_args;
    QString m_currentUrl;
    bool m_canGoBack = false;
    bool m_canGoForward = false;
    bool m_autoLoginDone = false;
    bool m_disposed = false;
    QPointer<WebController> m_controller;
    AppWebView *m_webView = nullptr;
    QWidget *m_box;
    QLabel *m_empty;
    PageFrameSeam *m_frame;
};

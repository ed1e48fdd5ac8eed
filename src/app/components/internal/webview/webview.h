#pragma once

#include "system/services/app_local_storage.h"

#include <QJsonValue>
#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class LoadFailurePanel;
class QLabel;
class TcircularProgressIndicator;
#include "app/components/internal/webview/web_controller.h"
enum class WebLoadingState;

/*
 * Shows one sibling portal in the page frame and signs the user into it:
 * writes the portal's stored sign-in record into the page, asks the page
 * whether it is signed in and to hide its own navigation bar, and keeps a
 * veil over the page until it has answered. Addresses outside the portal go
 * to the external browser; downloads are reported as toasts.
 *
 * The host (the sibling-portal screen) owns the controller, starts it and
 * deletes it after this view; it changes the shown address with setUrl().
 * Deleting the view ends every pending wait and subscription.
 */
class AppWebView : public QWidget
{
    Q_OBJECT

public:
    using ToastPresenter = std::function<void(QWidget *context, const QString &text)>;

    AppWebView(QString baseUrl,
               QString url,
               QString appType,
               std::function<void(const QString &)> onUrlChanged,
               std::optional<AppClientServiceStorageKey> serviceType,
               WebController *controller,
               std::function<void()> onAutoLoginDidComplete,
               QWidget *parent = nullptr);
    ~AppWebView() override;

    // The host shows another address (compared as text).
    void setUrl(const QString &url);

    bool isLoading() const { return m_isLoading; }
    QString errorText() const { return m_errorText; }
    bool navigationLoaded() const { return m_navigationLoaded; }
    bool appDrawerLoaded() const { return m_appDrawerLoaded; }
    bool p2pReloaded() const { return m_p2pReloaded; }
    QString currentUrl() const { return m_currentUrl; }
    QWidget *veil() const { return m_veil; }
    // The app's notice over a page whose document did not load; shown only then.
    LoadFailurePanel *failurePanel() const { return m_failure; }
    bool loadHasFailed() const { return !m_failedUrl.isEmpty(); }

    static QString formatFileSize(qint64 bytes);
    // Scheme, "://", host and a non-default port; empty when there is none.
    static QString originOf(const QString &address);
    static bool isLoginRedirect(const QString &address);
    static QString fileNameOf(const QString &address);

    // nullptr restores the app's toasts.
    static void setToastPresenter(ToastPresenter presenter);

    static QString appTypeP2p() { return QStringLiteral("ORVANE_P2P"); }
    static QString appTypeDadezedar() { return QStringLiteral("DADEZEDAR"); }
    static QString appTypeTessaro() { return QStringLiteral("TESSARO"); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> initializeWebView();
    QCoro::Task<> handleWebMessage(QJsonValue message, QString origin);
    QCoro::Task<> handleLoadingState(WebLoadingState state);
    void handleAddress(const QString &address);
    QCoro::Task<> handleUrlUpdate(QString url);
    QCoro::Task<> handleDownloadCompleted(QString url, qint64 size);
    QCoro::Task<> handleSetAutoLogin(bool forceRefetch);
    QCoro::Task<> reloadP2pLater();
    void validateLoaded();
    void closeWindow();
    void setLoadingState(bool on);
    void setNavigationLoaded();
    void setAppDrawerLoaded();
    void resetLoadingStates();
    bool isCurrentUrlLoginRedirect() const;
    void injectPortalScripts(bool withHideNavbarMessage);
    void showToast(const QString &text);
    void refresh();
    void handleLoadFailed(const QString &url, int httpStatus, bool timedOut);
    void retryFailedLoad();

    const QString m_baseUrl;
    QString m_url;
    const QString m_appType;
    std::function<void(const QString &)> m_onUrlChanged;
    const std::optional<AppClientServiceStorageKey> m_serviceType;
    QPointer<WebController> m_controller;
    std::function<void()> m_onAutoLoginDidComplete;

    bool m_isLoading = true;
    QString m_errorText;
    bool m_isDisposed = false;
    bool m_navigationLoaded = false;
    bool m_appDrawerLoaded = false;
    QString m_baseOrigin;
    QString m_currentUrl;
    bool m_autoLoginDone = false;
    bool m_p2pReloaded = false;
    bool m_reloadPending = false;

    QWidget *m_pageHolder;
    QWidget *m_veil;
    TcircularProgressIndicator *m_spinner;
    QLabel *m_error;
    LoadFailurePanel *m_failure;
    // The address whose load failed, while its notice is shown.
    QString m_failedUrl;
};

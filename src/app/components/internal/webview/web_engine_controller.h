#pragma once

#include "web_controller.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

class QWebChannel;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class WebHostBridge;

/*
 * The embedded browser on QtWebEngine. Each controller has its own
 * off-the-record profile: cookies and local storage written into a portal
 * live only as long as the screen that owns the controller, so a later user
 * of this computer never finds the previous user's portal session. The page
 * speaks to the host through window.chrome.webview, which a script defines
 * at document creation in the top-level document; messages are queued until
 * the web channel is up and reach the host with the origin of the page's
 * current address. Downloads of this page are accepted into the user's
 * download folder.
 *
 * Creating one starts the engine; initialize() builds the page and reports
 * readiness through initialized(). The owner deletes it.
 */
class WebEngineController : public WebController
{
    Q_OBJECT

public:
    explicit WebEngineController(QObject *parent = nullptr);
    ~WebEngineController() override;

    // Builds profile, page and view; reports through initialized() on the next turn.
    void initialize();

    State state() const override { return m_state; }
    QString initError() const override { return m_error; }
    void loadUrl(const QString &url) override;
    void runScript(const QString &script) override;
    QCoro::Task<QVariant> evaluate(QString script) override;
    void setUserAgent(const QString &userAgent) override;
    void goBack() override;
    void goForward() override;
    void reload() override;
    void postToPage(const QJsonValue &message) override;
    QWidget *view() const override;

    QWebEnginePage *page() const { return m_page; }
    // The script that defines window.chrome.webview (with the channel's client).
    static QString bridgeScript();
    // Where accepted downloads go; the user's download folder unless set.
    static void setDownloadDirectory(const QString &directory);

private:
    void onDownload(QWebEngineDownloadRequest *download);
    void onPageMessage(const QString &json, const QString &claimedOrigin);
    void emitHistory();

    State m_state = State::initializing;
    QString m_error;
    QWebEngineProfile *m_profile = nullptr;
    QPointer<QWebEnginePage> m_page;
    QPointer<QWebEngineView> m_view;
    QWebChannel *m_channel = nullptr;
    WebHostBridge *m_bridge = nullptr;
};

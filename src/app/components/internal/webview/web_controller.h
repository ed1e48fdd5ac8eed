#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QVariant>

#include <QCoro/QCoroTask>

class QWidget;

enum class WebLoadingState { started, navigationCompleted };

/*
 * What the app's web screens need of an embedded browser: readiness, loading
 * an address, running scripts in order, the page's address and loading
 * states, the messages that the page posts through
 * window.chrome.webview.postMessage (only from the top-level document, with
 * that document's origin), downloads, history and the view that paints the
 * page. The screen that shows a page owns its controller; the web views only
 * use it. Tests put a fake in its place.
 */
class WebController : public QObject
{
    Q_OBJECT

public:
    enum class State { initializing, ready, failed };

    using QObject::QObject;

    virtual State state() const = 0;
    // Why initialisation failed; empty otherwise.
    virtual QString initError() const = 0;
    virtual void loadUrl(const QString &url) = 0;
    // Runs without waiting for the result; scripts reach the page in issue order.
    virtual void runScript(const QString &script) = 0;
    // Runs and delivers the script's result (an invalid value on failure).
    virtual QCoro::Task<QVariant> evaluate(QString script) = 0;
    virtual void setUserAgent(const QString &userAgent) = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void reload() = 0;
    // Delivers a message to the page's window.chrome.webview "message" listeners.
    virtual void postToPage(const QJsonValue &message) = 0;
    // The widget that paints the page; nullptr unless ready.
    virtual QWidget *view() const = 0;

    // Completes when the controller has left `initializing`; true when ready.
    static QCoro::Task<bool> whenReady(WebController *controller);

Q_SIGNALS:
    void initialized();
    void urlChanged(const QString &url);
    void loadingStateChanged(WebLoadingState state);
    void webMessage(const QJsonValue &message, const QString &origin);
    void downloadStarted(const QString &url, qint64 totalBytes);
    void downloadCompleted(const QString &url, qint64 totalBytes);
    void historyChanged(bool canGoBack, bool canGoForward);
    // The page's main document did not load: `httpStatus` is the server's
    // error status when it answered with one, else 0 (no answer: refused,
    // dropped, timed out; `timedOut` tells the last). A load the user or the
    // page replaced by another is not a failure.
    void loadFailed(const QString &url, int httpStatus, bool timedOut);
};

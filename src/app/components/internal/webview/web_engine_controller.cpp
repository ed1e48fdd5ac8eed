/*
 * Runs one page in the embedded engine and turns the engine's callbacks into the signals of
 * WebController. initialize() builds the profile, page, view and web channel, then reports
 * readiness one event-loop turn later. Text from the page passes through the injected shim and the
 * bridge to onPageMessage(), which checks its origin before it becomes webMessage(); postToPage()
 * sends the other way over the same bridge. The pointers are null until initialize() has run, so
 * calls that use them test for that first. The download directory is one value shared by all
 * controllers.
 */
#include "web_engine_controller.h"

#include "web_host_bridge.h"

#include "utils/url_origin.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPromise>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWebChannel>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

Q_LOGGING_CATEGORY(lcWeb, "talvyn.web")

namespace {

// Built on first use; while it is empty, onDownload() falls back to the user's download folder.
QString &downloadDirectory()
{
    static QString directory;
    return directory;
}

// The origin of the page's address; "null" (what a page of such an address
// reports) when it has none.
QString originOf(const QUrl &url)
{
    const QString origin = UrlOrigin::of(url);
    return origin.isEmpty() ? QStringLiteral("null") : origin;
}

// Defines window.chrome.webview in the top-level document. Messages posted
// before the channel is up wait in a queue and leave in their order.
constexpr char kShim[] = R"JS(
(function () {
    if (window.top !== window || (window.chrome && window.chrome.webview && window.chrome.webview.__talvyn))
        return;
    var queue = [], host = null, listeners = [];
    function send(text) { host.postMessage(text, location.origin); }
    window.chrome = window.chrome || {};
    window.chrome.webview = {
        __talvyn: true,
        postMessage: function (message) {
            var text = JSON.stringify(message === undefined ? null : message);
            if (host) send(text); else queue.push(text);
        },
        addEventListener: function (type, listener) {
            if (type === 'message' && typeof listener === 'function') listeners.push(listener);
        },
        removeEventListener: function (type, listener) {
            listeners = listeners.filter(function (l) { return l !== listener; });
        }
    };
    function connect() {
        if (!(window.qt && window.qt.webChannelTransport)) { setTimeout(connect, 10); return; }
        new QWebChannel(window.qt.webChannelTransport, function (channel) {
            host = channel.objects.talvynHost;
            host.hostMessage.connect(function (text) {
                var event = { data: JSON.parse(text) };
                listeners.slice().forEach(function (l) { try { l(event); } catch (e) {} });
            });
            queue.splice(0).forEach(send);
        });
    }
    connect();
})();
)JS";

} // namespace

WebEngineController::WebEngineController(QObject *parent)
    : WebController(parent)
{}

// m_view is a QPointer because a host may put the view into its own widget tree: if that tree has
// already destroyed it, the pointer is null and the delete does nothing. m_channel and m_bridge
// are children of this object and go later, in the QObject destructor.
WebEngineController::~WebEngineController()
{
    // The view and page go before the profile they live in.
    delete m_view;
    delete m_page;
    delete m_profile;
}

QString WebEngineController::bridgeScript()
{
    QFile channelJs(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QString script;
    if (channelJs.open(QIODevice::ReadOnly))
        script = QString::fromUtf8(channelJs.readAll());
    // The channel's client comes first because the shim calls `new QWebChannel`; the newline keeps
    // the end of one script from running into the start of the other.
    return script + QLatin1Char('\n') + QString::fromLatin1(kShim);
}

// onDownload() reads the directory at each request, so a change also applies to the next download
// of a controller that already exists.
void WebEngineController::setDownloadDirectory(const QString &directory)
{
    downloadDirectory() = directory;
}

void WebEngineController::initialize()
{
    // The profile doubles as the "already built" mark: a second call changes nothing and does not
    // report readiness again.
    if (m_profile)
        return;
    m_profile = new QWebEngineProfile(); // off the record: nothing reaches the disk
    m_page = new QWebEnginePage(m_profile);
    m_view = new QWebEngineView();
    m_view->setObjectName(QStringLiteral("webEngineView"));
    m_view->setPage(m_page);

    m_bridge = new WebHostBridge(this);
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("talvynHost"), m_bridge);
    // The transport must live in the same world as the shim, whose connect() keeps polling until
    // it finds window.qt.webChannelTransport there.
    m_page->setWebChannel(m_channel, QWebEngineScript::MainWorld);
    connect(m_bridge, &WebHostBridge::pageMessage, this, &WebEngineController::onPageMessage);

    QWebEngineScript shim;
    shim.setName(QStringLiteral("talvyn-webview-bridge"));
    // At document creation the shim runs ahead of the page's own scripts, so they find
    // window.chrome.webview from their first line. The main world is the one those scripts share.
    shim.setInjectionPoint(QWebEngineScript::DocumentCreation);
    shim.setWorldId(QWebEngineScript::MainWorld);
    shim.setRunsOnSubFrames(false);
    shim.setSourceCode(bridgeScript());
    m_page->scripts().insert(shim);

    connect(m_page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        Q_EMIT urlChanged(url.toString());
        emitHistory();
    });
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        Q_EMIT loadingStateChanged(WebLoadingState::started);
    });
    // The success flag is ignored on purpose of the signal: a failed load also counts as a
    // completed navigation here, and the failure itself travels through loadFailed().
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool) {
        Q_EMIT loadingStateChanged(WebLoadingState::navigationCompleted);
        emitHistory();
    });
    // The engine's own error page (English, naming the address) is never the
    // answer: the host shows the failure in the app's words instead.
    connect(
        m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
            if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
                return;
            // Chromium's ERR_ABORTED: the load was replaced by another (a link
            // followed meanwhile, a download, a stop), not refused.
            constexpr int kAborted = -3;
            // ERR_TIMED_OUT and ERR_CONNECTION_TIMED_OUT.
            constexpr int kTimedOut = -7;
            constexpr int kConnectionTimedOut = -118;
            const int code = info.errorCode();
            // The domain is tested first because it decides how the code is read: a server's 503
            // goes out as (url, 503, false) and is not compared with the negative network codes.
            if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
                Q_EMIT loadFailed(info.url().toString(), code, false);
                return;
            }
            if (code == kAborted)
                return;
            qCInfo(lcWeb, "page did not load: %d", code);
            // Status 0 says that no HTTP answer came: -118 gives (url, 0, true), and a code other
            // than the two timeouts gives (url, 0, false).
            Q_EMIT loadFailed(
                info.url().toString(), 0, code == kTimedOut || code == kConnectionTimedOut);
        });
    connect(
        m_profile, &QWebEngineProfile::downloadRequested, this, &WebEngineController::onDownload);

    // The delay lets the caller receive the controller and connect to initialized() before it
    // fires; until then state() is `initializing` and view() gives nullptr. With `this` as
    // context, the timer is dropped if the controller dies first.
    QTimer::singleShot(0, this, [this] {
        m_state = State::ready;
        Q_EMIT initialized();
    });
}

void WebEngineController::onPageMessage(const QString &json, const QString &claimedOrigin)
{
    if (!m_page)
        return;
    // The origin is that of the page's current address; a document that claims
    // another one is not the page the host is showing.
    const QString origin = originOf(m_page->url());
    if (claimedOrigin != origin)
        return;
    // The page may post a bare value, while QJsonDocument holds only an array or an object. The
    // text is therefore wrapped and the first element taken: "hi" becomes ["hi"], and at(0) gives
    // the string back.
    QJsonParseError error;
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray("[") + json.toUtf8() + QByteArray("]"), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return;
    Q_EMIT webMessage(doc.array().at(0), origin);
}

void WebEngineController::onDownload(QWebEngineDownloadRequest *download)
{
    // The signal belongs to the profile, so the request's page is compared. The null test must
    // come first: a lost m_page would otherwise equal the null page of a request that has none.
    if (!m_page || download->page() != m_page)
        return;
    QString directory = downloadDirectory();
    if (directory.isEmpty())
        directory = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QDir().mkpath(directory);
    // The directory has to be set before accept(), which fixes where the file goes.
    download->setDownloadDirectory(directory);
    download->accept();
    const QString url = download->url().toString();
    // The engine often learns the size only after the response starts; the
    // start is reported once the size is known, or at the latest with the end.
    auto started = std::make_shared<bool>(false);
    // The lambda is copied into the connections below, so the flag sits behind a shared pointer;
    // with a plain bool, each copy would have its own and the start could be reported twice.
    const auto reportStart = [this, download, url, started] {
        if (*started)
            return;
        *started = true;
        // An unknown size is not positive, so the bytes received so far stand in: a total of -1
        // with 2048 received reports 2048.
        const qint64 total =
            download->totalBytes() > 0 ? download->totalBytes() : download->receivedBytes();
        Q_EMIT downloadStarted(url, total);
    };
    if (download->totalBytes() > 0)
        reportStart();
    else
        connect(download, &QWebEngineDownloadRequest::totalBytesChanged, this, reportStart);
    connect(download,
            &QWebEngineDownloadRequest::isFinishedChanged,
            this,
            [this, download, url, reportStart] {
                // The signal also fires for cancelled and interrupted downloads; those end here
                // without a completed report.
                if (download->state() != QWebEngineDownloadRequest::DownloadCompleted)
                    return;
                // Makes sure that the start precedes the end when the size never became known; it
                // does nothing if the start was already reported.
                reportStart();
                const qint64 total =
                    download->totalBytes() > 0 ? download->totalBytes() : download->receivedBytes();
                Q_EMIT downloadCompleted(url, total);
            });
}

void WebEngineController::emitHistory()
{
    if (m_page)
        Q_EMIT historyChanged(m_page->history()->canGoBack(), m_page->history()->canGoForward());
}

// Without a page the address is dropped, not kept for later, so callers wait for readiness first.
// The script and history calls below behave the same way.
void WebEngineController::loadUrl(const QString &url)
{
    if (m_page)
        m_page->load(QUrl(url));
}

void WebEngineController::runScript(const QString &script)
{
    if (m_page)
        m_page->runJavaScript(script, QWebEngineScript::MainWorld);
}

// Turns the engine's callback into an awaitable: the promise is shared by the result callback and
// the page's destroyed handler, and whichever comes first finishes the future.
QCoro::Task<QVariant> WebEngineController::evaluate(QString script)
{
    if (!m_page)
        co_return QVariant();
    auto promise = std::make_shared<QPromise<QVariant>>();
    QFuture<QVariant> future = promise->future();
    promise->start();
    m_page->runJavaScript(script, QWebEngineScript::MainWorld, [promise](const QVariant &result) {
        promise->addResult(result);
        promise->finish();
    });
    // A page that goes away never answers; the destroyed promise ends the wait.
    connect(m_page, &QObject::destroyed, this, [promise] {
        if (!promise->future().isFinished())
            promise->finish();
    });
    co_await future;
    // A future finished by the page's destruction holds no result, and result() may not be asked
    // for one; the caller gets an invalid value instead.
    if (future.resultCount() == 0)
        co_return QVariant();
    co_return future.result();
}

void WebEngineController::setUserAgent(const QString &userAgent)
{
    if (m_profile)
        m_profile->setHttpUserAgent(userAgent);
}

void WebEngineController::goBack()
{
    if (m_page)
        m_page->triggerAction(QWebEnginePage::Back);
}

void WebEngineController::goForward()
{
    if (m_page)
        m_page->triggerAction(QWebEnginePage::Forward);
}

void WebEngineController::reload()
{
    if (m_page)
        m_page->triggerAction(QWebEnginePage::Reload);
}

void WebEngineController::postToPage(const QJsonValue &message)
{
    if (!m_bridge)
        return;
    // The array is needed because QJsonDocument cannot hold a bare value. Compact output adds no
    // spaces or line end, so cutting one character at each side is exact: [{"a":1}] has 9
    // characters, and the 7 from index 1 are {"a":1}.
    const QByteArray array = QJsonDocument(QJsonArray{message}).toJson(QJsonDocument::Compact);
    // Strip the one-element array around the value.
    Q_EMIT m_bridge->hostMessage(QString::fromUtf8(array.mid(1, array.size() - 2)));
}

QWidget *WebEngineController::view() const
{
    // The widget exists as soon as initialize() has run but is handed out only once ready; the
    // result is also nullptr if the widget has been destroyed since.
    return m_state == State::ready ? m_view.data() : nullptr;
}

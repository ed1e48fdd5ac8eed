/*
 * Shows a web portal behind a veil that stays up until the portal reports that it is ready.
 * initializeWebView() waits for the controller, connects its signals and loads m_url; from then on
 * signals drive the view. Address changes raise the veil, page messages set m_appDrawerLoaded and
 * m_navigationLoaded, and validateLoaded() decides when to lift it, while completed navigations
 * write the sign-in data and inject scripts. Many handlers are coroutines that can outlast the
 * view, so after a wait they test a QPointer or the sleep's result before touching members. The
 * controller is used here, not owned.
 */
#include "webview.h"

#include "portal_scripts.h"
#include "services/p2p_webview_service.h"
#include "web_controller.h"

#include "app/components/shared/external_url_opener.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "data/api/repository/auth_repository.h"
#include "data/model/response/auth/app_token_response.h"
#include "utils/app_timer.h"
#include "utils/url_origin.h"

#include <QJsonObject>
#include <QLabel>
#include <QLoggingCategory>
#include <QResizeEvent>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcWebView, "talvyn.webview")

namespace {

// One presenter serves all views of the process; while none is set, showToast() writes the text to
// the log.
AppWebView::ToastPresenter &toastSlot()
{
    static AppWebView::ToastPresenter presenter;
    return presenter;
}

const QStringList kSignInMessages = {QStringLiteral("LoggedInP2p"),
                                     QStringLiteral("LoggedInTessaro"),
                                     QStringLiteral("LoggedInDadezedar")};
const QStringList kSignOutMessages = {QStringLiteral("LoggedOutP2p"),
                                      QStringLiteral("LoggedOutTessaro"),
                                      QStringLiteral("LoggedOutDadezedar")};

// True when two valid addresses agree in scheme, host, path and fragment but differ in their
// query: /a?x=1 against /a?x=2 is true, /a?x=1 against itself is false. An invalid address gives
// false, so handleAddress() treats it as a full change.
bool isQueryOnlyChange(const QString &address, const QString &url)
{
    const QUrl a(address);
    const QUrl b(url);
    if (!a.isValid() || !b.isValid())
        return false;
    return a.scheme() == b.scheme() && a.host() == b.host() && a.path() == b.path() &&
           a.fragment() == b.fragment() && QUrlQuery(a).queryItems() != QUrlQuery(b).queryItems();
}

} // namespace

// The spinner, the error label and the failure panel take m_veil as parent. Members are
// initialised in the order of their declaration, so m_veil must stay declared before them.
AppWebView::AppWebView(QString baseUrl,
                       QString url,
                       QString appType,
                       std::function<void(const QString &)> onUrlChanged,
                       std::optional<AppClientServiceStorageKey> serviceType,
                       WebController *controller,
                       std::function<void()> onAutoLoginDidComplete,
                       QWidget *parent)
    : QWidget(parent)
    , m_baseUrl(std::move(baseUrl))
    , m_url(std::move(url))
    , m_appType(std::move(appType))
    , m_onUrlChanged(std::move(onUrlChanged))
    , m_serviceType(serviceType)
    , m_controller(controller)
    , m_onAutoLoginDidComplete(std::move(onAutoLoginDidComplete))
    , m_pageHolder(new QWidget(this))
    , m_veil(new QWidget(this))
    , m_spinner(new TcircularProgressIndicator(m_veil))
    , m_error(new QLabel(m_veil))
    , m_failure(new LoadFailurePanel(QStringLiteral("appWebViewLoadFailure"), m_veil))
{
    setObjectName(QStringLiteral("appWebView"));
    m_pageHolder->setObjectName(QStringLiteral("appWebViewPage"));
    auto *pageLayout = new QVBoxLayout(m_pageHolder);
    pageLayout->setContentsMargins(0, 0, 0, 0);

    m_veil->setObjectName(QStringLiteral("appWebViewVeil"));
    m_veil->setAutoFillBackground(true);
    QPalette palette = m_veil->palette();
    palette.setColor(QPalette::Window, QColor(0xFC, 0xFC, 0xFC));
    m_veil->setPalette(palette);
    m_spinner->setObjectName(QStringLiteral("appWebViewSpinner"));
    m_error->setObjectName(QStringLiteral("appWebViewError"));
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignCenter);
    auto *veilLayout = new QVBoxLayout(m_veil);
    veilLayout->addStretch();
    veilLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    veilLayout->addWidget(m_error, 0, Qt::AlignCenter);
    veilLayout->addWidget(m_failure);
    veilLayout->addStretch();
    m_failure->setOnRetry([this] { retryFailedLoad(); });

    // These fields and the page holder's layout must be ready before initializeWebView(): the
    // coroutine starts at once and, with a controller that is already ready, runs on inside this
    // constructor.
    m_baseOrigin = originOf(m_baseUrl);
    m_currentUrl = m_url;
    refresh();
    initializeWebView();
}

AppWebView::~AppWebView()
{
    // A QPointer to this view is cleared only later, in the base destructors, so the flag tells
    // waiting code that the view is going. The engine's widget is detached below because, as a
    // child of m_pageHolder, it would be deleted along with this view.
    m_isDisposed = true;
    if (m_controller) {
        disconnect(m_controller, nullptr, this, nullptr);
        // The page's widget belongs to the controller, not to this view.
        if (QWidget *view = m_controller->view(); view && view->parent() == m_pageHolder)
            view->setParent(nullptr);
    }
}

void AppWebView::setToastPresenter(ToastPresenter presenter)
{
    toastSlot() = std::move(presenter);
}

void AppWebView::showToast(const QString &text)
{
    if (toastSlot())
        toastSlot()(this, text);
    else
        qCInfo(lcWebView, "%s", qPrintable(text));
}

QString AppWebView::originOf(const QString &address)
{
    return UrlOrigin::of(QUrl(address));
}

// Looks anywhere in the address, query included, and ignores case: /SignIn and /home?next=login
// both count.
bool AppWebView::isLoginRedirect(const QString &address)
{
    const QString lower = address.toLower();
    return lower.contains(QLatin1String("login")) || lower.contains(QLatin1String("signin"));
}

bool AppWebView::isCurrentUrlLoginRedirect() const
{
    return isLoginRedirect(m_currentUrl.isEmpty() ? m_url : m_currentUrl);
}

QString AppWebView::formatFileSize(qint64 bytes)
{
    if (bytes <= 0)
        return QStringLiteral("Invalid size");
    static const char *units[] = {"B", "KB", "MB", "GB", "TB"};
    double value = double(bytes);
    int index = 0;
    while (value >= 1024 && index < 4) {
        value /= 1024;
        ++index;
    }
    return QString::number(value, 'f', 2) + QLatin1Char(' ') + QLatin1String(units[index]);
}

// Takes the last non-empty part of the path, without the query: /files/report.pdf?x=1 gives
// "report.pdf" and /files/ gives "files".
QString AppWebView::fileNameOf(const QString &address)
{
    const QStringList segments = QUrl(address).path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return segments.isEmpty() ? QStringLiteral("unknown file") : segments.last();
}

void AppWebView::resizeEvent(QResizeEvent *event)
{
    // The page holder and the veil overlap, so no layout manages them and both are sized here by
    // hand.
    QWidget::resizeEvent(event);
    m_pageHolder->setGeometry(rect());
    m_veil->setGeometry(rect());
}

// Derives what is visible from the state, so it is called after a change to it. Inside the veil
// exactly one thing shows: the error text wins over a failed load, and that wins over the spinner.
// Raising the veil keeps it above the page holder.
void AppWebView::refresh()
{
    const bool failed = loadHasFailed();
    m_veil->setVisible(m_isLoading || !m_errorText.isEmpty() || failed);
    m_spinner->setVisible(m_errorText.isEmpty() && !failed);
    m_failure->setVisible(failed && m_errorText.isEmpty());
    m_error->setVisible(!m_errorText.isEmpty());
    m_error->setText(m_errorText);
    m_veil->raise();
}

QCoro::Task<> AppWebView::initializeWebView()
{
    QPointer<AppWebView> self(this);
    QPointer<WebController> controller = m_controller;
    if (!controller)
        co_return;
    const bool ready = co_await WebController::whenReady(controller);
    // The order matters: m_isDisposed is a member and may be read only once `self` has shown that
    // the view still exists.
    if (!self || m_isDisposed)
        co_return;
    if (!ready || !controller) {
        m_errorText = QStringLiteral("WebView failed to initialize: ") +
                      (controller ? controller->initError() : QStringLiteral("no controller"));
        refresh();
        co_return;
    }
    if (QWidget *view = controller->view()) {
        // Adding the view to the layout makes it a child of m_pageHolder, which the destructor
        // looks for when it detaches the view.
        m_pageHolder->layout()->addWidget(view);
        view->show();
    }
    // Connected before the load so that no message of the first document is missed.
    connect(controller, &WebController::webMessage, this, &AppWebView::handleWebMessage);
    controller->loadUrl(m_url);
    connect(
        controller, &WebController::downloadStarted, this, [this](const QString &url, qint64 size) {
            showToast(QStringLiteral("Downloading: %1 (Size: %2)")
                          .arg(fileNameOf(url), formatFileSize(size)));
        });
    connect(controller,
            &WebController::downloadCompleted,
            this,
            [this](const QString &url, qint64 size) { handleDownloadCompleted(url, size); });
    connect(controller, &WebController::urlChanged, this, &AppWebView::handleAddress);
    connect(controller, &WebController::loadingStateChanged, this, [this](WebLoadingState state) {
        // Another load (the frame's reload, back or forward) replaces the
        // failed one; it shows its own notice should it fail too.
        if (state == WebLoadingState::started && loadHasFailed()) {
            m_failedUrl.clear();
            refresh();
        }
        handleLoadingState(state);
    });
    connect(controller, &WebController::loadFailed, this, &AppWebView::handleLoadFailed);
    validateLoaded();
    const QVariant fixed = co_await controller->evaluate(PortalScripts::dropdownFix());
    Q_UNUSED(fixed)
}

// The parameters are taken by value because the handler sleeps: the coroutine keeps its own copies
// after the signal's arguments are gone. Objects with an unknown eventMessage are ignored.
QCoro::Task<> AppWebView::handleWebMessage(QJsonValue message, QString origin)
{
    // Only the portal's own top-level document speaks to the app.
    if (m_isDisposed || m_baseOrigin.isEmpty() || origin != m_baseOrigin || !message.isObject())
        co_return;
    const QString event = message.toObject().value(QLatin1String("eventMessage")).toString();
    qCDebug(lcWebView, "page message %s", qPrintable(event.left(40)));
    // A sign-in message marks the drawer as loaded, which is enough for P2P; the other app types
    // also need "doneHideNavbar" before validateLoaded() lifts the veil.
    if (kSignInMessages.contains(event)) {
        if (!co_await AppTimer::sleep(250, this))
            co_return;
        setAppDrawerLoaded();
        validateLoaded();
        if (m_onAutoLoginDidComplete)
            m_onAutoLoginDidComplete();
    } else if (kSignOutMessages.contains(event)) {
        setAppDrawerLoaded();
        validateLoaded();
    } else if (event == QLatin1String("doneHideNavbar")) {
        if (!co_await AppTimer::sleep(250, this))
            co_return;
        setNavigationLoaded();
        validateLoaded();
    }
}

// The scripts rely on runScript() keeping their order. The P2P branch of handleLoadingState()
// passes false: it posts checkIsLoggedIn itself, and its veil does not wait for the navigation
// flag.
void AppWebView::injectPortalScripts(bool withHideNavbarMessage)
{
    if (!m_controller)
        return;
    const QString origin = originOf(m_url);
    if (withHideNavbarMessage) {
        m_controller->runScript(
            PortalScripts::postEvent(QStringLiteral("checkIsLoggedIn"), origin));
        m_controller->runScript(PortalScripts::postEvent(QStringLiteral("hideNavbar"), origin));
    }
    m_controller->runScript(PortalScripts::requestHook());
    m_controller->runScript(PortalScripts::dropdownFix());
}

QCoro::Task<> AppWebView::handleLoadingState(WebLoadingState state)
{
    QPointer<AppWebView> self(this);
    qCDebug(lcWebView, "loading state %d", int(state));
    if (state == WebLoadingState::navigationCompleted && !m_isDisposed) {
        // reloadP2pLater() has set this flag, so the navigation that completes now is taken as the
        // end of that reload and the veil is lifted.
        if (m_reloadPending) {
            setLoadingState(false);
            m_reloadPending = false;
        }
        // The first completed navigation signs in with the stored record if there is one; once the
        // flag is set, later sign-ins come from handleAddress() and handleUrlUpdate(), which force
        // a new fetch.
        if (!m_autoLoginDone) {
            co_await handleSetAutoLogin(false);
            if (!self || m_isDisposed)
                co_return;
            m_autoLoginDone = true;
        }
        // For this type the scripts go in one second after completion and the dropdown fix again
        // three seconds later, at about four seconds. The branch returns early, so it makes its
        // own call to clean the local storage.
        if (m_appType == appTypeDadezedar()) {
            if (!co_await AppTimer::sleep(1000, this))
                co_return;
            injectPortalScripts(true);
            if (!co_await AppTimer::sleep(3000, this))
                co_return;
            if (m_controller)
                m_controller->runScript(PortalScripts::dropdownFix());
            p2pCleanLocalStorage(m_url, m_controller);
            co_return;
        }
        if (m_controller) {
            if (m_appType == appTypeP2p()) {
                // After the P2P reload the login question is not posted again.
                if (!m_p2pReloaded)
                    m_controller->runScript(PortalScripts::postEvent(
                        QStringLiteral("checkIsLoggedIn"), originOf(m_url)));
                m_controller->runScript(PortalScripts::hideNavbarCookie());
                injectPortalScripts(false);
            } else {
                injectPortalScripts(true);
            }
            m_controller->runScript(PortalScripts::dropdownFix());
        }
    }
    // Also reached for `started`, so the storage is cleaned both when a load begins and when it
    // completes.
    if (!m_isDisposed)
        p2pCleanLocalStorage(m_url, m_controller);
}

void AppWebView::handleLoadFailed(const QString &url, int httpStatus, bool timedOut)
{
    if (m_isDisposed)
        return;
    // The portal says nothing of its own on a failed page; the browser's page
    // (in English, naming the address) is not the portal's either. The user
    // reads why, in the app's words, and can load the page again.
    LoadFailure failure;
    // A status of 503 becomes a status failure with that number; a status of 0 becomes a timeout
    // or a connection failure, depending on `timedOut`.
    if (httpStatus > 0)
        failure.why = {ApiFailure::Kind::status, httpStatus};
    else
        failure.why.kind = timedOut ? ApiFailure::Kind::timeout : ApiFailure::Kind::connection;
    failure.log(lcWebView(), "the portal page");
    // Falls back to the last known address so that a retry has something to load.
    m_failedUrl = url.isEmpty() ? m_currentUrl : url;
    m_failure->setFailure(failure);
    refresh();
}

void AppWebView::retryFailedLoad()
{
    // The address is copied first, because clearing m_failedUrl is what takes the failure notice
    // down.
    const QString url = m_failedUrl;
    m_failedUrl.clear();
    refresh();
    if (m_controller && !url.isEmpty())
        m_controller->loadUrl(url);
}

void AppWebView::validateLoaded()
{
    // P2P needs the drawer flag alone; the other types need both flags.
    const bool ready =
        m_appType == appTypeP2p() ? m_appDrawerLoaded : m_appDrawerLoaded && m_navigationLoaded;
    if (!ready || m_isDisposed)
        return;
    // P2P keeps the veil up here: the page is reloaded two seconds later, and the navigation that
    // ends the reload lifts it. Setting m_p2pReloaded now also stops handleAddress() from raising
    // the veil again.
    if (m_appType == appTypeP2p() && m_isLoading) {
        m_p2pReloaded = true;
        reloadP2pLater();
    } else {
        setLoadingState(false);
    }
    refresh();
}

QCoro::Task<> AppWebView::reloadP2pLater()
{
    if (!co_await AppTimer::sleep(2000, this))
        co_return;
    QPointer<AppWebView> self(this);
    QPointer<WebController> controller = m_controller;
    if (!controller)
        co_return;
    co_await controller->evaluate(QStringLiteral("location.reload()"));
    // Set only after the script has answered, so a navigation that completed earlier is not taken
    // for the reload.
    if (self && !m_isDisposed)
        m_reloadPending = true;
}

void AppWebView::setLoadingState(bool on)
{
    // On a login address the veil is not raised, which leaves the form visible to the user;
    // lowering it works on any address.
    if (on && isCurrentUrlLoginRedirect())
        return;
    m_isLoading = on;
    refresh();
}

// Ignored on a login address, as in setAppDrawerLoaded(), so a login page does not count as a
// loaded portal.
void AppWebView::setNavigationLoaded()
{
    if (isCurrentUrlLoginRedirect())
        return;
    m_navigationLoaded = true;
    refresh();
}

void AppWebView::setAppDrawerLoaded()
{
    if (isCurrentUrlLoginRedirect())
        return;
    m_appDrawerLoaded = true;
    refresh();
}

void AppWebView::resetLoadingStates()
{
    m_appDrawerLoaded = false;
    m_navigationLoaded = false;
    refresh();
}

// Writes the service's sign-in record into the page. A stored record is used as it is unless
// `forceRefetch` is set; otherwise the access token is needed to fetch one. An exit on the way
// leaves the page untouched.
QCoro::Task<> AppWebView::handleSetAutoLogin(bool forceRefetch)
{
    QPointer<AppWebView> self(this);
    const AppClientServiceStorageKey key =
        m_serviceType.value_or(AppClientServiceStorageKey::clientP2pService);
    AppLocalStorage *storage = co_await AppLocalStorage::instance();
    if (!self || m_isDisposed || !storage)
        co_return;
    std::optional<ClientServiceResponse> record = storage->getClientServiceResponse(key);
    if (!record || forceRefetch) {
        const std::optional<QString> token = storage->getAccessToken();
        if (!token)
            co_return;
        AuthRepository repository;
        const ApiResult<AppTokenResponse> fetched =
            co_await repository.getClientAppServiceToken(key, *token);
        if (!self || m_isDisposed)
            co_return;
        if (!fetched.ok())
            co_return;
        // The reply is checked only for success; the record itself is read from storage again, so
        // this step depends on the repository having saved it there.
        record = storage->getClientServiceResponse(key);
        if (!record)
            co_return;
    }
    if (!m_controller)
        co_return;
    // The writes go only into a document of the portal's own origin.
    for (const QString &script : PortalScripts::autoLogin(*record, m_baseOrigin, m_url))
        m_controller->runScript(script);
}

void AppWebView::handleAddress(const QString &address)
{
    if (m_isDisposed)
        return;
    m_currentUrl = address;
    // The comparison is with the requested m_url, not with the previous address: with m_url at
    // /a?x=1, a move to /a?x=2 neither raises the veil nor calls m_onUrlChanged.
    const bool queryOnly = isQueryOnlyChange(address, m_url);
    const QString origin = originOf(address);
    const bool inside = !m_baseOrigin.isEmpty() && origin == m_baseOrigin;
    // The portal asking for a login means that the stored record no longer serves, so a new one is
    // fetched. The task runs beside the rest of this method, which does not wait for it.
    if (isLoginRedirect(address) && inside)
        handleSetAutoLogin(true);
    if (!queryOnly && inside) {
        if (!(m_appType == appTypeP2p() && m_p2pReloaded))
            setLoadingState(true);
        if (m_onUrlChanged)
            m_onUrlChanged(address);
    }
    // An address outside the portal opens externally and the view goes back to m_url. With an
    // empty m_baseOrigin an address counts as neither inside nor outside.
    if (!m_baseOrigin.isEmpty() && !inside) {
        ExternalUrlOpener::open(QUrl(address));
        closeWindow();
        return;
    }
    refresh();
}

void AppWebView::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    // Stored at once, so a repeated call with the same address is a no-op; the load itself follows
    // on the next event-loop turn.
    m_url = url;
    QPointer<AppWebView> self(this);
    QTimer::singleShot(0, this, [self, url] {
        if (self && !self->m_isDisposed)
            self->handleUrlUpdate(url);
    });
}

// Addresses that are not a login go straight to loadUrl(). A login address first raises the veil
// and clears the flags, so that new page messages are awaited; with an access token, the sign-in
// data is also refreshed before the load.
QCoro::Task<> AppWebView::handleUrlUpdate(QString url)
{
    QPointer<AppWebView> self(this);
    if (isLoginRedirect(url)) {
        AppLocalStorage *storage = co_await AppLocalStorage::instance();
        if (!self || m_isDisposed || !storage)
            co_return;
        if (!storage->getAccessToken()) {
            if (url.contains(m_baseUrl)) {
                setLoadingState(true);
                resetLoadingStates();
            }
        } else if (!(m_appType == appTypeP2p() && m_p2pReloaded)) {
            // m_currentUrl still holds the address being left, so the login test inside
            // setLoadingState() looks at that page and not at `url`.
            setLoadingState(true);
            resetLoadingStates();
            co_await handleSetAutoLogin(true);
            if (!self || m_isDisposed)
                co_return;
        }
    }
    if (m_controller)
        m_controller->loadUrl(url);
}

QCoro::Task<> AppWebView::handleDownloadCompleted(QString url, qint64 size)
{
    QPointer<AppWebView> self(this);
    showToast(QStringLiteral("Download %1 (Size: %2) completed.")
                  .arg(fileNameOf(url), formatFileSize(size)));
    QPointer<WebController> controller = m_controller;
    if (!controller)
        co_return;
    // A download may have moved the page off the portal, so the page is asked where it is now; on
    // another origin or a blank page, the view returns to m_url.
    const QVariant href = co_await controller->evaluate(QStringLiteral("window.location.href"));
    if (!self || m_isDisposed)
        co_return;
    const QString address = href.toString();
    if (originOf(address) != m_baseOrigin || address == QLatin1String("about:blank"))
        closeWindow();
}

// No window is closed: the veil is raised, unless the current address is a login, and m_url is
// loaded again.
void AppWebView::closeWindow()
{
    setLoadingState(true);
    if (m_controller)
        m_controller->loadUrl(m_url);
}

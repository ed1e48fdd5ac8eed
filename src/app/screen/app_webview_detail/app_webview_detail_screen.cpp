/*
 * Shows a portal page in an embedded browser, inside a bordered box and a page frame that carries
 * the drawer, refresh and back actions. Addresses change through loadUrl() or are reported by the
 * view to onUrlChanged(); both store m_currentUrl and call rebuild(), which hands the current
 * state to the view and the frame. The first load waits in initializeWebview() until the
 * controller is ready. On teardown m_disposed silences the callbacks, then the view is deleted
 * before the controller.
 */
#include "app_webview_detail_screen.h"

#include "app/components/internal/webview/web_controller.h"
#include "app/components/internal/webview/web_controller_factory.h"
#include "app/components/internal/webview/webview.h"
#include "app/screen/page_frame_seam.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kRadius = 12;
const QString kBoxBorder = AppColors::css(AppColors::border);

// Lies over the portal box and closes its corners: the page under the box's
// square child would otherwise cover the rounded border there. It paints the
// page's background outside the rounded shape and the border along it.
class BoxCorners : public QWidget
{
public:
    explicit BoxCorners(QWidget *box)
        : QWidget(box)
    {
        setObjectName(QStringLiteral("appWebviewBoxCorners"));
        // The overlay spans the whole box, so without this it would take the clicks meant for the
        // page beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        box->installEventFilter(this);
        setGeometry(box->rect());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // No layout manages the overlay, so it follows the box's size itself. A child added later
        // is stacked above its older siblings, so the overlay has to raise itself again.
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            raise();
        } else if (watched == parentWidget() && event->type() == QEvent::ChildAdded) {
            raise();
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the line whole: in a
        // box 100 wide the path runs from 0.5 to 99.5 and the stroke covers 0 to 1 and 99 to 100.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        // The colour comes from the widget around the box, because the corners must look like what
        // lies outside it.
        const QWidget *page = parentWidget()->parentWidget();
        painter.fillPath(outside.subtracted(shape),
                         (page ? page : parentWidget())->palette().color(QPalette::Window));
        painter.setPen(QPen(QColor(kBoxBorder), 1));
        painter.drawPath(shape);
    }
};

} // namespace

// The address is read from m_args because args has already been moved from; m_args must therefore
// stay declared before m_currentUrl.
AppWebviewDetailScreen::AppWebviewDetailScreen(AppWebviewDetailRouteArgs args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_currentUrl(m_args.initialUrl)
    , m_box(new QWidget)
    , m_empty(new QLabel(QStringLiteral("Select an item from the menu")))
    , m_frame(nullptr)
{
    setObjectName(QStringLiteral("appWebviewDetailScreen"));
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("appWebviewDetailBody"));
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 20, 20);
    bodyLayout->addWidget(m_box, 1);
    bodyLayout->addWidget(m_empty, 1, Qt::AlignCenter);
    m_box->setObjectName(QStringLiteral("appWebviewBox"));
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setStyleSheet(
        QStringLiteral(
            "#appWebviewBox { border: 1px solid %1; border-radius: %2px; background: white; }")
            .arg(kBoxBorder)
            .arg(kRadius));
    auto *boxLayout = new QVBoxLayout(m_box);
    // The margin leaves the 1-pixel border uncovered by the view.
    boxLayout->setContentsMargins(1, 1, 1, 1);
    m_empty->setObjectName(QStringLiteral("appWebviewEmpty"));
    // Owned by the box. It is created before the web view and gets back on top through its
    // ChildAdded handling.
    new BoxCorners(m_box);

    m_frame = new PageFrameSeam(body, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    // The engine starts here, when a portal page opens.
    m_controller = WebControllerFactory::create(this);
    if (!m_currentUrl.isEmpty()) {
        m_webView = new AppWebView(
            m_args.initialUrl,
            m_currentUrl,
            m_args.appType,
            [this](const QString &url) { onUrlChanged(url); },
            m_args.serviceType,
            m_controller,
            [this] { onAutoLoginDidComplete(); },
            m_box);
        boxLayout->addWidget(m_webView);
    }
    rebuild();
    initializeWebview();
}

AppWebviewDetailScreen::~AppWebviewDetailScreen()
{
    // Set first, so that a callback fired while the view is being deleted returns before it
    // reaches rebuild().
    m_disposed = true;
    // The view goes before the browser it uses.
    delete m_webView;
    m_webView = nullptr;
    delete m_controller;
}

QCoro::Task<> AppWebviewDetailScreen::initializeWebview()
{
    // The page may close while the engine starts, and the controller may go as well, so both are
    // watched across the wait.
    QPointer<AppWebviewDetailScreen> self(this);
    QPointer<WebController> controller = m_controller;
    co_await WebController::whenReady(controller);
    if (!self || m_disposed || !controller)
        co_return;
    // Until this is connected and fires, the history flags keep their initial values. They feed
    // both the frame's buttons and goBackFromWebview().
    connect(controller, &WebController::historyChanged, this, [this](bool back, bool forward) {
        if (m_disposed)
            return;
        m_canGoBack = back;
        m_canGoForward = forward;
        rebuild();
    });
    loadUrl(m_args.initialUrl);
}

void AppWebviewDetailScreen::loadUrl(const QString &url)
{
    // Stored before the load starts, so when the view reports the same address back,
    // onUrlChanged() finds it equal and skips a second rebuild.
    m_currentUrl = url;
    rebuild();
    if (m_controller)
        m_controller->loadUrl(url);
}

// Copies the drawer tree, children included, and replaces each onTap. A key containing "http"
// loads in this page and the item's own handler is not run; other keys fall through to that
// handler, if there is one.
QList<DrawerItem> AppWebviewDetailScreen::buildInteractiveItems(const QList<DrawerItem> &items)
{
    QList<DrawerItem> out;
    QPointer<AppWebviewDetailScreen> self(this);
    for (const DrawerItem &item : items) {
        DrawerItem copy = item;
        copy.children = buildInteractiveItems(item.children);
        const QString key = item.key;
        const std::function<void(QWidget *)> own = item.onTap;
        // Captures copies, since item is only a loop reference, and a guarded pointer, so a tap
        // arriving after the page is gone loads nothing.
        copy.onTap = [self, key, own](QWidget *context) {
            if (key.contains(QLatin1String("http"))) {
                if (self)
                    self->loadUrl(key);
            } else if (own) {
                own(context);
            }
        };
        out.append(copy);
    }
    return out;
}

void AppWebviewDetailScreen::onWebviewItemTap(const QString &key)
{
    if (key.contains(QLatin1String("http")))
        loadUrl(key);
}

void AppWebviewDetailScreen::onUrlChanged(const QString &url)
{
    // Navigation inside the page arrives here. An unchanged address is dropped, which also stops
    // rebuild() and the view from answering each other endlessly.
    if (m_disposed || url == m_currentUrl)
        return;
    m_currentUrl = url;
    rebuild();
}

void AppWebviewDetailScreen::onAutoLoginDidComplete()
{
    if (m_disposed)
        return;
    m_autoLoginDone = true;
    rebuild();
}

void AppWebviewDetailScreen::goBackFromWebview()
{
    // All three conditions are needed to step back in the browser. With history present but the
    // automatic login not yet reported done, back leaves the page instead.
    if (m_autoLoginDone && m_canGoBack && m_controller)
        m_controller->goBack();
    else
        AppNavigator::instance().goBack();
}

void AppWebviewDetailScreen::iframeController(const QString &command)
{
    if (!m_controller)
        return;
    // Unlike goBackFromWebview(), these commands do not look at the login state or the history
    // flags; an unknown command does nothing.
    if (command == QLatin1String("go-back"))
        m_controller->goBack();
    else if (command == QLatin1String("go-forward"))
        m_controller->goForward();
}

void AppWebviewDetailScreen::refreshIframe()
{
    if (m_controller)
        m_controller->reload();
}

void AppWebviewDetailScreen::rebuild()
{
    // Exactly one of the box and the placeholder is visible, depending on whether there is an
    // address.
    const bool hasUrl = !m_currentUrl.isEmpty();
    m_box->setVisible(hasUrl);
    m_empty->setVisible(!hasUrl);
    if (m_webView && hasUrl)
        m_webView->setUrl(m_currentUrl);

    // The arguments are built afresh and handed over whole, so any state the frame shows must be
    // set here, and any change to it must be followed by rebuild().
    PageFrameArgs frame;
    frame.pageTitle = m_args.pageTitle;
    frame.appBarServices = m_args.appBarServices;
    frame.activeKey = hasUrl ? m_currentUrl : m_args.initialUrl;
    frame.drawerModelKey = QStringLiteral("iframeDrawerModel");
    frame.drawerItems = buildInteractiveItems(m_args.drawerItems);
    frame.drawerTitle = m_args.drawerTitle;
    // These handlers capture this without a guard, which relies on the frame being a child of this
    // screen.
    frame.onRefresh = [this] { refreshIframe(); };
    frame.iframeController = [this](const QString &command) { iframeController(command); };
    frame.onBack = [this] { goBackFromWebview(); };
    frame.onWebviewItemTap = [this](const QString &key) { onWebviewItemTap(key); };
    frame.webviewCanGoBack = m_canGoBack;
    frame.webviewCanGoForward = m_canGoForward;
    m_frame->setArgs(std::move(frame));
}

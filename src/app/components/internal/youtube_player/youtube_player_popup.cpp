/*
 * Plays one embedded video in a browser view inside a dialog, with a close cross beside it and a
 * fullscreen mode driven from inside the page. Construction shows a black panel, then a coroutine
 * waits for the browser, hooks up its signals and loads the embed address. Each completed
 * navigation injects two scripts, whose posted messages come back to flip the fullscreen flag.
 * That flag and the ready flag decide what refresh() shows and how the size hint and layout are
 * computed. Coroutines here must recheck their guarded pointers after each wait, since the dialog
 * can be closed meanwhile.
 */
#include "youtube_player_popup.h"

#include "app/components/internal/webview/web_controller.h"
#include "app/components/internal/webview/web_controller_factory.h"
#include "app/components/shared/modal_layer.h"
#include "app/widgets/control_icons.h"
#include "system/config/app_environment.h"
#include "utils/url_origin.h"
#include "utils/youtube_helper.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcVideo, "talvyn.video")

namespace {

constexpr int kCloseSize = 50;
// Room the box adds to the right of and above the player for the cross. The cross fills the 50 px
// column exactly; being 50 px tall in a 40 px strip, it reaches 10 px below the player's top edge,
// but beside the player, not over it.
constexpr int kExtraWidth = 50;
constexpr int kExtraHeight = 40;
constexpr int kRadius = 12;
// Round the box in a window too small for the full-size player.
constexpr int kSmallWindowMargin = 48;

// The white outlined cancel mark that closes the dialog.
class CloseVideoButton : public QAbstractButton
{
public:
    explicit CloseVideoButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(kCloseSize, kCloseSize);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        ControlIcons::cancelOutlined().paint(painter, QRectF(rect()), Qt::white);
    }
};

// Black panel with a red error mark and "Failed".
class FailedPanel : public QWidget
{
public:
    explicit FailedPanel(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("videoFailedPanel"));
        auto *layout = new QVBoxLayout(this);
        layout->addStretch();
        auto *icon = new QWidget(this);
        icon->setFixedSize(48, 48);
        // The icon is a plain QWidget, so its mark is drawn from eventFilter() when its paint
        // event arrives.
        icon->installEventFilter(this);
        m_icon = icon;
        layout->addWidget(icon, 0, Qt::AlignHCenter);
        layout->addSpacing(16);
        auto *text = new QLabel(QStringLiteral("Failed"), this);
        text->setObjectName(QStringLiteral("videoFailedText"));
        QFont font = text->font();
        font.setPixelSize(18);
        text->setFont(font);
        text->setStyleSheet(QStringLiteral("color: white;"));
        layout->addWidget(text, 0, Qt::AlignHCenter);
        layout->addStretch();
        m_text = text;
    }

    // Before the browser is up the panel is a plain black player area.
    void setFailed(bool failed)
    {
        // Hiding both leaves just the rounded black background, which is how one panel serves as
        // both the waiting and the failed display.
        m_icon->setVisible(failed);
        m_text->setVisible(failed);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_icon && event->type() == QEvent::Paint) {
            QPainter painter(m_icon);
            painter.setRenderHint(QPainter::Antialiasing);
            ControlIcons::errorOutlined().paint(
                painter, QRectF(m_icon->rect()), QColor(0xF4, 0x43, 0x36));
            // Returning true ends the event here, so the icon's own paint handling does not run
            // after the mark is drawn.
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        painter.fillPath(path, Qt::black);
    }

private:
    QWidget *m_icon = nullptr;
    QLabel *m_text = nullptr;
};

} // namespace

QString YoutubePlayerPopup::userAgent()
{
    return QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, "
                          "like Gecko) Chrome/91.0.4472.124 Safari/537.36");
}

// Run in the page after each completed navigation. The shallow clone keeps the logo's classes, and
// so its styling, but not its listeners; the data attribute stops the copy from being taken for
// the logo again. The observer repeats the work when the player rebuilds its controls, and the
// window flag keeps it to one observer per document. It watches child changes only, so the style
// edits in hideButtons() do not trigger it, and the id check ends the round caused by the
// replacement itself.
QString YoutubePlayerPopup::customControlsScript()
{
    return QStringLiteral(R"JS(
(function () {
    var enterIcon = '<svg xmlns="http://www.w3.org/2000/svg" width="28" height="28" viewBox="0 0 24 24" fill="white"><path d="M7 14H5v5h5v-2H7v-3zm-2-4h2V7h3V5H5v5zm12 7h-3v2h5v-5h-2v3zM14 5v2h3v3h2V5h-5z"/></svg>';
    var exitIcon = '<svg xmlns="http://www.w3.org/2000/svg" width="28" height="28" viewBox="0 0 24 24" fill="white"><path d="M5 16h3v3h2v-5H5v2zm3-8H5v2h5V5H8v3zm6 11h2v-3h3v-2h-5v5zm2-11V5h-2v5h5V8h-3z"/></svg>';
    window.updateFullscreenIcon = function (on) {
        var button = document.getElementById('custom-fullscreen-btn');
        if (button) button.innerHTML = on ? exitIcon : enterIcon;
    };
    function replaceLogo() {
        var logo = document.querySelector('.ytp-youtube-button:not([data-talvyn-customized])');
        if (!logo || document.getElementById('custom-fullscreen-btn')) return;
        var copy = logo.cloneNode(false);
        copy.id = 'custom-fullscreen-btn';
        copy.style.width = 'auto';
        copy.style.padding = '0 8px';
        copy.style.position = 'relative';
        copy.style.top = '6px';
        copy.setAttribute('href', 'javascript:void(0)');
        copy.setAttribute('data-talvyn-customized', 'true');
        copy.innerHTML = enterIcon;
        copy.addEventListener('click', function (e) {
            e.preventDefault();
            e.stopPropagation();
            window.chrome.webview.postMessage({ message: 'toggle_fullscreen' });
        }, true);
        logo.parentNode.replaceChild(copy, logo);
    }
    function hideButtons() {
        document.querySelectorAll('.ytp-share-button, .ytp-watch-later-button').forEach(function (b) {
            b.style.display = 'none';
        });
    }
    hideButtons();
    replaceLogo();
    var controls = document.querySelector('.ytp-right-controls');
    if (controls && !window.__talvynControlsObserver) {
        window.__talvynControlsObserver = new MutationObserver(function () {
            hideButtons();
            if (!document.getElementById('custom-fullscreen-btn')) replaceLogo();
        });
        window.__talvynControlsObserver.observe(controls, { childList: true, subtree: true });
    }
})();
)JS");
}

// A key pressed while the page has focus goes to the page, so the page has to report Escape
// itself. handleMessage() acts on it only in fullscreen.
QString YoutubePlayerPopup::escapeScript()
{
    return QStringLiteral(R"JS(
document.addEventListener('keydown', function (e) {
    if (e.key === 'Escape') window.chrome.webview.postMessage({ message: 'escape_pressed' });
});
)JS");
}

// Members are built in declaration order: m_player must precede m_stack and m_failedPanel, which
// take it as their parent.
YoutubePlayerPopup::YoutubePlayerPopup(QString videoUrl, QWidget *parent)
    : QWidget(parent)
    , m_videoUrl(std::move(videoUrl))
    , m_player(new QWidget(this))
    , m_stack(new QStackedLayout(m_player))
    , m_failedPanel(new FailedPanel(m_player))
    , m_closeButton(new CloseVideoButton(this))
{
    setObjectName(QStringLiteral("youtubePlayerPopup"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    m_player->setObjectName(QStringLiteral("videoPlayerArea"));
    m_closeButton->setObjectName(QStringLiteral("videoCloseButton"));
    m_closeButton->setAccessibleName(QStringLiteral("Tutup"));
    m_closeButton->setToolTip(QStringLiteral("Tutup"));
    m_stack->addWidget(m_failedPanel);
    // m_closeButton is stored as a QWidget pointer, so the cast is needed to reach the clicked
    // signal.
    connect(static_cast<QAbstractButton *>(m_closeButton), &QAbstractButton::clicked, this, [this] {
        ModalLayer::closeDialogOf(this);
    });
    m_controller = WebControllerFactory::create(this);
    // m_ready starts true, so this first refresh shows the black panel without the error mark
    // until the browser's view joins the stack.
    refresh();
    initPlatformState();
}

YoutubePlayerPopup::~YoutubePlayerPopup()
{
    if (m_controller) {
        // Disconnecting comes first, so that signals raised by the blank page or by the deletion
        // cannot call into a popup that is being destroyed.
        disconnect(m_controller, nullptr, this, nullptr);
        m_controller->loadUrl(QStringLiteral("about:blank"));
        delete m_controller;
    }
}

QCoro::Task<> YoutubePlayerPopup::initPlatformState()
{
    // Both guards live in the coroutine's frame, so they can still be tested after the wait, when
    // the popup and its members may be gone.
    QPointer<YoutubePlayerPopup> self(this);
    m_embedUrl = YoutubeHelper::getEmbedUrl(m_videoUrl);
    QPointer<WebController> controller = m_controller;
    const bool ready = co_await WebController::whenReady(controller);
    if (!self)
        co_return;
    // Reached only while the popup lives, so m_ready may be written. A controller that vanished
    // during the wait counts as a failed start, like one that reports it is not ready.
    if (!ready || !controller) {
        qCWarning(lcVideo,
                  "err: %s",
                  qPrintable(controller ? controller->initError() : QStringLiteral("no browser")));
        m_ready = false;
        refresh();
        co_return;
    }
    // Signals and user agent are set before loadUrl(), so the first request carries the agent and
    // its completion is not missed.
    connect(controller, &WebController::webMessage, this, &YoutubePlayerPopup::handleMessage);
    controller->setUserAgent(userAgent());
    connect(controller, &WebController::loadingStateChanged, this, [this](WebLoadingState state) {
        if (state == WebLoadingState::navigationCompleted)
            onNavigationCompleted();
    });
    if (QWidget *view = controller->view()) {
        // Adding the view makes it a child of m_player, so the rounded mask set there clips it
        // too. refresh() shows a view only once it is in this stack.
        m_stack->addWidget(view);
        view->setObjectName(QStringLiteral("videoWebView"));
    }
    controller->loadUrl(m_embedUrl);
    refresh();
}

QCoro::Task<> YoutubePlayerPopup::onNavigationCompleted()
{
    QPointer<YoutubePlayerPopup> self(this);
    QPointer<WebController> controller = m_controller;
    if (!controller)
        co_return;
    co_await controller->evaluate(customControlsScript());
    // The next step needs just the controller, so that is what is checked here; the popup itself
    // is checked before refresh().
    if (!controller)
        co_return;
    co_await controller->evaluate(escapeScript());
    if (self)
        refresh();
}

void YoutubePlayerPopup::handleMessage(const QJsonValue &message, const QString &origin)
{
    // Only the player's own page may drive the dialog.
    const QString expected = UrlOrigin::of(QUrl(AppEnvironment::instance().videoEmbedBaseUrl()));
    if (origin != expected || !message.isObject() || !m_controller)
        return;
    // A missing or non-text "message" gives an empty string, which matches neither command and is
    // ignored.
    const QString text = message.toObject().value(QLatin1String("message")).toString();
    if (text == QLatin1String("toggle_fullscreen")) {
        setFullscreen(!m_fullscreen);
    } else if (text == QLatin1String("escape_pressed") && m_fullscreen) {
        setFullscreen(false);
    }
}

void YoutubePlayerPopup::setFullscreen(bool on)
{
    // Set before the calls below, because sizeHint(), the cross's visibility and the layout all
    // read it.
    m_fullscreen = on;
    // The layer that shows the dialog sizes it by its hint again.
    updateGeometry();
    refresh();
    // The script tests for the function first, so a page where the controls script has not run yet
    // ignores the call.
    if (m_controller)
        m_controller->runScript(
            QStringLiteral("window.updateFullscreenIcon && window.updateFullscreenIcon(%1);")
                .arg(on ? QStringLiteral("true") : QStringLiteral("false")));
}

void YoutubePlayerPopup::refresh()
{
    QWidget *view = m_controller && m_ready ? m_controller->view() : nullptr;
    m_stack->setCurrentWidget(view && m_stack->indexOf(view) >= 0 ? view : m_failedPanel);
    // The cast relies on the constructor always creating m_failedPanel as a FailedPanel.
    static_cast<FailedPanel *>(m_failedPanel)->setFailed(!m_ready);
    m_closeButton->setVisible(!m_fullscreen);
    layoutChildren();
    update();
}

QSize YoutubePlayerPopup::playerSizeWithin(QSize room) const
{
    if (m_fullscreen)
        return room;
    // The box around the player keeps the close cross's room; a window that
    // cannot hold the player at its size shrinks it, keeping its 16:9.
    const QSize free = room - QSize(kExtraWidth, kExtraHeight);
    // The tighter side sets the scale, and 1.0 caps it at full size. A 594 x 346 box leaves 544 x
    // 306, so the scale is 0.5 and the player 544 x 306. A box smaller than the extra room is
    // clamped to zero rather than going negative.
    const double scale = std::min({1.0,
                                   double(std::max(0, free.width())) / playerWidth,
                                   double(std::max(0, free.height())) / playerHeight});
    return {int(std::floor(playerWidth * scale)), int(std::floor(playerHeight * scale))};
}

QSize YoutubePlayerPopup::sizeHint() const
{
    // The whole window in fullscreen; otherwise the box of the largest player
    // the window holds.
    const QSize room = parentWidget()
                           ? parentWidget()->size()
                           : QSize(playerWidth + kExtraWidth, playerHeight + kExtraHeight);
    if (m_fullscreen)
        return room;
    // A margin round the box: a small window shows it centred on the dimmed
    // page, not edge to edge with its cross over the window's own bar.
    const QSize margins(2 * kSmallWindowMargin, 2 * kSmallWindowMargin);
    // The extra room is added back because playerSizeWithin() takes it off. A 1920 x 1080 parent
    // gives the full player and a hint of 1138 x 652; a 690 x 600 one gives 594 x 504 after
    // margins, a 544 x 306 player and a hint of 594 x 346.
    return playerSizeWithin(room - margins) + QSize(kExtraWidth, kExtraHeight);
}

void YoutubePlayerPopup::layoutChildren()
{
    const QSize player = playerSizeWithin(size());
    // The player at the box's bottom-left corner, the cross just outside its top-right one.
    const int top = height() - player.height();
    m_player->setGeometry(0, top, player.width(), player.height());
    // In a 1138 x 652 box the player starts at y 40 and the cross sits at (1088, 0). A box taller
    // than needed keeps the cross next to the player, not at the box's top.
    m_closeButton->move(player.width(), std::max(0, top - kExtraHeight));
    // The player's corners are clipped to the radius outside fullscreen.
    if (m_fullscreen) {
        m_player->clearMask();
    } else {
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(player)), kRadius, kRadius);
        m_player->setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
}

void YoutubePlayerPopup::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // setFullscreen() lays out at the size held at that moment, so the children must be placed
    // again whenever a new size arrives.
    layoutChildren();
}

void YoutubePlayerPopup::paintEvent(QPaintEvent *)
{
    // Transparent: only the player and the close mark are drawn.
}

#include "window_loss_watch.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>

#include <cstdint>

Q_LOGGING_CATEGORY(lcWindowLoss, "talvyn.window")

namespace {

// The X11 protocol's DestroyNotify event as it comes off the wire (the layout
// of xcb_destroy_notify_event_t); the event number is the protocol's 17.
struct DestroyNotify
{
    std::uint8_t responseType;
    std::uint8_t pad0;
    std::uint16_t sequence;
    std::uint32_t event;
    std::uint32_t window;
};
constexpr std::uint8_t kDestroyNotify = 17;

} // namespace

WindowLossWatch::WindowLossWatch(QWidget *window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowLossWatch::~WindowLossWatch()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool WindowLossWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_lost || !m_window || eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *event = static_cast<const DestroyNotify *>(message);
    if ((event->responseType & 0x7f) != kDestroyNotify)
        return false;
    // The window's own handle, read without making one: a window that Qt
    // destroyed itself (at the end of the run) has none any more.
    const WId own = m_window->internalWinId();
    if (!own || event->window != own)
        return false;
    m_lost = true;
    qCWarning(lcWindowLoss, "the window was destroyed from outside; the app ends");
    // From the event loop: Qt goes on handling this event after the filter.
    QMetaObject::invokeMethod(this, &WindowLossWatch::lost, Qt::QueuedConnection);
    return false;
}

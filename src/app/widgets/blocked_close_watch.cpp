#include "blocked_close_watch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWindow>

#include <cstdint>

#ifdef TALVYN_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace {

#ifdef TALVYN_HAS_XCB
// The atom of that name on the app's X connection; 0 when there is none.
quint32 atomNamed(const QByteArray &name)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return 0;
    // Qt named these when it made its first window: the answer is at hand.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, name.size(), name.constData()), nullptr);
    const quint32 atom = reply ? reply->atom : 0;
    free(reply);
    return atom;
}
#endif

// The X11 protocol's ClientMessage event of format 32 as it comes off the
// wire (the layout of xcb_client_message_event_t); the event number is 33.
struct ClientMessage
{
    std::uint8_t responseType;
    std::uint8_t format;
    std::uint16_t sequence;
    std::uint32_t window;
    std::uint32_t type;
    std::uint32_t data32[5];
};
constexpr std::uint8_t kClientMessage = 33;

} // namespace

BlockedCloseWatch::BlockedCloseWatch(QWidget *window)
    : QObject(window)
    , m_window(window)
{
#ifdef TALVYN_HAS_XCB
    m_protocols = atomNamed(QByteArrayLiteral("WM_PROTOCOLS"));
    m_deleteWindow = atomNamed(QByteArrayLiteral("WM_DELETE_WINDOW"));
#endif
    if (m_protocols && m_deleteWindow)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

BlockedCloseWatch::~BlockedCloseWatch()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool BlockedCloseWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!m_window || eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *event = static_cast<const ClientMessage *>(message);
    if ((event->responseType & 0x7f) != kClientMessage || event->format != 32 ||
        event->type != m_protocols || event->data32[0] != m_deleteWindow)
        return false;
    const WId own = m_window->internalWinId();
    if (!own || event->window != own)
        return false;
    // Only a blocked window's close is lost; any other reaches the window.
    const QWindow *modal = QGuiApplication::modalWindow();
    if (!modal || modal == m_window->windowHandle())
        return false;
    QMetaObject::invokeMethod(this, &BlockedCloseWatch::closeAsked, Qt::QueuedConnection);
    return false;
}

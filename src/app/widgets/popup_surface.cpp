/*
 * Prepares a popup's window for rounded corners, by translucency where the display can show it and
 * by a cut window shape where it cannot. setUp asks translucencyWorks, which prefers a forced
 * answer, then on xcb looks for a compositor, and otherwise says yes. On a no, a BoxMask filters
 * the popup's events and recuts its mask at each show or resize.
 */
#include "popup_surface.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <QWidget>

#ifdef TALVYN_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace {

std::optional<bool> g_forced;

#ifdef TALVYN_HAS_XCB
// A compositing manager owns the selection _NET_WM_CM_S<screen>.
bool x11HasCompositor()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    // With no connection to ask, translucency is assumed; a failed reply below counts as no
    // compositor instead.
    if (!connection)
        return true;
    const QByteArray name = QByteArrayLiteral("_NET_WM_CM_S0");
    // The 1 means only if it exists: a name nobody has interned yields XCB_ATOM_NONE. Replies are
    // the caller's to free.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, name.size(), name.constData()), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    free(atom);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_NONE;
    free(owner);
    return owned;
}
#endif

// Keeps the popup's window cut to its rounded box as it changes size.
class BoxMask : public QObject
{
public:
    // The popup is the QObject parent and deletes this filter, so setUp keeps no pointer.
    BoxMask(QWidget *popup, double radius, int inset)
        : QObject(popup)
        , m_radius(radius)
        , m_inset(inset)
    {
        popup->installEventFilter(this);
        apply(popup);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            apply(static_cast<QWidget *>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    void apply(QWidget *popup) const
    {
        QPainterPath box;
        // A 200 by 100 popup with inset 8 keeps a 184 by 84 box starting at (8, 8).
        box.addRoundedRect(QRectF(popup->rect().adjusted(m_inset, m_inset, -m_inset, -m_inset)),
                           m_radius,
                           m_radius);
        popup->setMask(QRegion(box.toFillPolygon().toPolygon()));
    }

    double m_radius;
    int m_inset;
};

} // namespace

namespace PopupSurface {

bool translucencyWorks()
{
    if (g_forced)
        return *g_forced;
#ifdef TALVYN_HAS_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Asked once per process; the forced answer is tested earlier, so it still overrides this
        // cached one.
        static const bool composited = x11HasCompositor();
        return composited;
    }
#endif
    return true;
}

void setTranslucencyForTests(std::optional<bool> works)
{
    g_forced = works;
}

void setUp(QWidget *popup, double radius, int inset)
{
    if (translucencyWorks())
        popup->setAttribute(Qt::WA_TranslucentBackground);
    else
        new BoxMask(popup, radius, inset);
}

} // namespace PopupSurface

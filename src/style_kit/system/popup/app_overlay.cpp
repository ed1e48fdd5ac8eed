/*
 * Keeps passing surfaces in place above a window. Window resizes and the surfaces' layout requests
 * arrive in eventFilter() and lead to relayout(), which applies each stored placement rule again.
 */
#include "app_overlay.h"

#include <QEvent>

AppOverlay::AppOverlay(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("appOverlay"));
    // The layer and everything on it let the pointer through: a toast never
    // blocks the page under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(window->rect());
    window->installEventFilter(this);
}

AppOverlay *AppOverlay::of(QWidget *context)
{
    if (!context)
        return nullptr;
    QWidget *window = context->window();
    // Direct children only, so an overlay belonging to a window nested deeper is not taken for
    // this one.
    if (auto *found = window->findChild<AppOverlay *>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    return new AppOverlay(window);
}

void AppOverlay::insert(QWidget *surface, Placement placement)
{
    // Reparenting hides a widget, hence the explicit show() further down.
    surface->setParent(this);
    surface->installEventFilter(this);
    m_entries.append({surface, std::move(placement)});
    setGeometry(parentWidget()->rect());
    show();
    raise();
    surface->show();
    relayout();
}

void AppOverlay::relayout()
{
    // Must precede the loop, which uses each surface without a null check; a deleted surface
    // leaves a null QPointer.
    m_entries.removeIf([](const Entry &entry) { return entry.surface.isNull(); });
    for (const Entry &entry : std::as_const(m_entries))
        entry.surface->setGeometry(entry.placement(rect(), entry.surface));
}

bool AppOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        relayout();
    } else if (event->type() == QEvent::LayoutRequest && watched != parentWidget()) {
        relayout();
    }
    // The event is passed on, so the window and the surfaces still handle it themselves.
    return QWidget::eventFilter(watched, event);
}

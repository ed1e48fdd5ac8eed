/*
 * Makes each registered object on its first read and destroys them in reverse order. A made object
 * is owned twice, by its slot and by m_creationOrder.
 */
#include "app_providers.h"

#include "utils/ancestor_lookup.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcProviders, "talvyn.state.providers")

AppProviders::AppProviders(QObject *parent)
    : QObject(parent)
{}

AppProviders::~AppProviders()
{
    // Slots give up their shares first, so that each pop_back() below releases the registry's last
    // one, newest first.
    for (Slot &slot : m_slots)
        slot.object.reset();
    while (!m_creationOrder.empty())
        m_creationOrder.pop_back();
}

void *AppProviders::object(std::type_index type)
{
    for (Slot &slot : m_slots) {
        if (slot.type != type)
            continue;
        if (!slot.object) {
            // A factory that reads another type gets that object recorded first, hence destroyed
            // after this one.
            slot.object = slot.make();
            m_creationOrder.push_back(slot.object);
        }
        return slot.object.get();
    }
    qCWarning(lcProviders, "no app-wide object of type %s is registered", type.name());
    return nullptr;
}

const AppProviders::Slot *AppProviders::find(std::type_index type) const
{
    for (const Slot &slot : m_slots) {
        if (slot.type == type)
            return &slot;
    }
    return nullptr;
}

AppProviders *AppProviders::of(const QObject *view)
{
    return findInAncestors<AppProviders>(view);
}

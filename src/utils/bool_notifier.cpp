/*
 * Stores the flag before emitting changed, so slots read the new value.
 */
#include "bool_notifier.h"

BoolNotifier::BoolNotifier(bool value, QObject *parent)
    : QObject(parent)
    , m_value(value)
{}

void BoolNotifier::setValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT changed();
}

/*
 * Stores the new text before emitting, so a slot reading value() sees it; no value and an empty
 * text differ.
 */
#include "optional_text_notifier.h"

OptionalTextNotifier::OptionalTextNotifier(std::optional<QString> value, QObject *parent)
    : QObject(parent)
    , m_value(std::move(value))
{}

void OptionalTextNotifier::setValue(std::optional<QString> value)
{
    if (value == m_value)
        return;
    m_value = std::move(value);
    Q_EMIT changed();
}

/*
 * Stores the new file before emitting, so a slot reading value() sees it; equality compares every
 * PickedFile field.
 */
#include "picked_file_notifier.h"

PickedFileNotifier::PickedFileNotifier(std::optional<PickedFile> value, QObject *parent)
    : QObject(parent)
    , m_value(std::move(value))
{}

void PickedFileNotifier::setValue(std::optional<PickedFile> value)
{
    if (value == m_value)
        return;
    m_value = std::move(value);
    Q_EMIT changed();
}

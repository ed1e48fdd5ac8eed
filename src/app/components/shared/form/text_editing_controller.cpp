/*
 * Funnels later writes through setValue, which stores both members before it signals.
 */
#include "text_editing_controller.h"

#include <algorithm>

TextEditingController::TextEditingController(const QString &text, QObject *parent)
    : QObject(parent)
    , m_text(text)
    , m_cursor(int(text.size()))
{}

void TextEditingController::setText(const QString &text)
{
    setValue(text, int(text.size()));
}

void TextEditingController::setValue(const QString &text, int cursorPosition)
{
    // With "abc", 9 becomes 3 and -1 becomes 0, so the comparison sees the cursor that would be
    // stored.
    const int cursor = std::clamp(cursorPosition, 0, int(text.size()));
    if (text == m_text && cursor == m_cursor)
        return;
    m_text = text;
    m_cursor = cursor;
    Q_EMIT changed();
}

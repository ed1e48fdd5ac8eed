/*
 * Shows a number keypad whose three callbacks do nothing, and names its keys by number.
 */
#include "keypad_list_screen.h"

#include "style_kit/app/components/keypad/app_number_keypad.h"

#include <QAbstractButton>

KeypadListScreen::KeypadListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
    , m_keypad(new AppNumberKeypad([](int) {}, [] {}, [] {}))
{
    setObjectName(QStringLiteral("keypadListScreen"));
    setUnfocusOnBackgroundTap(true);
    addHeading(QStringLiteral("Keypad Pin"));
    m_keypad->setObjectName(QStringLiteral("galleryKeypad"));
    for (int number = 1; number <= 12; ++number) {
        // A number without a key is skipped and a name already set is kept; an unnamed key 5
        // becomes galleryKeypadKey5.
        if (QAbstractButton *key = m_keypad->key(number); key && key->objectName().isEmpty())
            key->setObjectName(QStringLiteral("galleryKeypadKey%1").arg(number));
    }
    addWidget(m_keypad);
    finishColumn();
}

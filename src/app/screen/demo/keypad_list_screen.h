#pragma once

#include "gallery_page.h"

class AppNumberKeypad;

// Gallery page: the kit's PIN keypad; its keys only show their press feedback.
class KeypadListScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit KeypadListScreen(QWidget *parent = nullptr);

    AppNumberKeypad *keypad() const { return m_keypad; }

private:
    AppNumberKeypad *m_keypad;
};

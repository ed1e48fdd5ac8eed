#include "focus_look.h"

#include <QApplication>
#include <QWidget>

namespace {
// Until an aid tells otherwise, the keys are taken to be in use.
bool g_keysInUse = true;
} // namespace

bool FocusLook::shows(const QWidget *control)
{
    return control && control->hasFocus() && g_keysInUse;
}

bool FocusLook::keysInUse()
{
    return g_keysInUse;
}

void FocusLook::setKeysInUse(bool inUse)
{
    if (g_keysInUse == inUse)
        return;
    g_keysInUse = inUse;
    if (QWidget *focused = QApplication::focusWidget())
        focused->update();
}

void FocusLook::followFocusAlone()
{
    setKeysInUse(true);
}

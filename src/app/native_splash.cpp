/*
 * Holds one app-wide flag; removed() goes out only when remove() ends a preserved state.
 */
#include "native_splash.h"

NativeSplash &NativeSplash::instance()
{
    static auto *splash = new NativeSplash;
    return *splash;
}

void NativeSplash::preserve()
{
    m_preserved = true;
}

void NativeSplash::remove()
{
    if (!m_preserved)
        return;
    m_preserved = false;
    Q_EMIT removed();
}

/*
 * Gives screens opaque colours by role, built anew on each call. The literals repeat values of
 * AppColors without referring to it, so a changed colour there has to be changed here too to keep
 * them alike.
 */
#pragma once

#include <QColor>

// Colours that screens name by role, one line each.
namespace AppNamedColors {
inline QColor textHeading()
{
    return QColor(0xFF0E1E35);
}
inline QColor textBody()
{
    return QColor(0xFF616469);
}
inline QColor textMuted()
{
    return QColor(0xFF91979D);
}
inline QColor danger()
{
    return QColor(0xFFB02222);
}
inline QColor dangerBackground()
{
    return QColor(0xFFF7E9E9);
}
inline QColor cardBorder()
{
    return QColor(0xFFE0E4E8);
}
inline QColor footerBackground()
{
    return QColor(0xFFFAFAFA);
}
inline QColor progressDone()
{
    return QColor(0xFF3BC14A);
}
inline QColor progressRunning()
{
    return QColor(0xFF1B658C);
}
inline QColor separatorGrey()
{
    return QColor(0xFFD9D9D9);
}
} // namespace AppNamedColors

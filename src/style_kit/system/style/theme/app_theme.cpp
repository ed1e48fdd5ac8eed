/*
 * Keeps a light and a dark theme and switches a current copy between them by comparing values.
 */
#include "app_theme.h"

#include "app_colors.h"

#include <QPointer>

namespace {
// QPointer turns null when the holder is destroyed, so active() then falls back to the built-in
// one.
QPointer<AppTheme> g_active;
}

AppTheme::AppTheme(QObject *parent)
    : AppTheme(AppThemeData::light(), AppThemeData::dark(), parent)
{}

AppTheme::AppTheme(AppThemeData light, AppThemeData dark, QObject *parent)
    : QObject(parent)
    , m_light(std::move(light))
    , m_dark(std::move(dark))
    , m_current(m_light)
{}

AppTheme *AppTheme::active()
{
    if (g_active)
        return g_active;
    static AppTheme *const builtIn = new AppTheme;
    return builtIn;
}

void AppTheme::setActive(AppTheme *theme)
{
    g_active = theme;
}

void AppTheme::toggleTheme()
{
    // The status-bar overlay style of mobile platforms has no counterpart on the desktop.
    m_current = m_current == m_light ? m_dark : m_light;
    // Comes after the assignment, so directly connected slots already read the new theme.
    Q_EMIT changed();
}

QColor AppTheme::dynamicTextBlack() const
{
    if (m_current.bodySmallText && m_current.bodySmallText->isValid())
        return *m_current.bodySmallText;
    return QColor(AppColors::black);
}

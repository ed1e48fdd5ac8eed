#pragma once

#include "app_theme_data.h"

#include <QObject>

/*
 * The kit's theme holder: a light and a dark theme, light at start, and one
 * `changed` signal after each switch. The root view owns the app's holder and
 * makes it the active one before it builds any view; the kit's controls read
 * their fallback colours from the active holder and repaint on `changed`.
 * Without an installed holder the controls use a built-in light one.
 */
class AppTheme : public QObject
{
    Q_OBJECT

public:
    explicit AppTheme(QObject *parent = nullptr);
    AppTheme(AppThemeData light, AppThemeData dark, QObject *parent = nullptr);

    // The holder the kit's controls read: the installed one, else the built-in one.
    static AppTheme *active();
    // nullptr returns to the built-in holder. The caller keeps ownership.
    static void setActive(AppTheme *theme);

    const AppThemeData &themeData() const { return m_current; }
    const AppThemeData &lightTheme() const { return m_light; }
    const AppThemeData &darkTheme() const { return m_dark; }
    bool isDark() const { return m_current == m_dark; }

    void toggleTheme();

    // The small body text colour, black when the theme gives none.
    QColor dynamicTextBlack() const;
    QColor dynamicPrimaryColor() const { return m_current.primary; }
    QColor dynamicPrimaryColorDark() const { return m_current.primaryDark; }
    QColor dynamicGreyColor() const { return m_current.divider; }
    QColor dynamicCardBgColor() const { return m_current.card; }
    QColor dynamicScaffoldBgColor() const { return m_current.scaffoldBackground; }

Q_SIGNALS:
    void changed();

private:
    AppThemeData m_light;
    AppThemeData m_dark;
    AppThemeData m_current;
};

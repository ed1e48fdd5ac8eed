#pragma once

#include <QColor>

#include <optional>

/*
 * One theme as the kit's controls read it: the colours they take when a caller
 * gives none. Both themes of AppTheme carry the brand palette.
 */
struct AppThemeData
{
    // The fill and 1-px border of the kit's filled button when it is given no colours.
    struct ButtonStyle
    {
        QColor background;
        QColor border;
        bool operator==(const ButtonStyle &) const = default;
    };

    bool isDark = false;
    QColor primary;
    QColor primaryDark;
    QColor onPrimary;
    QColor divider;
    QColor card;
    QColor scaffoldBackground;
    QColor icon;
    // Small and large body text colours of the theme's typography; either may be missing.
    std::optional<QColor> bodySmallText;
    std::optional<QColor> bodyLargeText;
    std::optional<ButtonStyle> elevatedButton;

    static AppThemeData light();
    static AppThemeData dark();

    bool operator==(const AppThemeData &) const = default;
};

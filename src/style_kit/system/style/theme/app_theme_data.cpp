/*
 * Builds both themes as plain values from AppColors. AppTheme compares whole themes to toggle and
 * to answer isDark(), so the two must differ somewhere; the isDark field alone already guarantees
 * that.
 */
#include "app_theme_data.h"

#include "app_colors.h"

AppThemeData AppThemeData::light()
{
    AppThemeData t;
    t.isDark = false;
    t.primary = QColor(AppColors::themePrimary);
    t.primaryDark = QColor(AppColors::darkText);
    t.onPrimary = QColor(AppColors::onPrimary);
    t.divider = QColor(AppColors::divider);
    t.card = QColor(AppColors::card);
    t.scaffoldBackground = QColor(AppColors::white);
    t.icon = QColor(AppColors::onSurface);
    t.bodySmallText = QColor(AppColors::onSurface);
    t.bodyLargeText = QColor(AppColors::onSurface);
    // Border and background share one colour, so the 1-px border blends into the fill.
    t.elevatedButton =
        ButtonStyle{QColor(AppColors::themePrimary), QColor(AppColors::themePrimary)};
    return t;
}

AppThemeData AppThemeData::dark()
{
    AppThemeData t;
    t.isDark = true;
    t.primary = QColor(AppColors::darkThemePrimary);
    // The light theme's primary serves here as the darker companion of the paler darkThemePrimary.
    t.primaryDark = QColor(AppColors::themePrimary);
    t.onPrimary = QColor(AppColors::onPrimary);
    t.divider = QColor(AppColors::dimGrey);
    t.card = QColor(AppColors::grey800);
    t.scaffoldBackground = QColor(AppColors::darkThemeBackground);
    t.icon = QColor(AppColors::onPrimary);
    t.bodySmallText = QColor(AppColors::onPrimary);
    t.bodyLargeText = QColor(AppColors::onPrimary);
    t.elevatedButton = ButtonStyle{QColor(AppColors::secondary), QColor(AppColors::secondary)};
    return t;
}

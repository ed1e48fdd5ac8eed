#include "app_theme_data.h"

AppThemeData AppThemeData::light()
{
    AppThemeData t;
    t.isDark = false;
    t.primary = QColor(0xFF1C3C6B);
    t.primaryDark = QColor(0xFF0E1E35);
    t.onPrimary = QColor(0xFFF8F9FA);
    t.divider = QColor(0xFFF0F2F4);
    t.card = QColor(0xFFFDFDFD);
    t.scaffoldBackground = QColor(0xFFFFFFFF);
    t.icon = QColor(0xFF161616);
    t.bodySmallText = QColor(0xFF161616);
    t.bodyLargeText = QColor(0xFF161616);
    t.elevatedButton = ButtonStyle{QColor(0xFF1C3C6B), QColor(0xFF1C3C6B)};
    return t;
}

AppThemeData AppThemeData::dark()
{
    AppThemeData t;
    t.isDark = true;
    t.primary = QColor(0xFF8D9DB5);
    t.primaryDark = QColor(0xFF1C3C6B);
    t.onPrimary = QColor(0xFFF8F9FA);
    t.divider = QColor(0xFF707070);
    t.card = QColor(0xFF424242);
    t.scaffoldBackground = QColor(0xFF121212);
    t.icon = QColor(0xFFF8F9FA);
    t.bodySmallText = QColor(0xFFF8F9FA);
    t.bodyLargeText = QColor(0xFFF8F9FA);
    t.elevatedButton = ButtonStyle{QColor(0xFF94B6D6), QColor(0xFF94B6D6)};
    return t;
}

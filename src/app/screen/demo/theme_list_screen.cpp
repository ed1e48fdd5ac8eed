#include "theme_list_screen.h"

#include "gallery_switch.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QHBoxLayout>

ThemeListScreen::ThemeListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
    , m_switch(new GallerySwitch)
{
    setObjectName(QStringLiteral("themeListScreen"));
    m_switch->setObjectName(QStringLiteral("darkModeSwitch"));

    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(AppText::headline(QStringLiteral("Dark Mode")), 1);
    layout->addWidget(m_switch);
    addWidget(row);
    finishColumn();

    connect(m_switch, &QAbstractButton::clicked, this, [this](bool on) {
        // The active holder is the root view's: every screen follows it.
        AppTheme::active()->toggleTheme();
        m_isDark = on;
        refresh();
    });
    // The theme is the app's; whoever switched it, the page shows where it is.
    connect(AppTheme::active(), &AppTheme::changed, this, &ThemeListScreen::refresh);
    refresh();
}

void ThemeListScreen::refresh()
{
    m_isDark = AppTheme::active()->isDark();
    m_switch->setChecked(m_isDark);
}

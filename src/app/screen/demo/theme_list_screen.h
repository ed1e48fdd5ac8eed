#pragma once

#include "gallery_page.h"

class GallerySwitch;

// Gallery page: the dark-mode switch, which swaps the whole app's theme for this run.
class ThemeListScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit ThemeListScreen(QWidget *parent = nullptr);

    bool isDarkShown() const { return m_isDark; }
    GallerySwitch *darkModeSwitch() const { return m_switch; }

private:
    void refresh();

    bool m_isDark = false;
    GallerySwitch *m_switch;
};

#pragma once

#include "gallery_page.h"

class AppBottomNavigationBar;

// Gallery page: an empty body over the kit's bottom navigation bar.
class NavigationListScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit NavigationListScreen(QWidget *parent = nullptr);

    int currentIndex() const { return m_currentIndex; }
    AppBottomNavigationBar *bar() const { return m_bar; }

private:
    int m_currentIndex = 0;
    AppBottomNavigationBar *m_bar;
};

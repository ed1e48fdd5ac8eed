#pragma once

#include "gallery_page.h"

class AppTabBarView;
class AppTabController;

// Gallery page: three of the kit's tab bars (texts, icons, texts with icons) on coloured bands.
class TabListScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit TabListScreen(QWidget *parent = nullptr);

    AppTabController *textTabController() const { return m_textTabController; }
    AppTabController *iconTabController() const { return m_iconTabController; }
    AppTabController *textIconTabController() const { return m_textIconTabController; }

private:
    QWidget *textTabBarView();
    QWidget *iconTabBarView();
    QWidget *textIconTabBarView();

    AppTabController *m_textTabController;
    AppTabController *m_iconTabController;
    AppTabController *m_textIconTabController;
};

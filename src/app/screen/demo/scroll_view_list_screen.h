#pragma once

#include "gallery_page.h"

class AppNestedWithSubHeaderScrollView;
class AppSingleChildScrollView;

// Gallery page: the kit's two scroll views, each in half of the page's free height.
class ScrollViewListScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit ScrollViewListScreen(QWidget *parent = nullptr);

    AppSingleChildScrollView *singleChildScrollView() const { return m_single; }
    AppNestedWithSubHeaderScrollView *nestedScrollView() const { return m_nested; }

private:
    AppSingleChildScrollView *m_single;
    AppNestedWithSubHeaderScrollView *m_nested;
};

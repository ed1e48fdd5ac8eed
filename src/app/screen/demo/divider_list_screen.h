#pragma once

#include "gallery_page.h"

// Gallery page: the kit's plain, dotted and custom-sized dividers.
class DividerListScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit DividerListScreen(QWidget *parent = nullptr);
};

#pragma once

#include "gallery_page.h"

// Gallery page: one sample of every style of the kit's type scale, named after it.
class TextListScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit TextListScreen(QWidget *parent = nullptr);
};

#pragma once

#include "gallery_page.h"

// Gallery page: the eight layouts of the kit's list tile.
class ListItemScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit ListItemScreen(QWidget *parent = nullptr);
};

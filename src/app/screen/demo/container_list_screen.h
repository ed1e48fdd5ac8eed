#pragma once

#include "gallery_page.h"

// Gallery page: the kit's one-line grey placeholders of four text styles.
class ContainerListScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit ContainerListScreen(QWidget *parent = nullptr);
};

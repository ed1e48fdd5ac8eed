#pragma once

#include "gallery_page.h"

// Gallery page: an image of the app's assets and a network image of the kit.
class ImageListScreen : public GalleryPage
{
    Q_OBJECT

public:
    static const QString assetSample;
    static const QString networkSample;

    explicit ImageListScreen(QWidget *parent = nullptr);
};

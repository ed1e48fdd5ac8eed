#pragma once

#include "gallery_page.h"

// Gallery page: the kit's waiting card and its placeholder over a loading view.
class LoadingListScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit LoadingListScreen(QWidget *parent = nullptr);

private:
    QWidget *loadingItemView(QWidget *loader, const QString &title);
};

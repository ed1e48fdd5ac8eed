#pragma once

#include "gallery_page.h"

class AppBarHeader;

// Gallery page: the kit's six top bars, each under its name; their back actions do nothing.
class HeaderListScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit HeaderListScreen(QWidget *parent = nullptr);

private:
    QWidget *headerItemView(AppBarHeader *appBar, const QString &title);
};

#pragma once

#include "gallery_page.h"

#include <QCoro/QCoroTask>

// Gallery page: a button that opens the kit's error page as a window-filling dialog.
class ErrorListScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit ErrorListScreen(QWidget *parent = nullptr);

    // Completes when the error page has been closed with its button.
    QCoro::Task<> errorDialog();
};

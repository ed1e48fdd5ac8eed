#pragma once

#include "gallery_page.h"

#include <functional>

class AppElevatedButton;

// Gallery page: buttons that open the kit's bottom sheets, prepared dialogs and toasts.
class PopupListScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit PopupListScreen(QWidget *parent = nullptr);

private:
    void addButton(const QString &label, const QString &name, std::function<void()> action);
    QWidget *fullScreenPage() const;
};

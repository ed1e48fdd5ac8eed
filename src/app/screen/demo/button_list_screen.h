#pragma once

#include "gallery_page.h"

#include <functional>
#include <optional>

class AppDropdown;

/*
 * Gallery page: every variant of the kit's elevated, text and icon buttons
 * (a tap shows a toast naming the button) and the kit's dropdown, which
 * keeps its choice for as long as the gallery is open.
 */
class ButtonListScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit ButtonListScreen(QWidget *parent = nullptr);

    std::optional<QString> dropdownChoice() const { return m_dropdownChoice; }
    AppDropdown *dropdown() const { return m_dropdown; }

private:
    std::function<void()> ctaToast(const QString &text);

    std::optional<QString> m_dropdownChoice;
    AppDropdown *m_dropdown = nullptr;
};

#pragma once

#include "gallery_page.h"

class AppElevatedButton;
class AppText;

/*
 * Gallery page: a translated sample text and a button that switches the
 * app's language between Indonesian and English for this run. Its texts
 * are looked up again whenever the language changes.
 */
class LocalizationListScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit LocalizationListScreen(QWidget *parent = nullptr);

    AppElevatedButton *changeButton() const { return m_button; }
    AppText *sampleText() const { return m_text; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void switchLanguage();
    void refresh();

    AppText *m_text;
    AppElevatedButton *m_button;
};

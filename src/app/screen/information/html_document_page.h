#pragma once

#include "information_page.h"

class HtmlDocumentView;
class TcircularProgressIndicator;

/*
 * An information page that shows one HTML document shipped with the app
 * (terms and conditions, privacy policy). The document is read after the page
 * is first built; until a non-empty text has been read the page shows the
 * spinner, so a missing or empty document leaves the spinner on screen.
 */
class HtmlDocumentPage : public InformationPage
{
    Q_OBJECT

public:
    // `assetPath` names a resource (":/assets/docs/...") or a file.
    HtmlDocumentPage(QString assetPath, QWidget *topBar, QWidget *parent = nullptr);

    QString documentText() const { return m_text; }
    bool isLoading() const { return m_text.isEmpty(); }
    HtmlDocumentView *documentView() const { return m_view; }
    TcircularProgressIndicator *spinner() const { return m_spinner; }

Q_SIGNALS:
    // The read has ended, with a text or without one.
    void documentRead();

private:
    void loadHtml();
    void rebuild();

    QString m_assetPath;
    QString m_text;
    QWidget *m_spinnerBox;
    TcircularProgressIndicator *m_spinner;
    HtmlDocumentView *m_view;
};

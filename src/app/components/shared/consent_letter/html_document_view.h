#pragma once

#include "app/components/shared/consent_letter/safe_html_view.h"

class DocumentLinkStops;

/*
 * An HTML text shown in full inside a scrolling page or dialog: the view has
 * no scroll bars of its own and is always as tall as its document at its
 * width. It uses the app's HTML styles (body 16 px, h1 20 px bold in the
 * heading blue). A link opens in the user's browser when it is a web
 * address; any other link (mailto:, file:, javascript: ...) does nothing.
 * Each link is a Tab stop of its own, in reading order, that Enter or Space
 * follows as a click does.
 */
class HtmlDocumentView : public SafeHtmlView
{
    Q_OBJECT

public:
    explicit HtmlDocumentView(QWidget *parent = nullptr);

    // Shows the document (see SafeHtmlView::setDocumentHtml) in the app's styles.
    void showDocument(const QString &html);

    // Shows the documents that follow as a label shows its text: in this font
    // and colour, with only the given style sheet instead of the app's
    // document styles.
    void setTextLook(const QFont &font, const QColor &colour, const QString &css = {});

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitHeight();
    int documentHeight() const;

    DocumentLinkStops *m_links;
};

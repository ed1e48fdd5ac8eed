#pragma once

#include "app/components/shared/consent_letter/safe_html_view.h"

/*
 * An HTML text shown in full inside a scrolling page or dialog: the view has
 * no scroll bars of its own and is always as tall as its document at its
 * width. It uses the app's HTML styles (body 16 px, h1 20 px bold in the
 * heading blue). A link opens in the user's browser when it is a web
 * address; any other link (mailto:, file:, javascript: ...) does nothing.
 */
class HtmlDocumentView : public SafeHtmlView
{
    Q_OBJECT

public:
    explicit HtmlDocumentView(QWidget *parent = nullptr);

    // Shows the document (see SafeHtmlView::setDocumentHtml) in the app's styles.
    void showDocument(const QString &html);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void fitHeight();
    int documentHeight() const;
};

#pragma once

#include <QStringList>
#include <QTextBrowser>

/*
 * A read-only view of HTML that came from a server: rendered by the rich-text
 * engine, which runs no script, and allowed to load nothing but the app's
 * own resources (no web address, no local file, no stylesheet or image from
 * outside). Links are shown but not followed.
 */
class SafeHtmlView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit SafeHtmlView(QWidget *parent = nullptr);

    // Shows the document; script blocks are dropped first, so their source
    // never shows as text.
    void setDocumentHtml(const QString &html);

    // Room between the view's edges and the text.
    void setPadding(const QMargins &padding) { setViewportMargins(padding); }

    // Every resource the document asked for and did not get.
    const QStringList &refusedResources() const { return m_refused; }

    QVariant loadResource(int type, const QUrl &name) override;

private:
    QStringList m_refused;
};

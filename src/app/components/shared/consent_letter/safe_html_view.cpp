/*
 * Shows HTML after cutting script elements from its source: setDocumentHtml() hands the rest to
 * the engine, which asks loadResource() for the images and style sheets it meets.
 */
#include "safe_html_view.h"

#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

SafeHtmlView::SafeHtmlView(QWidget *parent)
    : QTextBrowser(parent)
{
    setOpenExternalLinks(false);
    setOpenLinks(false);
    setReadOnly(true);
    setUndoRedoEnabled(false);
}

void SafeHtmlView::setDocumentHtml(const QString &html)
{
    // The first pattern takes an element up to its nearest closing tag, the second an opening tag
    // left without one: a<script>x</script>b becomes ab.
    static const QRegularExpression blocks(
        QStringLiteral("<script\\b[^>]*>.*?</script\\s*>|<script\\b[^>]*/?>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString cleaned = html;
    cleaned.remove(blocks);
    setHtml(cleaned);
}

QVariant SafeHtmlView::loadResource(int type, const QUrl &name)
{
    if (name.scheme() == QLatin1String("qrc") || name.toString().startsWith(QLatin1String(":/")))
        return QTextBrowser::loadResource(type, name);
    // Never cleared, so the list runs on across documents.
    m_refused << name.toString();
    // A refused picture takes no room and shows no broken-image mark.
    if (type == QTextDocument::ImageResource) {
        QImage nothing(1, 1, QImage::Format_ARGB32);
        nothing.fill(Qt::transparent);
        return nothing;
    }
    return QVariant();
}

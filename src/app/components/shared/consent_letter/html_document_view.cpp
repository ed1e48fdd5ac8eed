/*
 * Keeps a rich-text view as tall as its laid-out document. A change of the document's size runs
 * fitHeight(), which fixes the widget to documentHeight(), the same figure that both size hints
 * report. Fonts and style sheets are set in the constructor or by setTextLook(), and
 * showDocument() then parses the HTML with them, so a new look has to be set before the document
 * it is meant for.
 */
#include "html_document_view.h"

#include "app/components/shared/external_url_opener.h"
#include "app/widgets/document_link_stops.h"
#include "app/widgets/thtml_styles.h"
#include "utils/font_family.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

HtmlDocumentView::HtmlDocumentView(QWidget *parent)
    : SafeHtmlView(parent)
    , m_links(new DocumentLinkStops(this))
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));

    QFont body(FontFamily::poppins);
    body.setPixelSize(16);
    document()->setDefaultFont(body);
    document()->setDefaultStyleSheet(ThtmlStyles::toCss(ThtmlStyles::defaultStyles()));
    // The document's own margin would otherwise indent the text and add to the height.
    document()->setDocumentMargin(0);

    connect(document()->documentLayout(),
            &QAbstractTextDocumentLayout::documentSizeChanged,
            this,
            &HtmlDocumentView::fitHeight);
    // canOpen() refuses everything but absolute web addresses.
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl &url) {
        ExternalUrlOpener::open(url);
    });
}

void HtmlDocumentView::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, so that the links are placed on text laid out at the new width.
    SafeHtmlView::resizeEvent(event);
    m_links->place();
}

void HtmlDocumentView::setTextLook(const QFont &font, const QColor &colour, const QString &css)
{
    document()->setDefaultFont(font);
    document()->setDefaultStyleSheet(css);
    // This replaces the sheet set in the constructor, so the transparent background is repeated.
    // name() gives #rrggbb, which drops any alpha of the colour.
    setStyleSheet(
        QStringLiteral("QTextBrowser { background: transparent; color: %1; }").arg(colour.name()));
}

void HtmlDocumentView::showDocument(const QString &html)
{
    setDocumentHtml(html);
    // The rich-text engine enlarges a first-level heading by its own size step
    // on top of the style sheet's pixel size; the style sheet's size is meant.
    QTextCursor cursor(document());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1)
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            format.clearProperty(QTextFormat::FontSizeAdjustment);
            cursor.setPosition(fragment.position());
            // Selects exactly the fragment: position 5 and length 4 put the anchor at 5 and the
            // cursor at 9.
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // Replaces the whole format, which is why it starts as a copy of the fragment's own;
            // merging could not remove a property.
            cursor.setCharFormat(format);
        }
    }
}

int HtmlDocumentView::documentHeight() const
{
    const QMargins m = viewportMargins();
    // Rounded up so that the last row of pixels is not cut: 120.3 becomes 121.
    return qCeil(document()->size().height()) + m.top() + m.bottom() + 2 * frameWidth();
}

void HtmlDocumentView::fitHeight()
{
    const int height = documentHeight();
    // Setting the height can lay the document out again and lead back here; the test ends that
    // round. A height that matches by chance but is not yet fixed still gets fixed.
    if (height != this->height() || minimumHeight() != height)
        setFixedHeight(height);
    verticalScrollBar()->setValue(0);
}

QSize HtmlDocumentView::sizeHint() const
{
    return {SafeHtmlView::sizeHint().width(), documentHeight()};
}

QSize HtmlDocumentView::minimumSizeHint() const
{
    return {0, documentHeight()};
}

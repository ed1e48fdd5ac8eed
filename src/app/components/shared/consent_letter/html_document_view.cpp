#include "html_document_view.h"

#include "app/components/shared/external_url_opener.h"
#include "app/widgets/region_key_stop.h"
#include "app/widgets/thtml_styles.h"
#include "utils/font_family.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

struct Link
{
    QString href;
    QString text;
    QRect box; // in the document's coordinates
};

// The document's links in reading order, each with the box that holds all
// of its lines. Neighbouring pieces of one link (a bold word inside it) make
// one link.
QList<Link> linksOf(const QTextDocument *document)
{
    QList<Link> links;
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    bool open = false; // the last piece seen was a link that may go on
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment piece = it.fragment();
            const QTextCharFormat format = piece.charFormat();
            if (!format.isAnchor() || format.anchorHref().isEmpty()) {
                open = false;
                continue;
            }
            const int from = piece.position() - block.position();
            const int to = from + piece.length();
            QRectF box;
            for (int i = 0; lines && i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                const int start = std::max(from, line.textStart());
                const int end = std::min(to, line.textStart() + line.textLength());
                if (start >= end)
                    continue;
                const qreal left = line.cursorToX(start);
                const qreal right = line.cursorToX(end);
                box |=
                    QRectF(std::min(left, right), line.y(), std::abs(right - left), line.height())
                        .translated(origin);
            }
            if (open && links.last().href == format.anchorHref()) {
                links.last().text += piece.text();
                links.last().box |= box.toAlignedRect();
            } else {
                links.append({format.anchorHref(), piece.text(), box.toAlignedRect()});
            }
            open = true;
        }
        open = false;
    }
    return links;
}

} // namespace

HtmlDocumentView::HtmlDocumentView(QWidget *parent)
    : SafeHtmlView(parent)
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
    SafeHtmlView::resizeEvent(event);
    placeLinkStops();
}

// Tab from a link's stop goes on to the next control: the browser's own
// keyboard walk through its links would keep it inside the view.
bool HtmlDocumentView::focusNextPrevChild(bool next)
{
    return QFrame::focusNextPrevChild(next);
}

// The view takes no focus (the page around it scrolls); the keys reach each
// link through a stop laid over it, which the mouse passes through to the
// text's own hover and click.
void HtmlDocumentView::placeLinkStops()
{
    const QList<Link> links = linksOf(document());
    while (m_linkStops.size() > links.size())
        delete m_linkStops.takeLast();
    const QPoint shift(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    for (qsizetype i = 0; i < links.size(); ++i) {
        if (i == m_linkStops.size()) {
            auto *stop = new RegionKeyStop(viewport());
            stop->setObjectName(QStringLiteral("htmlDocumentLink_%1").arg(i));
            connect(stop, &QAbstractButton::clicked, this, [this, stop] {
                Q_EMIT anchorClicked(QUrl(stop->property("href").toString()));
            });
            m_linkStops << stop;
        }
        RegionKeyStop *stop = m_linkStops.at(i);
        stop->setProperty("href", links.at(i).href);
        stop->setAccessibleName(links.at(i).text);
        stop->setGeometry(links.at(i).box.translated(shift));
        stop->show();
    }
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
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    placeLinkStops();
}

int HtmlDocumentView::documentHeight() const
{
    const QMargins m = viewportMargins();
    return qCeil(document()->size().height()) + m.top() + m.bottom() + 2 * frameWidth();
}

void HtmlDocumentView::fitHeight()
{
    const int height = documentHeight();
    if (height != this->height() || minimumHeight() != height)
        setFixedHeight(height);
    verticalScrollBar()->setValue(0);
    placeLinkStops();
}

QSize HtmlDocumentView::sizeHint() const
{
    return {SafeHtmlView::sizeHint().width(), documentHeight()};
}

QSize HtmlDocumentView::minimumSizeHint() const
{
    return {0, documentHeight()};
}

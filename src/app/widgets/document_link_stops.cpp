#include "document_link_stops.h"

#include "region_key_stop.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

struct Link
{
    QString href;
    QString text;
    QRect box; // in the document's coordinates
};

// The document's links in reading order, each with the box that holds all
// of its lines. Neighbouring pieces with one address (a bold word inside a
// link, two links side by side to the same place) make one link.
QList<Link> linksOf(const QTextDocument *document)
{
    QList<Link> links;
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        bool open = false; // the last piece of the block was a link that may go on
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
    }
    return links;
}

} // namespace

DocumentLinkStops::DocumentLinkStops(QTextBrowser *view)
    : QObject(view)
    , m_view(view)
{
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    connect(view->document()->documentLayout(),
            &QAbstractTextDocumentLayout::documentSizeChanged,
            this,
            &DocumentLinkStops::placeSoon);
    connect(view->document(), &QTextDocument::contentsChanged, this, &DocumentLinkStops::placeSoon);
}

// A view that measures itself lays its text out at several widths in turn:
// the stops are placed once that is over.
void DocumentLinkStops::placeSoon()
{
    if (std::exchange(m_pending, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pending = false;
            place();
        },
        Qt::QueuedConnection);
}

void DocumentLinkStops::place()
{
    const QList<Link> links = linksOf(m_view->document());
    while (m_stops.size() > links.size())
        delete m_stops.takeLast();
    const QPoint shift(-m_view->horizontalScrollBar()->value(),
                       -m_view->verticalScrollBar()->value());
    for (qsizetype i = 0; i < links.size(); ++i) {
        if (i == m_stops.size()) {
            auto *stop = new RegionKeyStop(m_view->viewport());
            stop->setObjectName(m_view->objectName() + QStringLiteral("Link_%1").arg(i));
            connect(stop, &QAbstractButton::clicked, m_view, [view = m_view, stop] {
                Q_EMIT view->anchorClicked(QUrl(stop->property("href").toString()));
            });
            m_stops << stop;
        }
        RegionKeyStop *stop = m_stops.at(i);
        stop->setProperty("href", links.at(i).href);
        stop->setAccessibleName(links.at(i).text);
        stop->setGeometry(links.at(i).box.translated(shift));
        stop->show();
    }
}

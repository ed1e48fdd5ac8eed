#pragma once

#include <QList>
#include <QObject>

class QTextBrowser;
class RegionKeyStop;

/*
 * The keyboard's way to the links of a document view that is no Tab stop
 * itself (a text laid into a page or dialog that scrolls as a whole): a
 * RegionKeyStop over each link, in reading order, that Enter or Space presses
 * and around which the window's ring is drawn. A press emits the view's
 * anchorClicked, so a link does by keys what it does by a click. The stops
 * follow the text as it is laid out again; the view calls place() from its
 * resizeEvent, and a change of the text places them by itself. The view's own
 * walk through its links is turned off: Tab goes from a link's stop on to
 * the next control. Owned by the view.
 */
class DocumentLinkStops : public QObject
{
    Q_OBJECT

public:
    explicit DocumentLinkStops(QTextBrowser *view);

    void place();
    const QList<RegionKeyStop *> &stops() const { return m_stops; }

private:
    void placeSoon();

    QTextBrowser *m_view;
    QList<RegionKeyStop *> m_stops;
    bool m_pending = false;
};

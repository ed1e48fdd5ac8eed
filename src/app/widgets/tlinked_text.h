#pragma once

#include "app/widgets/text_style.h"

#include <QLabel>
#include <QList>

/*
 * A text whose web addresses ("http://" or "https://" up to the next white
 * space) are links: plain parts in `style`, links in `linkStyle` with a hand
 * cursor. A click opens the address in the browser when it can be opened.
 * The keys reach each link in turn, and Enter opens it as a click does.
 */
class TLinkedText : public QLabel
{
    Q_OBJECT

public:
    struct Span
    {
        QString text;
        bool isLink = false;
        bool operator==(const Span &) const = default;
    };

    TLinkedText(const QString &text,
                TextStyle style,
                TextStyle linkStyle,
                QWidget *parent = nullptr);

    // The text cut into plain and link spans, in order; empty parts left out.
    static QList<Span> parseTextWithLink(const QString &text);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    static QString css(const TextStyle &style);
};

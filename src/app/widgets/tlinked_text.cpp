#include "tlinked_text.h"

#include "app/components/shared/external_url_opener.h"

#include <QFocusEvent>
#include <QRegularExpression>

#include <algorithm>

QList<TLinkedText::Span> TLinkedText::parseTextWithLink(const QString &text)
{
    static const QRegularExpression link(QStringLiteral("(https?:\\/\\/[^\\s]+)"));
    QList<Span> spans;
    qsizetype at = 0;
    for (auto it = link.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart() > at)
            spans.append({text.mid(at, match.capturedStart() - at), false});
        spans.append({match.captured(), true});
        at = match.capturedEnd();
    }
    if (at < text.size())
        spans.append({text.mid(at), false});
    return spans;
}

QString TLinkedText::css(const TextStyle &style)
{
    QString css = QStringLiteral("font-family:'%1'; font-size:%2px; font-weight:%3;")
                      .arg(style.family)
                      .arg(qRound(style.size))
                      .arg(style.weight);
    if (style.color)
        css += QStringLiteral(" color:%1;").arg(style.color->name(QColor::HexRgb));
    css += style.underline ? QStringLiteral(" text-decoration:underline;")
                           : QStringLiteral(" text-decoration:none;");
    return css;
}

TLinkedText::TLinkedText(const QString &text, TextStyle style, TextStyle linkStyle, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("linkedText"));
    setWordWrap(true);
    setTextFormat(Qt::RichText);
    setOpenExternalLinks(false);
    style.applyTo(this);

    // Every piece of the caller's text is escaped: it is shown, never run as markup.
    QString html;
    const QList<Span> spans = parseTextWithLink(text);
    // A text with a link is a Tab stop, one for each link; one without is none.
    const bool linked =
        std::any_of(spans.cbegin(), spans.cend(), [](const Span &span) { return span.isLink; });
    setTextInteractionFlags(linked ? Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard
                                   : Qt::NoTextInteraction);
    for (const Span &span : spans) {
        const QString shown =
            span.text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        if (span.isLink) {
            html += QStringLiteral("<a href=\"%1\" style=\"%2\">%3</a>")
                        .arg(span.text.toHtmlEscaped(), css(linkStyle), shown);
        } else {
            html += QStringLiteral("<span style=\"%1\">%2</span>").arg(css(style), shown);
        }
    }
    setText(html);
    connect(this, &QLabel::linkActivated, this, [](const QString &address) {
        ExternalUrlOpener::open(QUrl(address));
    });
}

void TLinkedText::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    // The keys land on a link, marked, rather than on the text around it:
    // the first link going forwards, the last one going back. The text has a
    // link, or it would take no focus.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        QLabel::focusNextPrevChild(event->reason() == Qt::TabFocusReason);
}

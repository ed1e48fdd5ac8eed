#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

/*
 * Whether the app has read every reply it asked for, from its API clients' own
 * log lines (a TestSupport::LogCapture collects them): each request writes a
 * "-->" line when it leaves and a "<--" line once its reply is read, just
 * before the caller goes on with it. A test that must see what a late or stale
 * reply did (or that it changed nothing) waits for this instead of a time
 * after which the reply is probably in.
 */
namespace ClientReplies {

// The requests of `lines` still without a reply, by method and address.
inline QHash<QString, int> unread(const QStringList &lines)
{
    static const QRegularExpression line(
        QStringLiteral(R"(\] (-->|<--) (?:\S+ )?(GET|POST|PUT|PATCH|DELETE) (\S+))"));
    QHash<QString, int> open;
    for (const QString &text : lines) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch())
            continue;
        QString key = match.captured(2) + QLatin1Char(' ') + match.captured(3);
        if (key.endsWith(QLatin1Char(':'))) // a failed reply's line: "<address>: <reason>"
            key.chop(1);
        if (match.captured(1) == QLatin1String("-->"))
            ++open[key];
        else if (open.value(key) > 0)
            --open[key];
    }
    open.removeIf([](const auto &entry) { return entry.value() == 0; });
    return open;
}

// How many requests of `lines` still wait for their reply.
inline int unreadCount(const QStringList &lines)
{
    const QHash<QString, int> open = unread(lines);
    int count = 0;
    for (int n : open)
        count += n;
    return count;
}

// True when at least `sent` requests left and every one has its reply read.
inline bool allRead(const QStringList &lines, int sent = 0)
{
    const auto leaving = std::count_if(lines.cbegin(), lines.cend(), [](const QString &text) {
        return text.contains(QLatin1String("] --> "));
    });
    return leaving >= sent && unread(lines).isEmpty();
}

} // namespace ClientReplies

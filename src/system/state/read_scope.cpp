#include "read_scope.h"

#include <QHash>
#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>

namespace {

constexpr char kLeft[] = "talvynPageLeft";

ReadScope::Key g_current = 0;
ReadScope::Key g_lastKey = 0;

QHash<ReadScope::Key, QList<QPointer<QNetworkReply>>> &reads()
{
    static QHash<ReadScope::Key, QList<QPointer<QNetworkReply>>> byPage;
    return byPage;
}

// Pages that left (a key is never given twice): one number per page left,
// small however long the app runs.
QSet<ReadScope::Key> &ended()
{
    static QSet<ReadScope::Key> keys;
    return keys;
}

// From the event loop: an abort ends the reply at once, and whoever waits
// for it would otherwise resume inside the router's change of pages.
void stopAll(const QList<QPointer<QNetworkReply>> &list)
{
    for (const QPointer<QNetworkReply> &reply : list) {
        if (!reply || reply->isFinished())
            continue;
        reply->setProperty(kLeft, true);
        QMetaObject::invokeMethod(
            reply.data(),
            [reply] {
                if (reply && !reply->isFinished())
                    reply->abort();
            },
            Qt::QueuedConnection);
    }
}

} // namespace

ReadScope::Key ReadScope::newPage()
{
    return ++g_lastKey;
}

void ReadScope::setCurrent(Key page)
{
    g_current = page;
}

ReadScope::Key ReadScope::current()
{
    return g_current;
}

bool ReadScope::currentHasLeft()
{
    return g_current != 0 && ended().contains(g_current);
}

void ReadScope::adopt(QNetworkReply *reply)
{
    if (g_current == 0 || !reply)
        return;
    QList<QPointer<QNetworkReply>> &list = reads()[g_current];
    list.removeIf([](const QPointer<QNetworkReply> &r) { return !r || r->isFinished(); });
    list.append(reply);
}

void ReadScope::end(Key page)
{
    if (page == 0)
        return;
    ended().insert(page);
    stopAll(reads().take(page));
}

void ReadScope::pause(Key page)
{
    if (page == 0)
        return;
    stopAll(reads().take(page));
}

void ReadScope::endAll()
{
    const auto all = std::exchange(reads(), {});
    for (const auto &list : all)
        stopAll(list);
}

bool ReadScope::wasLeft(const QNetworkReply *reply)
{
    return reply && reply->property(kLeft).toBool();
}

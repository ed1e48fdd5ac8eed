#include "session_scope.h"
#include "read_scope.h"

#include <QList>

namespace {

struct Entry
{
    QPointer<QObject> owner;
    std::function<void()> reset;
};

quint64 g_ended = 0;

QList<Entry> &entries()
{
    static QList<Entry> list;
    return list;
}

} // namespace

void SessionScope::onEnd(QObject *owner, std::function<void()> reset)
{
    entries().append(Entry{owner, std::move(reset)});
}

void SessionScope::end()
{
    ++g_ended;
    // Nothing read for the session that ended is shown: its reads stop.
    ReadScope::endAll();
    entries().removeIf([](const Entry &entry) { return entry.owner.isNull(); });
    // A copy: a reset may register another list.
    const QList<Entry> now = entries();
    for (const Entry &entry : now) {
        if (entry.owner)
            entry.reset();
    }
}

quint64 SessionScope::ended()
{
    return g_ended;
}

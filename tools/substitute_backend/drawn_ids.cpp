/*
 * Hands out ids from a per-thread queue first and random UUIDs after it, noting them while
 * recording is on.
 */
#include "drawn_ids.h"

#include <QUuid>

namespace {

struct State
{
    bool recording = false;
    QStringList drawn;
    QStringList queued;
};

State &state()
{
    thread_local State perThread;
    return perThread;
}

} // namespace

QString DrawnIds::next()
{
    State &s = state();
    const QString id = s.queued.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces)
                                          : s.queued.takeFirst();
    // Replayed ids are noted as well as random ones.
    if (s.recording)
        s.drawn.append(id);
    return id;
}

void DrawnIds::record()
{
    state().recording = true;
    state().drawn.clear();
}

QStringList DrawnIds::taken()
{
    State &s = state();
    s.recording = false;
    // The exchange empties the list for the next recording.
    return std::exchange(s.drawn, {});
}

void DrawnIds::replay(const QStringList &ids)
{
    state().queued = ids;
}

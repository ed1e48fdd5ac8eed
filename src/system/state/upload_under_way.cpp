#include "upload_under_way.h"

#include <QList>
#include <QPointer>

namespace {

struct Entry
{
    QPointer<QObject> owner;
    std::function<UploadUnderWay::Progress()> progress;
    std::function<void()> stop;
};

QList<Entry> &entries()
{
    static QList<Entry> list;
    list.removeIf([](const Entry &entry) { return entry.owner.isNull(); });
    return list;
}

} // namespace

void UploadUnderWay::begin(QObject *owner,
                           std::function<Progress()> progress,
                           std::function<void()> stop)
{
    end(owner);
    entries().append(Entry{owner, std::move(progress), std::move(stop)});
}

void UploadUnderWay::end(const QObject *owner)
{
    entries().removeIf([owner](const Entry &entry) { return entry.owner == owner; });
}

std::optional<UploadUnderWay::Progress> UploadUnderWay::current()
{
    const QList<Entry> &now = entries();
    if (now.isEmpty())
        return std::nullopt;
    return now.constLast().progress();
}

void UploadUnderWay::stopAll()
{
    // A copy, emptied first: a stop may end its own entry.
    const QList<Entry> now = std::exchange(entries(), {});
    for (const Entry &entry : now) {
        if (entry.owner)
            entry.stop();
    }
}

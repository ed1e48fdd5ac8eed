#include "upload_under_way.h"

#include "utils/completer.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

namespace {

struct Entry
{
    QPointer<QObject> owner;
    std::function<UploadUnderWay::Progress()> progress;
    std::function<void()> stop;
};

struct Watcher
{
    QPointer<QObject> context;
    std::function<void()> onChange;
};

QList<Entry> &entries()
{
    static QList<Entry> list;
    list.removeIf([](const Entry &entry) { return entry.owner.isNull(); });
    return list;
}

QList<Watcher> &watchers()
{
    static QList<Watcher> list;
    list.removeIf([](const Watcher &watcher) { return watcher.context.isNull(); });
    return list;
}

int &holds()
{
    static int count = 0;
    return count;
}

// The uploads waiting for the question's answer.
QList<Completer<bool>> &waiting()
{
    static QList<Completer<bool>> list;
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

void UploadUnderWay::progressed()
{
    // A copy: a watcher may add or end watches.
    const QList<Watcher> now = watchers();
    for (const Watcher &watcher : now) {
        if (watcher.context)
            watcher.onChange();
    }
}

void UploadUnderWay::watch(QObject *context, std::function<void()> onChange)
{
    watchers().append(Watcher{context, std::move(onChange)});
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

void UploadUnderWay::hold()
{
    ++holds();
}

void UploadUnderWay::goOn()
{
    if (holds() == 0 || --holds() > 0)
        return;
    // From the event loop: whoever answered the question finishes its own
    // step (leaving the page, closing the window) before an upload resumes.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [] {
            const QList<Completer<bool>> released = std::exchange(waiting(), {});
            for (Completer<bool> done : released)
                done.complete(true);
        },
        Qt::QueuedConnection);
}

bool UploadUnderWay::isHeld()
{
    return holds() > 0;
}

QCoro::Task<> UploadUnderWay::untilAnswered()
{
    // Again after each wake-up: another question may have opened meanwhile.
    while (isHeld()) {
        const Completer<bool> released;
        waiting().append(released);
        co_await released;
    }
}

#pragma once

#include <QAbstractAnimation>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QWidget>

/*
 * Brings the widgets to the state a user sees once the screen is still,
 * without betting on the machine's speed: every event posted is handled (a
 * layout that changes a size posts the next request), and every
 * running animation of a finite length is moved to its end, as if its time
 * had passed. Endless ones (a loading cycle) keep running. A picture or a
 * check taken after `Settle::all()` sees the end of a fade, a sidebar or a
 * carousel, never a frame in between.
 */
namespace Settle {

// Handles what is already posted (queued calls, zero timers, layout
// requests, deferred deletes) and what each pass posts in turn: a document's
// height follows its width, and a scroll bar that appears narrows a page,
// which lays it out again. Eight passes cover the deepest chain the screens
// build. Nothing that waits on a timer with a delay, a reply or another
// thread is covered.
inline void events()
{
    for (int pass = 0; pass < 8; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        // As QTest::qWait does: a widget replaced and deleted later (a rebuilt
        // row) must not linger, visible and unlaid, beside its successor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The running animations, of a finite length, that no group drives, under
// every window of the application.
inline QList<QAbstractAnimation *> runningAnimations()
{
    QList<QAbstractAnimation *> running;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        const auto animations = window->findChildren<QAbstractAnimation *>();
        for (QAbstractAnimation *animation : animations) {
            if (animation->state() == QAbstractAnimation::Running && !animation->group() &&
                animation->totalDuration() >= 0)
                running.append(animation);
        }
    }
    return running;
}

// Moves every running finite animation to its end (the start for one that
// runs backward); one that starts another when it ends has that one ended too.
// Gives how many were ended.
inline int finishAnimations()
{
    int finished = 0;
    for (int round = 0; round < 8; ++round) {
        const QList<QAbstractAnimation *> running = runningAnimations();
        if (running.isEmpty())
            break;
        for (QAbstractAnimation *animation : running) {
            const bool forward = animation->direction() == QAbstractAnimation::Forward;
            animation->setCurrentTime(forward ? animation->totalDuration() : 0);
            ++finished;
        }
    }
    return finished;
}

// Events, then animations, then what the animations' ends posted.
inline void all()
{
    events();
    finishAnimations();
    events();
}

} // namespace Settle

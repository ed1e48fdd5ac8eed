#pragma once

#include <QString>
#include <QStringList>

/*
 * The ids the routes hand out for what they create (a session, a feature
 * flag). A live request draws random ones; a request that the demo's journal
 * answers again gets the ids its first answer drew, so the ids the app kept
 * still name the same things after a restart. Per thread: each request is
 * answered on one thread.
 */
namespace DrawnIds {

QString next();
// Starts keeping the ids drawn on this thread; taken() stops and gives them.
void record();
QStringList taken();
// The next ids drawn on this thread are these, in order; random ones after them.
void replay(const QStringList &ids);

} // namespace DrawnIds

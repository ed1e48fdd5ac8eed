#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

/*
 * What the client keeps for the signed-in session only: the place of the
 * lists that live as long as the app (page, search, filter, sort, the rows of
 * the last load). Each registers how it starts afresh; when the session ends
 * (sign-out, an expired or refused sign-in: whatever clears the sign-in store)
 * every one of them does, so the next account opens each list on its first
 * page with nothing of the last account's. The list objects stay: pages and
 * loads of the ended session may still point at them, and a reset drops the
 * replies still in flight.
 */
class SessionScope
{
public:
    // Runs reset at each end of a session while owner lives.
    static void onEnd(QObject *owner, std::function<void()> reset);
    // The session ended: every registered reset runs, in registration order.
    static void end();
    // How many sessions have ended: a load that began under one count and
    // answers under another belongs to a session that is over.
    static quint64 ended();

private:
    SessionScope() = delete;
};

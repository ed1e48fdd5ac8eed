#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

/*
 * The upload running now, if any. A form that sends a session's files one
 * request after another registers itself for the time of its sending, with
 * how far it has come and how to stop it. Leaving the page or closing the
 * window while it runs then asks about that upload by name, and a confirmed
 * leave stops it: the files not yet sent are not sent and the session is not
 * handed on for analysis (a session holding part of its files would be
 * analysed as if it were whole).
 *
 * While that question is open the upload holds: the request under way may
 * end, but none starts after it until the question is answered, so that the
 * count it shows is still true when the user answers, and a stop leaves no
 * file sent behind the question. Each upload awaits untilAnswered() before
 * each of its requests.
 */
class UploadUnderWay
{
public:
    struct Progress
    {
        QString sessionName; // what the files are of: the session, or the report period
        int sent = 0;        // files the server has taken
        int total = 0;
        // The files go in one request (the monthly reports): a stop sends
        // none of them, and there is no session to be analysed.
        bool inOneRequest = false;
    };

    // Registers owner's upload until end(owner) or owner's deletion.
    static void
    begin(QObject *owner, std::function<Progress()> progress, std::function<void()> stop);
    static void end(const QObject *owner);
    // The upload under way, as far as it has come; none while nothing is sent.
    static std::optional<Progress> current();
    // An upload came further (the server took a file): each watcher runs.
    static void progressed();
    // Runs onChange after each progressed() for as long as context lives.
    static void watch(QObject *context, std::function<void()> onChange);
    // The user chose to leave: every upload under way stops.
    static void stopAll();

    // The question about leaving is on screen: no upload starts another
    // request until goOn(). Holds nest; each hold() is ended by one goOn().
    static void hold();
    // The question was answered (after stopAll() when the user left): the
    // uploads waiting in untilAnswered() go on, from the event loop.
    static void goOn();
    static bool isHeld();
    // At once while nothing holds; otherwise once the last hold has ended.
    static QCoro::Task<> untilAnswered();

private:
    UploadUnderWay() = delete;
};

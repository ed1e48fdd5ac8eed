#pragma once

#include <QObject>
#include <QString>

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
 */
class UploadUnderWay
{
public:
    struct Progress
    {
        QString sessionName;
        int sent = 0; // files the server has taken
        int total = 0;
    };

    // Registers owner's upload until end(owner) or owner's deletion.
    static void
    begin(QObject *owner, std::function<Progress()> progress, std::function<void()> stop);
    static void end(const QObject *owner);
    // The upload under way, as far as it has come; none while nothing is sent.
    static std::optional<Progress> current();
    // The user chose to leave: every upload under way stops.
    static void stopAll();

private:
    UploadUnderWay() = delete;
};

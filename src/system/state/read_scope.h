#pragma once

#include <QtGlobal>

class QNetworkReply;

/*
 * The reads of a page end with it. Each read (a GET, a call that only reads)
 * is counted to the page that was on top of the router's stack when it went
 * out; when that page leaves the stack, or the session ends, its reads still
 * under way are aborted. An answer that no page will show then holds no
 * connection and no server's work (a list trickling in for minutes after its
 * page was left kept its connection until the app quit). A read sent while a
 * page that left is torn down (a reset that reloads from a destructor) is
 * counted to that page and stopped before it leaves.
 *
 * A page that goes out of view but stays (another page opened over it) has
 * its reads under way stopped the same way: nobody sees their answers until
 * it is shown again, and a read that hangs must not hold its connection for
 * as long as the page stays hidden.
 *
 * The router names the page on top; the API client hands over its reads. A
 * read sent with no page on top (the splash, the sign-in's own requests)
 * belongs to no page and runs to its end. Submissions are never counted: one
 * that left must be answered, whoever waits for it.
 */
class ReadScope
{
public:
    using Key = quint64;

    // A key for a new page, never given before.
    static Key newPage();
    // The page that new reads belong to; 0 for none.
    static void setCurrent(Key page);
    static Key current();
    // True while the current page is one that left (its teardown): a read
    // now is one nobody will see, and is not sent.
    static bool currentHasLeft();
    // Counts the read to the current page.
    static void adopt(QNetworkReply *reply);
    // The page left: its reads still under way are aborted (from the event
    // loop, once the page's own teardown has run), and none is sent for it
    // from now on.
    static void end(Key page);
    // The page went out of view but stays, to be shown again (covered by a
    // page opened over it, or kept for the user's return): its reads still
    // under way are aborted as by end(), and it keeps what they had already
    // brought. What it reads once shown again is sent as usual.
    static void pause(Key page);
    // The session ended: every page's reads still under way are aborted.
    static void endAll();
    // Whether the reply was aborted because its page left or its session ended.
    static bool wasLeft(const QNetworkReply *reply);

private:
    ReadScope() = delete;
};

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

// How one route misbehaves on purpose. A switch fires once and is then gone, unless it is
// made persistent with always(). delayMs holds the answer back before any kind acts.
//
// Note for client tests: QNetworkAccessManager resends a request once when a reused
// connection closes before any reply, so a one-shot Drop can go unseen; make it persistent.
struct FailureSwitch
{
    enum class Kind {
        Status,        // the status with an empty body
        JsonError,     // the status with the main backend's error envelope
        MalformedBody, // the status with a JSON content type and a truncated JSON body
        HtmlBody,      // the status with an HTML page, as a proxy in front of the backend sends
        CannedBody,    // the status with a body the test gives (a reply no route makes)
        Delay,         // wait delayMs, then answer as usual
        Drop,          // close the connection without a reply
        NoAnswer,      // keep the connection open without a reply for limitMs, then close it
        StallMidBody,  // the usual headers and half the body, then nothing for limitMs
        Endless,       // the status, then body and filler repeated without end (chunked), as
                       // a broken or hostile server sends; ends when the client lets go, or
                       // with the connection cut after length bytes when one is given
        Huge,          // the status with length bytes announced and sent: body, then filler;
                       // with the connection cut after cutAt bytes when one is given
        Unreachable,   // 307 to an address where nothing listens: the request the client
                       // follows there fails before it leaves, as when the server is down
        Redirect,      // 307 to location, as a relay in front of the backend sends: there
                       // the client meets whatever listens (a server nobody trusts)
        Held,          // logged, then held until the test lets it go (releaseHeld), then
                       // answered as usual: the moment between a request and its answer
                       // lasts as long as a test needs, with no clock to race
    };

    Kind kind = Kind::Status;
    int status = 500;
    QString responseCode;
    QString responseMessage;
    int delayMs = 0;
    int limitMs = 0;
    QByteArray body;        // CannedBody
    QByteArray contentType; // CannedBody, Endless, Huge
    QByteArray filler;      // Endless, Huge: what follows body
    qint64 length = 0;      // Huge; Endless: where the connection is cut (0: never)
    qint64 cutAt = 0;       // Huge: where the connection is cut (0: never)
    QByteArray location;    // Redirect
    bool persistent = false;

    static FailureSwitch withStatus(int status);
    static FailureSwitch
    jsonError(int status, const QString &responseCode, const QString &responseMessage);
    static FailureSwitch malformedBody(int status = 200);
    static FailureSwitch htmlBody(int status = 502);
    static FailureSwitch cannedBody(int status,
                                    const QByteArray &body,
                                    const QByteArray &contentType = "application/json");
    // {"data":[1 then ",1" for ever, or to length bytes in all.
    // The server compresses a body typed exactly "application/json" for a client that
    // takes gzip: the default type, with its charset, keeps the bytes as they are.
    static FailureSwitch endless(int status = 200,
                                 const QByteArray &body = "{\"data\":[1",
                                 const QByteArray &filler = ",1",
                                 const QByteArray &contentType = kPlainJson);
    static FailureSwitch huge(qint64 length,
                              int status = 200,
                              const QByteArray &body = "{\"data\":[1",
                              const QByteArray &filler = ",1",
                              const QByteArray &contentType = kPlainJson);
    // `announced` bytes announced, the connection cut after `sent` of them: an
    // answer cut short that a client can tell from a whole one whatever the
    // timing (a chunked answer cut at a chunk's end may read as whole).
    static FailureSwitch cutShort(qint64 announced,
                                  qint64 sent,
                                  int status = 200,
                                  const QByteArray &body = "{\"data\":[1",
                                  const QByteArray &filler = ",1",
                                  const QByteArray &contentType = kPlainJson);
    static inline const QByteArray kPlainJson = "application/json; charset=utf-8";
    static FailureSwitch delay(int ms);
    static FailureSwitch drop();
    static FailureSwitch noAnswer(int limitMs);
    static FailureSwitch stallMidBody(int limitMs);
    static FailureSwitch unreachable();
    static FailureSwitch redirectTo(const QByteArray &location);
    static FailureSwitch held();

    FailureSwitch &always()
    {
        persistent = true;
        return *this;
    }
};

// The switches of every route, keyed by method and exact path (no query). Thread-safe:
// tests set them while the server's workers take them.
class FailureSwitches
{
public:
    void set(const QString &method, const QString &path, const FailureSwitch &failure);
    void clear(const QString &method, const QString &path);
    void reset();

    // The switch of a route, if any; a one-shot switch is removed by taking it.
    std::optional<FailureSwitch> take(const QString &method, const QString &path);

private:
    mutable std::mutex m_mutex;
    QHash<QString, FailureSwitch> m_switches;
};

#pragma once

#include "failure_switch.h"
#include "request_journal.h"
#include "request_log.h"
#include "sample_data.h"
#include "token_issuer.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>

// The answer a route gives to one request.
struct Reply
{
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool chunked = false; // sent in chunks, without a Content-Length

    void setJson(int status, const QJsonObject &object);
    // The main backend's reply envelope: {"responseCode", "responseMessage", "data"}.
    void setEnvelope(int status,
                     const QString &responseCode,
                     const QString &responseMessage,
                     const QJsonValue &data = QJsonValue::Null);
    void setText(int status, const QByteArray &text, const QByteArray &contentType);
};

// An HTTP server on loopback that stands in for the product's backends in tests and demos:
// the main backend, the master-data backend, the analytics ingestion API and a generic
// upload sink, each area registered by its own register...Routes function (backend_routes.h).
// It records every request (RequestLog), can be told to fail per route (FailureSwitches),
// issues tokens whose expiry it controls (TokenIssuer) and serves a sample bank (SampleData).
//
// The owner (a test or the substitute-backend program) creates it, may add routes, calls
// start() and reads port() or baseUrl(); the server answers on its own threads until stop()
// or destruction. A stopped server is not started again. Never part of the app.
class SubstituteBackend
{
public:
    static constexpr const char *kDefaultSamplePassword = "Sampel-Sandi-123";
    // The cookie a successful "/login" sets, as a load balancer's would.
    static constexpr const char *kSessionCookieName = "tc_lb";

    struct Options
    {
        QString host = QStringLiteral("127.0.0.1");
        int port = 0; // 0 picks a free port
        QString samplePassword = QString::fromLatin1(kDefaultSamplePassword);
        // https with this PEM certificate chain and key when both are given
        QString tlsCertificateFile;
        QString tlsKeyFile;
        // Told each password-reset code as it is issued, in place of the e-mail the real
        // backend sends; called on a server thread, outside the data lock.
        std::function<void(const QString &email, const QString &code)> tellResetCode;
    };

    // Open routes answer anyone; Bearer routes answer 401 (with the error envelope) unless
    // the request carries an access token of an open session that has not expired.
    enum class Access { Open, Bearer };
    using Handler = std::function<void(const RecordedRequest &request, Reply &reply)>;

    SubstituteBackend();
    explicit SubstituteBackend(const Options &options);
    ~SubstituteBackend();
    SubstituteBackend(const SubstituteBackend &) = delete;
    SubstituteBackend &operator=(const SubstituteBackend &) = delete;

    // Adds a route before start(); the pattern is a regular expression over the whole path
    // (captures reach RecordedRequest::matches). Methods: GET, POST, PUT, PATCH, DELETE.
    // Bodies are streamed: multipart parts are counted and digested, never held whole.
    void route(const QString &method, const QString &pattern, Access access, Handler handler);

    bool start();
    void stop();
    int port() const;
    // "http://host:port/" ("https://" with TLS), with the trailing slash the clients expect
    QString baseUrl() const;

    // Runs f on the sample data under the data lock; routes and tests alike go through it.
    template<typename F>
    decltype(auto) withData(F &&f)
    {
        std::lock_guard lock(m_dataMutex);
        return f(m_data);
    }
    QList<SampleUser> users();
    QString samplePassword() const { return m_options.samplePassword; }
    const Options &options() const { return m_options; }

    TokenIssuer &tokens() { return m_tokens; }
    QString mintAccessToken(const QString &userId, qint64 expiresAt)
    {
        return m_tokens.mintAccessToken(userId, expiresAt);
    }
    void setClockOffset(qint64 seconds) { m_tokens.setClockOffset(seconds); }
    void freezeClock(qint64 secondsSinceEpoch) { m_tokens.freezeClock(secondsSinceEpoch); }
    void setTokenLifetime(qint64 seconds) { m_tokens.setTokenLifetime(seconds); }
    qint64 now() const { return m_tokens.now(); }
    QString nowText() const; // now() as ISO 8601 UTC with milliseconds

    // Keeps each answered request that changes the samples in this journal from now on.
    void keepJournal(std::shared_ptr<RequestJournal> journal);
    // Keeps what it hands out besides its tokens (the service signatures and tokens, the
    // pending reset codes) in this file from now on, and takes those the file holds: a
    // restart refuses nothing it issued. Before start(); false with the reason when the
    // file cannot be read.
    bool keepIssuedIn(const QString &path, QString *error);
    // Writes what the data holds issued to the kept file, if one is kept; a route calls it
    // inside withData, after it issued or used up a credential.
    void keepIssued(const SampleData &data) const;
    // Answers a kept request again, at its time and with the ids it drew, past the checks a
    // live request meets (its token is long gone); false when no route takes it. Call it
    // inside exclusively(), or before start().
    bool replay(const JournalEntry &entry);
    // Runs f while no request is being answered: a demo's samples are rebuilt under it.
    template<typename F>
    void exclusively(F &&f)
    {
        std::unique_lock lock(m_answering);
        f();
    }

    RequestLog &log() { return m_log; }
    FailureSwitches &switches() { return m_switches; }
    // Lets every request held now by a Held switch be answered; those that come later
    // wait for the next release.
    void releaseHeld();
    // Requests held now, logged and waiting for a release.
    int heldCount() const;

private:
    struct Impl;

    const Options m_options;
    std::mutex m_dataMutex;
    std::shared_mutex m_answering; // shared by each answer, whole for a rebuild
    std::shared_ptr<RequestJournal> m_journal;
    QString m_keptIssued; // the file the issued credentials are kept in; empty: not kept
    SampleData m_data;
    TokenIssuer m_tokens;
    RequestLog m_log;
    FailureSwitches m_switches;
    std::unique_ptr<Impl> d;
};

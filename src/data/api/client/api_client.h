#pragma once

#include "data/api/client/api_request_logger.h"
#include "data/api/client/api_types.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QNetworkAccessManager;

// One request as a client method builds it.
struct ApiCall
{
    QByteArray method;
    QString path; // as the caller gave it; may hold a query
    QueryList queryParameters;
    RequestBody body;
    // This call's own headers in the order they were written: bearer, device
    // headers, then the caller's. A later entry of the same name wins.
    HeaderList headers;
    SendProgress onSendProgress;
    // The caller wants the body as a file's bytes: kept on disk while it
    // arrives, up to the download limit; a 200 or 201 without a byte fails.
    bool bytesReply = false;
    // A POST or PATCH that only reads (a PDF summary): Qt may send it again by
    // itself, as it does a GET (see ApiClient).
    bool onlyReads = false;
    // The caller's way to stop the request under way; none for most calls.
    std::shared_ptr<RequestStop> stop;
};

/*
 * Base of the nine backend clients: one HTTP connection facility, the base URL
 * read once when the client is created, a default header map that every request
 * starts from, and one send path.
 *
 * Each request carries the headers of its own call: the bearer header is written
 * only when a token is stored or given, never carried over from an earlier call.
 * The default map holds the JSON content type; a client built with
 * ServiceHeaders::CarriedOver also keeps the service credential headers that a
 * call wrote, so that a later call of the same client without headers of its
 * own still carries them. resetAllDefaultHeaders() forgets those (sign-out).
 *
 * The content type follows each request's body (JSON, or multipart with its own
 * boundary, file parts streamed from disk by Qt's network manager, which every
 * request goes through). Replies are owned by the send path and handled once,
 * on finished; their bodies are read as they arrive, each to the limit of its
 * kind (ReplyLimits): past it the request is aborted and fails as too large, so
 * an endless answer neither fills the memory nor holds the window. A request that makes no progress
 * for ApiTransferTimeout's limit fails as stalled; there is no other time-out of our own, and TLS
 * verification stays on. Redirects are followed here: within one origin with every header, to
 * another origin without "Authorization" and the service headers, and never from https to http. A
 * status from 200 to 299 is a success; anything else, or no answer, is a failure value, never an
 * exception.
 *
 * Qt's HTTP channel sends a request again by itself when the connection closes
 * before any byte of the reply (meant for a kept-alive connection the server
 * had just closed), after rewinding its body; a body that cannot be rewound
 * ends the request with ContentReSendError instead. A server that closed the
 * connection after taking the request has processed it all the same, so a
 * submission (POST, PATCH: an identity check, an upload, a payment proof) goes
 * out with a body Qt can read only once: at most one request on the wire per
 * call, and a dropped connection is that call's failure. GET and the calls
 * marked onlyReads keep Qt's resend.
 *
 * The clients live on the UI thread from first use to the end of the process.
 */
class ApiClient
{
public:
    virtual ~ApiClient();
    ApiClient(const ApiClient &) = delete;
    ApiClient &operator=(const ApiClient &) = delete;

    QString baseUrl() const { return m_baseUrl; }
    // Closes the connections kept for later requests (the requests under way
    // keep theirs): the next request opens a new one. For a server that was
    // replaced at the same address.
    void closeIdleConnections();
    HeaderList defaultHeaders() const { return m_defaultHeaders; }

    // Every client's default header map back to its first state; called when the
    // sign-in store is cleared so no credential outlives the session.
    static void resetAllDefaultHeaders();

    // Base URL followed by the path (a relative path as if it began with "/"),
    // with doubled slashes after the scheme reduced to one (in the path only: a
    // query keeps its text).
    static QString joinUrl(const QString &baseUrl, const QString &path);
    // Appends URL-encoded parameters with "?", or "&" when the URL has a query.
    static QString appendQuery(const QString &url, const QueryList &query);
    // The defaults with the call's own headers written over them in order
    // (names compare without case; a new name goes to the end).
    static HeaderList mergeHeaders(HeaderList defaults, const HeaderList &own);
    // "tc-x-signature", "tc-x-token", "app-id"
    static bool isServiceHeader(const QString &name);
    static bool isSameOrigin(const QUrl &a, const QUrl &b);

protected:
    enum class ServiceHeaders { PerCall, CarriedOver };

    ApiClient(QString baseUrl,
              QString logName,
              ServiceHeaders serviceHeaders = ServiceHeaders::PerCall);

    QCoro::Task<ApiReply> send(ApiCall call);
    // Bearer rule "stored": the call's headers start with the stored token, if any.
    QCoro::Task<ApiReply> sendWithStoredBearer(ApiCall call);
    // GET with the stored bearer and the caller's headers; bytesReply for downloads.
    QCoro::Task<ApiReply> getWithStoredBearer(QString path,
                                              HeaderList headers,
                                              QueryList queryParameters,
                                              bool bytesReply = false);

    // "Authorization" for the stored access token; empty when none is stored.
    static QCoro::Task<HeaderList> storedBearer();
    static HeaderList bearer(const QString &token);

    // Runs on every failed call after it was logged and before the caller gets it;
    // path as the caller gave it.
    virtual QCoro::Task<> onFailure(QString path, ApiReply reply);

private:
    std::unique_ptr<QNetworkAccessManager> m_nam;
    QString m_baseUrl;
    HeaderList m_defaultHeaders;
    ServiceHeaders m_serviceHeaders;
    ApiRequestLogger m_logger;
};

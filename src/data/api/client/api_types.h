#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "data/api/client/downloaded_body.h"
#include "utils/ordered_json_object.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

// Header name and value, in the order they are written.
using HeaderList = QList<std::pair<QString, QString>>;
// Query parameters in their order; values are URL-encoded by the client.
using QueryList = QList<std::pair<QString, QString>>;

// A body read as JSON: the document, or why it did not read.
struct ParsedJson
{
    QJsonDocument document;
    QJsonParseError error{0, QJsonParseError::NoError};

    static ParsedJson of(const QByteArray &body);
};

// What the server answered: status, headers (lower-case names), body as received.
// A download's success keeps its body in download (on disk when large) and
// none in body; its failure status has the body in both, for the server's reason.
struct HttpResponse
{
    int statusCode = 0;
    QMap<QString, QStringList> headers;
    QByteArray body;
    // The body already read as JSON, when the client read it away from the UI
    // thread (a body large enough for reading it to hold the window); null
    // otherwise.
    std::shared_ptr<const ParsedJson> parsed;
    DownloadedBody download;

    QString text() const { return QString::fromUtf8(body); }
    // The body as JSON: what the client read already, or read now.
    ParsedJson json() const { return parsed ? *parsed : ParsedJson::of(body); }
};

/*
 * The outcome of one call of an HTTP client. A success carries the 2xx response;
 * a failure carries the response when the server answered with another status,
 * and none when no answer came (refused, name lookup, TLS, dropped). errorText
 * names the failure and contains "timeout" when the request timed out.
 * Default-constructed, it is a failure without a response.
 */
struct ApiReply
{
    // How errorText begins for an answer the client refused to read: one past
    // the limit of its kind (see BoundedReplyBody), a file without a byte.
    static inline const QString kTooLarge = QStringLiteral("reply too large");
    static inline const QString kEmptyDownload = QStringLiteral("empty download");
    // A success whose body Qt refused (a decompression past its safety limit).
    static inline const QString kUnreadable = QStringLiteral("unreadable answer");
    // How errorText begins when the TLS handshake failed (the server's
    // certificate was not trusted): nothing of the request was sent.
    static inline const QString kTlsFailed = QStringLiteral("TLS handshake failed");
    // Within errorText when the answer had begun and its connection ended
    // before the rest of it came.
    static inline const QString kCutShort = QStringLiteral("answer cut short");

    bool ok = false;
    std::optional<HttpResponse> response;
    QString errorText;
    // No answer came, but the whole request (its body included) had left
    // first: the server may have taken it.
    bool bodySent = false;

    bool hasResponse() const { return response.has_value(); }
    // An answer came but was not read: too large, or an empty file.
    bool refusedAsUnreadable() const
    {
        return !response &&
               (errorText.startsWith(kTooLarge) || errorText.startsWith(kEmptyDownload) ||
                errorText.startsWith(kUnreadable));
    }
    int statusCode() const { return response ? response->statusCode : 0; }
    QByteArray body() const { return response ? response->body : QByteArray(); }
    // The file a download brought (see HttpResponse).
    DownloadedBody download() const { return response ? response->download : DownloadedBody(); }
    QString text() const { return response ? response->text() : QString(); }
};

// One part of a multipart form: a text field, or a file streamed from disk.
struct MultipartPart
{
    QString name;
    QString value;       // text field
    QString filePath;    // file part when not empty
    QString fileName;    // as sent in the part's content-disposition
    QString contentType; // of a file part; "application/octet-stream" when empty

    bool isFile() const { return !filePath.isEmpty(); }
};

struct MultipartForm
{
    QList<MultipartPart> parts;

    MultipartForm &addText(const QString &name, const QString &value)
    {
        parts.append({name, value, {}, {}, {}});
        return *this;
    }
    MultipartForm &addFile(const QString &name,
                           const QString &filePath,
                           const QString &fileName,
                           const QString &contentType = {})
    {
        parts.append({name, {}, filePath, fileName, contentType});
        return *this;
    }
};

// No body, a JSON object, a multipart form, or a JSON object whose keys go out
// in the order they were written (QJsonObject sorts them).
using RequestBody = std::variant<std::monostate, QJsonObject, MultipartForm, OrderedJsonObject>;

// (bytes sent so far, total bytes)
using SendProgress = std::function<void(qint64, qint64)>;

/*
 * Ends a submission under way at the user's word (an upload stopped at
 * "Hentikan unggahan?"): stop() aborts the request where it stands, and its
 * reply is a failure as a dropped connection's is (bodySent tells whether the
 * whole request had left, so it may have been taken). A stop that comes
 * before the request goes out keeps it from going. The caller keeps it
 * shared with the request for as long as the request may run.
 */
class RequestStop
{
public:
    void stop()
    {
        m_stopped = true;
        // Taken first: the abort resumes the request's waiter at once.
        if (std::function<void()> abort = std::exchange(m_abort, {}))
            abort();
    }
    bool isStopped() const { return m_stopped; }
    // The client's: how to abort the request now under way (empty between requests).
    void setAbort(std::function<void()> abort) { m_abort = std::move(abort); }

private:
    bool m_stopped = false;
    std::function<void()> m_abort;
};

/*
 * Why a call brought nothing usable, so that no caller reads a failure as
 * "nothing there": the server answered with a failure status, no answer came
 * (the connection failed, or the request timed out), or the answer could not
 * be read. describe() names it for a log line; it never quotes a body.
 */
struct ApiFailure
{
    enum class Kind { none, status, connection, timeout, unreadable };
    Kind kind = Kind::none;
    int statusCode = 0; // the server's status, when it answered
    // No answer, after the whole request body had left: a submission may
    // have arrived and been acted on (see ApiReply::bodySent).
    bool mayHaveArrived = false;
    // Unreadable because it was larger than any such answer may be.
    bool tooLarge = false;
    // Unreadable because a download came without a byte.
    bool emptyFile = false;
    // Unreadable because a download brought something else than the file
    // asked for (a proxy's or a server's page); serverMessage holds its
    // short text, if it had one.
    bool notAFile = false;
    // No answer because the server's certificate was not trusted: the
    // connection was ended before anything of the request was sent.
    bool untrustedCertificate = false;
    // The answer had begun and its connection ended before the rest came.
    bool cutShort = false;
    // What a failure status said in its JSON body ("message", "responseMessage",
    // "error" or "msg"), one line and bounded; empty when it said nothing
    // readable. A refusal (4xx) shows it to the user as its reason.
    QString serverMessage;

    bool failed() const { return kind != Kind::none; }
    // The server answered and refused the request itself (400-499): it was
    // received, and sending it again unchanged will not help.
    bool refused() const { return kind == Kind::status && statusCode >= 400 && statusCode < 500; }
    // A submission that may have been taken all the same: its answer was
    // lost after the whole request had left, or came but could not be read.
    bool mayHaveBeenTaken() const { return mayHaveArrived || kind == Kind::unreadable; }

    // The failure of a reply that is not a success.
    static ApiFailure of(const ApiReply &reply)
    {
        if (reply.hasResponse())
            return {.kind = Kind::status,
                    .statusCode = reply.statusCode(),
                    .serverMessage = messageOf(*reply.response)};
        if (reply.refusedAsUnreadable())
            return {.kind = Kind::unreadable,
                    .tooLarge = reply.errorText.startsWith(ApiReply::kTooLarge),
                    .emptyFile = reply.errorText.startsWith(ApiReply::kEmptyDownload)};
        // The client's text names a time-out (a stalled transfer included) with "timeout".
        if (reply.errorText.contains(QLatin1String("timeout"), Qt::CaseInsensitive))
            return {Kind::timeout, 0, reply.bodySent};
        return {.kind = Kind::connection,
                .mayHaveArrived = reply.bodySent,
                .untrustedCertificate = reply.errorText.startsWith(ApiReply::kTlsFailed),
                .cutShort = reply.errorText.contains(ApiReply::kCutShort)};
    }
    // The message of a failure's body, as serverMessage keeps it.
    static QString messageOf(const HttpResponse &response);
    // A server's text as serverMessage keeps it: one line of plain text,
    // bounded; empty when nothing readable is left.
    static QString oneLine(QString text);
    // An answer that came but did not read as the expected reply.
    static ApiFailure unreadable(const ApiReply &reply)
    {
        return {Kind::unreadable, reply.statusCode()};
    }

    QString describe() const
    {
        switch (kind) {
        case Kind::none:
            break;
        case Kind::status:
            return QStringLiteral("HTTP status %1").arg(statusCode);
        case Kind::connection:
            if (untrustedCertificate)
                return QStringLiteral("no answer (server certificate not trusted)");
            if (cutShort)
                return QStringLiteral("answer cut short");
            return QStringLiteral("no answer (connection failed)");
        case Kind::timeout:
            return QStringLiteral("no answer (timed out)");
        case Kind::unreadable:
            if (tooLarge)
                return QStringLiteral("unreadable reply (too large)");
            if (notAFile)
                return QStringLiteral("not the file asked for");
            return QStringLiteral("unreadable reply (HTTP status %1)").arg(statusCode);
        }
        return QStringLiteral("no failure");
    }
};

/*
 * A decoded result or the reason there is none. Used where a client call turns
 * the reply into a model itself; default-constructed, it is a failure.
 * error is the decoding error, when the body did not read; failure says why a
 * call from a reply went wrong, and is set whenever the reply was not a success
 * or did not read (a failure status whose body reads as the model carries both
 * the model and the failure, so the caller can read the server's error).
 */
template<typename T>
struct ApiResult
{
    std::optional<T> value;
    QString error;
    ApiFailure failure;

    bool ok() const { return value.has_value(); }
    // A result without value that says why.
    static ApiResult failedWith(ApiFailure why)
    {
        ApiResult result;
        result.failure = why;
        return result;
    }
};

// A downloaded file: its bytes and the response headers that name it.
struct ByteDownload
{
    DownloadedBody data;
    QMap<QString, QStringList> headers;
};

/*
 * The outcome of a download that only counts when the server says 200 or 201:
 * reply.ok false is the request failure; reply.ok with no download is another
 * success status (202-299), which carries nothing to save.
 */
struct ByteDownloadReply
{
    ApiReply reply;
    std::optional<ByteDownload> download;
};

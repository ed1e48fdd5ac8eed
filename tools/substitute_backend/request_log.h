#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

// One part of a multipart body as the substitute backend received it. Text fields (no file
// name) keep their content up to a small cap; file parts keep their size and digest, and
// their first bytes up to a larger cap for the route that reads them (a bulk sheet, a
// photo shown back), which the request log then drops: a test can upload hundreds of
// megabytes without the server holding them.
struct RecordedPart
{
    QString name;
    QString fileName;
    QString contentType;
    qint64 size = 0;
    QByteArray sha256; // lower-case hex
    // Text fields: at most RecordedRequest::kKeptBodyBytes. File parts: at most
    // kKeptFileBytes while their route runs, none in the log.
    QByteArray content;

    // A file part whose whole content was kept.
    bool complete() const { return content.size() == size; }
    // The file's name as the user chose it: a client writes its '"' and line breaks as
    // %22, %0D and %0A inside the quoted name, as browsers do, and a server reads them
    // back. fileName keeps what was on the wire.
    QString sentFileName() const;
};

// One request as the substitute backend received it, with the status it answered (0 while
// the answer is pending, and when the connection was dropped on purpose).
struct RecordedRequest
{
    // Bodies larger than this keep only their size and digest.
    static constexpr qint64 kKeptBodyBytes = 1024 * 1024;
    // File parts larger than this reach their route cut short (see RecordedPart::complete).
    static constexpr qint64 kKeptFileBytes = 4 * 1024 * 1024;

    qint64 sequence = 0;
    QString method;
    QString path;
    QByteArray query;                          // as sent, without "?"
    QList<QPair<QString, QString>> queryItems; // decoded, in order
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;       // non-multipart bodies up to kKeptBodyBytes
    qint64 bodySize = 0;   // bytes of the body as sent, multipart framing included
    QByteArray bodySha256; // lower-case hex of a non-multipart body
    bool multipart = false;
    QList<RecordedPart> parts;
    QStringList matches; // captures of the route pattern
    QString userId;      // the bearer's user on routes that ask for one
    int responseStatus = 0;
    bool clientLeft = false; // the client closed the connection while its answer was held

    QByteArray header(const QByteArray &name) const; // case-insensitive, empty when absent
    bool hasHeader(const QByteArray &name) const;
    QByteArray bearerToken() const; // the token of "Authorization: Bearer ...", or empty
    std::optional<QString> queryValue(const QString &name) const;
    const RecordedPart *part(const QString &name) const;
    QJsonDocument jsonDocument() const; // null when the body is not JSON
    QJsonObject json() const;           // empty when the body is not a JSON object
};

// Thread-safe record of every request the server received, in arrival order. The server
// appends from its worker threads; tests read copies.
class RequestLog
{
public:
    qint64 append(RecordedRequest request); // gives the request's sequence number
    void setResponseStatus(qint64 sequence, int status);
    void setClientLeft(qint64 sequence);

    QList<RecordedRequest> all() const;
    QList<RecordedRequest> find(const QString &method, const QString &path) const;
    std::optional<RecordedRequest> last(const QString &method, const QString &path) const;
    int count(const QString &method, const QString &path) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    QList<RecordedRequest> m_entries;
    qint64 m_nextSequence = 1;
};

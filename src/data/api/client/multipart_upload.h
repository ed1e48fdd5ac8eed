#pragma once

#include "data/api/client/api_types.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <utility>
#include <vector>

class QAbstractSocket;
class QFile;

/*
 * One HTTP/1.1 request whose multipart body streams from disk, sent from this
 * thread over a socket of its own. Qt's HTTP stack reads an upload on the
 * calling thread and hands it to its own thread 16 KiB at a time, twice
 * across threads per block; a large file went at well under half the speed of
 * the link. Here the socket is fed in large blocks as it drains, with a bound
 * on what is buffered.
 *
 * Only for a direct connection: canSend() is false where a proxy applies, and
 * the caller keeps Qt's stack there. TLS verifies the peer as Qt's stack does;
 * an error in the handshake fails the request. The body is the one Qt's
 * multipart writer sends (same boundary form, part headers and order). The
 * connection closes after the answer; an answer that comes before the whole
 * body went out ends the upload.
 */
class MultipartUpload : public QObject
{
    Q_OBJECT

public:
    // The answer, or why none came: status 0 and the error of the connection.
    struct Result
    {
        int status = 0; // 0: no complete answer
        QByteArray reason;
        // As Qt's replies hold them: one entry per name, repeated fields joined.
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QString errorString;
    };

    // Whether this path can carry a request to url: http or https, no proxy.
    static bool canSend(const QUrl &url);

    explicit MultipartUpload(QObject *parent = nullptr);
    ~MultipartUpload() override;

    // Opens the form's files and connects. False, with *error naming the file,
    // when a file cannot be opened: nothing is sent then.
    bool start(const QByteArray &method,
               const QUrl &url,
               const HeaderList &headers,
               const MultipartForm &form,
               SendProgress onProgress,
               QString *error);

    bool isFinished() const { return m_finished; }
    const Result &result() const { return m_result; }

Q_SIGNALS:
    void finished();

private:
    struct Segment
    {
        QByteArray bytes;            // when file is null
        std::unique_ptr<QFile> file; // streamed from its start
        qint64 size = 0;
    };

    void onConnected();
    void pump();
    void onBytesWritten(qint64 written);
    void onReadyRead();
    void onDisconnected();
    void onSocketError();
    bool parseResponse();
    void succeed();
    void fail(QNetworkReply::NetworkError error, const QString &message);
    void finish();

    std::unique_ptr<QAbstractSocket> m_socket;
    QByteArray m_head;
    std::vector<Segment> m_segments;
    size_t m_segment = 0;
    qint64 m_segmentOffset = 0;
    qint64 m_bodySize = 0;
    qint64 m_bodyQueued = 0;
    qint64 m_written = 0;
    qint64 m_reportedSent = -1;
    SendProgress m_onProgress;
    bool m_bodyDone = false;

    // The answer as it arrives.
    enum class Stage { head, body, chunkSize, chunkData, chunkTrailer, done };
    Stage m_stage = Stage::head;
    QByteArray m_in;
    qint64 m_remaining = -1; // body or chunk bytes still due; -1: until the end
    bool m_headOnly = false;

    Result m_result;
    bool m_finished = false;
};

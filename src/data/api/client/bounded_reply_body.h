#pragma once

#include "data/api/client/downloaded_body.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QString>

#include <memory>

class QTemporaryFile;

// How many bytes one reply may bring, by what it carries. A reply past its
// limit is aborted: a server that answers without end, or with far more than
// such an answer ever holds, must not take the machine's memory with it.
namespace ReplyLimits {
// A JSON list or detail: a page of rows is tens of kilobytes, the widest
// unpaged list (a district's villages) a few hundred. 4 MiB is ten times the
// largest; parsed, a body of that size of the densest JSON (a list of single
// digits) takes some 45 MB for a moment, and twice that at 8 MiB.
constexpr qint64 kDataBytes = 4 * 1024 * 1024;
// A file to save (a PDF result or statement, a spreadsheet, a zip of
// invoices): a few megabytes; kept on disk while it arrives, read once to be
// saved.
constexpr qint64 kDownloadBytes = 64 * 1024 * 1024;
// A picture to show (a KTP photo, a logo).
constexpr qint64 kImageBytes = 16 * 1024 * 1024;
// A short text (the approval text, an analytics answer).
constexpr qint64 kTextBytes = 1024 * 1024;
} // namespace ReplyLimits

/*
 * The body of one network reply, read as it arrives rather than whole once it
 * has finished: each readyRead takes what Qt holds. A reply that announces,
 * brings or has waiting more than the limit is aborted at once and what came
 * of it let go; overLimit() says so afterwards. (How much Qt's network thread
 * takes in between two turns of the event loop is Qt's: on a fast link it can
 * be several times the read buffer.) A download may be kept in a temporary file (0600, removed with
 * the last holder of its body) from its first megabyte on, so memory stays
 * flat while it arrives and after. Made by attach(), owned by the reply.
 */
class BoundedReplyBody final : public QObject
{
public:
    enum class Keep { inMemory, onDisk };

    // Starts reading the reply, which must not have been read yet.
    static BoundedReplyBody *attach(QNetworkReply *reply, qint64 limit, Keep keep = Keep::inMemory);
    // The reader attached to the reply, if any.
    static BoundedReplyBody *of(const QNetworkReply *reply);

    ~BoundedReplyBody() override;

    qint64 limit() const { return m_limit; }
    bool keepsOnDisk() const { return m_keep == Keep::onDisk; }
    // Bytes of the body taken so far (after Qt undid any content encoding).
    qint64 received() const { return m_received; }
    bool overLimit() const { return m_overLimit; }
    // Why the body could not be kept on disk; empty when it could.
    QString keepError() const { return m_keepError; }
    // The error the reply was ended for when Qt reported it without ending
    // the reply (its own error then says it was cancelled); NoError otherwise.
    QNetworkReply::NetworkError endedFor() const { return m_endedFor; }
    QString endedForText() const { return m_endedForText; }

    // The whole body, once the reply has finished: empty when it went past
    // its limit or could not be kept. A download kept on disk stays there:
    // the body shares the temporary file, which goes with its last copy.
    DownloadedBody takeBody();
    // The same in memory, for a reader that keeps its body there.
    QByteArray take() { return takeBody().readAll(); }

private:
    BoundedReplyBody(QNetworkReply *reply, qint64 limit, Keep keep);
    qint64 readBufferBytes() const;
    // Takes up to most bytes of what Qt holds; the rest on a later turn.
    void readAvailable(qint64 most);
    bool keep(const QByteArray &chunk);
    void fail();

    QNetworkReply *m_reply;
    qint64 m_limit;
    Keep m_keep;
    qint64 m_received = 0;
    bool m_overLimit = false;
    bool m_readPending = false;
    QString m_keepError;
    QNetworkReply::NetworkError m_endedFor = QNetworkReply::NoError;
    QString m_endedForText;
    QByteArray m_bytes;
    std::shared_ptr<QTemporaryFile> m_file;
};

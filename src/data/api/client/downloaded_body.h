#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;
class QTemporaryFile;

/*
 * The bytes of a downloaded file, as the client kept them: in memory when the
 * file was small, else in the private temporary file (0600) it was written to
 * as it arrived. Copies share that file, which goes when the last copy does,
 * so a file of tens of megabytes travels from the reply to the user's chosen
 * path without ever being read whole into memory. Made implicitly from bytes,
 * for files the app makes itself.
 */
class DownloadedBody
{
public:
    DownloadedBody() = default;
    DownloadedBody(QByteArray bytes); // NOLINT(google-explicit-constructor): bytes are a body
    // A body kept in file, of size bytes, all written and flushed.
    static DownloadedBody inFile(std::shared_ptr<QTemporaryFile> file, qint64 size);

    qint64 size() const { return m_file ? m_size : m_bytes.size(); }
    bool isEmpty() const { return size() == 0; }
    bool isInFile() const { return m_file != nullptr; }
    // Whether a server sent it (else the app made the bytes itself), and the
    // content type it gave, as sent (empty when it gave none).
    bool isReceived() const { return m_received; }
    QString contentType() const { return m_contentType; }
    void markReceived(const QString &contentType)
    {
        m_received = true;
        m_contentType = contentType;
    }

    // The first bytes (at most count), to tell the kind of a file; empty when
    // the kept file cannot be read.
    QByteArray head(qint64 count) const;
    // A reader of the whole body from its first byte, opened, that the caller
    // owns; null (and why in error) when the kept file cannot be opened. Each
    // reader has its own position.
    std::unique_ptr<QIODevice> open(QString *error = nullptr) const;
    // Every byte, for a body small enough to hold (a test, a short answer);
    // never for a file to save: that goes through open() in slices.
    QByteArray readAll() const;

private:
    QByteArray m_bytes;
    std::shared_ptr<QTemporaryFile> m_file;
    qint64 m_size = 0;
    bool m_received = false;
    QString m_contentType;
};

/*
 * Serves a downloaded body the same way whether it sits in memory or in a temporary file: m_file
 * decides, and head() and readAll() take their file bytes through open().
 */
#include "downloaded_body.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryFile>

DownloadedBody::DownloadedBody(QByteArray bytes)
    : m_bytes(std::move(bytes))
{}

DownloadedBody DownloadedBody::inFile(std::shared_ptr<QTemporaryFile> file, qint64 size)
{
    DownloadedBody body;
    body.m_file = std::move(file);
    body.m_size = size;
    return body;
}

std::unique_ptr<QIODevice> DownloadedBody::open(QString *error) const
{
    if (!m_file) {
        auto buffer = std::make_unique<QBuffer>();
        // The buffer holds its own implicitly shared copy, so the reader does not depend on this
        // body staying alive.
        buffer->setData(m_bytes);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }
    // A reader of its own: the kept file's handle stays where the writer left it.
    auto file = std::make_unique<QFile>(m_file->fileName());
    if (!file->open(QIODevice::ReadOnly)) {
        if (error)
            *error = file->errorString();
        return {};
    }
    return file;
}

QByteArray DownloadedBody::head(qint64 count) const
{
    if (!m_file)
        return m_bytes.left(count);
    const std::unique_ptr<QIODevice> reader = open();
    // m_size caps the read: asking for 512 bytes of a 100-byte file reads 100.
    return reader ? reader->read(qMin(count, m_size)) : QByteArray();
}

QByteArray DownloadedBody::readAll() const
{
    if (!m_file)
        return m_bytes;
    const std::unique_ptr<QIODevice> reader = open();
    return reader ? reader->readAll() : QByteArray();
}

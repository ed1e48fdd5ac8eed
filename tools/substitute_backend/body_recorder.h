#pragma once

#include "request_log.h"

#include <memory>

// Records a request body as it streams in: a plain body keeps its head (up to
// RecordedRequest::kKeptBodyBytes), size and SHA-256; a multipart body is split into parts
// on the fly, each with its size and SHA-256, text fields keeping their content and file
// parts their first RecordedRequest::kKeptFileBytes. Nothing grows past those caps.
class BodyRecorder
{
public:
    explicit BodyRecorder(RecordedRequest &record);
    ~BodyRecorder();

    // Raw body bytes, in order. False when a multipart body breaks its framing.
    bool feed(const char *data, size_t length);
    // Seals the digests. True when the bytes given to feed() made a whole body (a multipart
    // body reached its closing delimiter).
    bool finish();

    // For a multipart body that arrives already split into parts, in place of feed().
    void beginPart(const QString &name, const QString &fileName, const QString &contentType);
    void addPartData(const char *data, size_t length);

private:
    class Digest;
    enum class State { Preamble, AfterDelimiter, PartHeaders, PartContent, Done, Broken };

    bool parseMultipart();
    void finishPart();

    RecordedRequest &m_record;
    std::unique_ptr<Digest> m_bodyDigest;
    std::unique_ptr<Digest> m_partDigest;
    QByteArray m_boundary; // "\r\n--" + boundary; empty for a plain body
    QByteArray m_pending;
    State m_state = State::Preamble;
};

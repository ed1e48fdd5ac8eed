/*
 * Splits and hashes a request body as its chunks arrive, so the body never has to be held in full.
 * Plain bytes go straight to one digest and a capped buffer; multipart bytes collect in m_pending,
 * where a state machine cuts them at the delimiters and opens, fills and seals one part at a time.
 * Chunks may end anywhere, even inside a delimiter, so each state waits until it has enough bytes
 * to decide. Chunks must come in order, and finish() comes once, after the last, because it closes
 * the digests.
 */
#include "body_recorder.h"

#include <openssl/evp.h>

#include <cstring>

// Incremental SHA-256 through OpenSSL, which uses the CPU's hash instructions: the upload
// benchmark pushes hundreds of megabytes through here and must measure the client, not us.
class BodyRecorder::Digest
{
public:
    Digest()
        : m_context(EVP_MD_CTX_new())
    {
        EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr);
    }
    ~Digest() { EVP_MD_CTX_free(m_context); }
    Digest(const Digest &) = delete;
    Digest &operator=(const Digest &) = delete;

    void add(const char *data, size_t length) { EVP_DigestUpdate(m_context, data, length); }
    QByteArray hex()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        // Ends the hash, so hex() may be called only once per Digest; the callers drop or finish
        // with the object afterwards.
        EVP_DigestFinal_ex(m_context, digest, &length);
        return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
    }

private:
    EVP_MD_CTX *m_context;
};

namespace {

constexpr qsizetype kMaxPartHeaderBytes = 16 * 1024;

void appendCapped(QByteArray &target,
                  const char *data,
                  size_t length,
                  qint64 cap = RecordedRequest::kKeptBodyBytes)
{
    // Bytes past the cap are dropped here, while the callers still count and hash them. With a cap
    // of 10 and 8 bytes held, a chunk of 5 adds 2.
    const qint64 room = cap - target.size();
    if (room > 0)
        target.append(data, qsizetype(std::min<qint64>(room, qint64(length))));
}

// The value of `name` among the ";"-separated parameters of a header value, unquoted.
QByteArray parameter(const QByteArray &value, const QByteArray &name)
{
    // Starts at the first ";", so the leading media type or "form-data" is never taken for a
    // parameter.
    qsizetype at = value.indexOf(';');
    while (at >= 0 && at < value.size()) {
        const qsizetype keyStart = at + 1;
        const qsizetype equals = value.indexOf('=', keyStart);
        if (equals < 0)
            return {};
        const QByteArray key = value.mid(keyStart, equals - keyStart).trimmed();
        QByteArray text;
        qsizetype next = equals + 1;
        while (next < value.size() && value.at(next) == ' ')
            ++next;
        if (next < value.size() && value.at(next) == '"') {
            // A backslash makes the next character literal, so an escaped quote does not end the
            // value.
            for (++next; next < value.size() && value.at(next) != '"'; ++next) {
                if (value.at(next) == '\\' && next + 1 < value.size())
                    ++next;
                text.append(value.at(next));
            }
            // The search resumes from the closing quote, so a ";" inside quotes does not split: in
            // `form-data; name="a;b"; filename="x.pdf"` the name is `a;b` and filename is still
            // found.
            next = value.indexOf(';', next);
        } else {
            const qsizetype end = value.indexOf(';', next);
            text = value.mid(next, end < 0 ? -1 : end - next).trimmed();
            next = end;
        }
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return text;
        at = next;
    }
    return {};
}

} // namespace

BodyRecorder::BodyRecorder(RecordedRequest &record)
    : m_record(record)
{
    const QByteArray contentType = record.header("Content-Type");
    // Only this comparison is lower-cased; the boundary is read from the untouched header, since
    // its case matters.
    if (contentType.trimmed().toLower().startsWith("multipart/form-data")) {
        m_record.multipart = true;
        const QByteArray boundary = parameter(contentType, "boundary");
        // Without a boundary nothing can be split: the body counts as broken.
        m_state = boundary.isEmpty() ? State::Broken : State::Preamble;
        m_boundary = "\r\n--" + boundary;
        // The first delimiter may open the body, without the line break before it.
        m_pending = "\r\n";
    } else {
        m_bodyDigest = std::make_unique<Digest>();
    }
}

BodyRecorder::~BodyRecorder() = default;

bool BodyRecorder::feed(const char *data, size_t length)
{
    // Counts every byte received, including multipart framing and the ignored epilogue.
    m_record.bodySize += qint64(length);
    if (!m_record.multipart) {
        m_bodyDigest->add(data, length);
        appendCapped(m_record.body, data, length);
        return true;
    }
    if (m_state == State::Done)
        return true; // the epilogue is ignored
    m_pending.append(data, qsizetype(length));
    return parseMultipart();
}

bool BodyRecorder::parseMultipart()
{
    // Each pass either returns to wait for bytes or moves to another state, so one chunk can
    // complete several parts.
    while (true) {
        switch (m_state) {
        case State::Preamble:
        case State::PartContent: {
            const void *found = memmem(m_pending.constData(),
                                       size_t(m_pending.size()),
                                       m_boundary.constData(),
                                       size_t(m_boundary.size()));
            // Without a match the last bytes may be the start of a delimiter, so one byte less
            // than its length is held back. With a 6-byte delimiter and 20 bytes pending, 15 are
            // passed on and 5 stay.
            const qsizetype at =
                found ? static_cast<const char *>(found) - m_pending.constData()
                      : std::max<qsizetype>(0, m_pending.size() - m_boundary.size() + 1);
            if (m_state == State::PartContent)
                addPartData(m_pending.constData(), size_t(at));
            if (!found) {
                m_pending.remove(0, at);
                return true;
            }
            // Does nothing after the preamble, when no part is open yet.
            finishPart();
            m_pending.remove(0, at + m_boundary.size());
            m_state = State::AfterDelimiter;
            break;
        }
        case State::AfterDelimiter:
            // Two bytes tell the closing "--" from the line break before another part.
            if (m_pending.size() < 2)
                return true;
            if (m_pending.startsWith("--")) {
                m_state = State::Done;
                m_pending.clear();
                return true;
            }
            if (!m_pending.startsWith("\r\n")) {
                m_state = State::Broken;
                return false;
            }
            m_pending.remove(0, 2);
            m_state = State::PartHeaders;
            break;
        case State::PartHeaders: {
            const qsizetype end = m_pending.indexOf("\r\n\r\n");
            if (end < 0) {
                // The limit applies while the blank line is still awaited; without it a part that
                // never ends its headers would grow m_pending without end.
                if (m_pending.size() <= kMaxPartHeaderBytes)
                    return true;
                m_state = State::Broken;
                return false;
            }
            QByteArray disposition;
            QByteArray contentType;
            for (const QByteArray &line : m_pending.left(end).split('\n')) {
                // Splitting at '\n' leaves a '\r' on the line, which trimmed() removes from the
                // value.
                const qsizetype colon = line.indexOf(':');
                const QByteArray name = line.left(colon).trimmed();
                if (name.compare("Content-Disposition", Qt::CaseInsensitive) == 0)
                    disposition = line.mid(colon + 1).trimmed();
                else if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
                    contentType = line.mid(colon + 1).trimmed();
            }
            beginPart(QString::fromUtf8(parameter(disposition, "name")),
                      QString::fromUtf8(parameter(disposition, "filename")),
                      QString::fromUtf8(contentType));
            m_pending.remove(0, end + 4);
            m_state = State::PartContent;
            break;
        }
        case State::Done:
            return true;
        case State::Broken:
            return false;
        }
    }
}

void BodyRecorder::beginPart(const QString &name,
                             const QString &fileName,
                             const QString &contentType)
{
    // Parts that arrive already split have no delimiter to seal the one before, so it is done
    // here; after the parser it is a no-op.
    finishPart();
    m_record.parts.append({name, fileName, contentType, 0, {}, {}});
    m_partDigest = std::make_unique<Digest>();
}

void BodyRecorder::addPartData(const char *data, size_t length)
{
    // m_partDigest is set exactly while a part is open, which also guarantees that parts.last()
    // exists below.
    if (!m_partDigest || length == 0)
        return;
    RecordedPart &part = m_record.parts.last();
    part.size += qint64(length);
    m_partDigest->add(data, length);
    appendCapped(part.content,
                 data,
                 length,
                 part.fileName.isEmpty() ? RecordedRequest::kKeptBodyBytes
                                         : RecordedRequest::kKeptFileBytes);
}

void BodyRecorder::finishPart()
{
    if (m_partDigest)
        m_record.parts.last().sha256 = m_partDigest->hex();
    m_partDigest.reset();
}

bool BodyRecorder::finish()
{
    if (!m_record.multipart) {
        m_record.bodySha256 = m_bodyDigest->hex();
        return true;
    }
    // A body cut short still gets its open part sealed, over the bytes passed on so far and
    // without the tail held in m_pending.
    finishPart();
    return m_state == State::Done;
}

/*
 * Looks up values in a recorded request and keeps the shared list of such requests. append()
 * numbers a request and returns the number, by which the status or the client's departure is
 * filled in later. Each access to the list takes the mutex, and readers get copies that later
 * changes do not touch.
 */
#include "request_log.h"

// The first match wins when a header is repeated. An absent header and an empty one look the same
// here; hasHeader() tells them apart.
QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArray RecordedRequest::bearerToken() const
{
    const QByteArray value = header("Authorization");
    static const QByteArray prefix = "Bearer ";
    // The scheme is matched with exact case and its space.
    if (!value.startsWith(prefix))
        return {};
    return value.mid(prefix.size()).trimmed();
}

std::optional<QString> RecordedRequest::queryValue(const QString &name) const
{
    for (const auto &[key, value] : queryItems) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

// Points into this request's own parts, so it is valid only while the request lives and its parts
// are unchanged.
const RecordedPart *RecordedRequest::part(const QString &name) const
{
    for (const RecordedPart &candidate : parts) {
        if (candidate.name == name)
            return &candidate;
    }
    return nullptr;
}

QJsonDocument RecordedRequest::jsonDocument() const
{
    // A multipart body, or one over the cap, left no bytes here and so gives a null document.
    return QJsonDocument::fromJson(body);
}

QJsonObject RecordedRequest::json() const
{
    return jsonDocument().object();
}

qint64 RequestLog::append(RecordedRequest request)
{
    std::lock_guard lock(m_mutex);
    request.sequence = m_nextSequence++;
    m_entries.append(std::move(request));
    // The request has been moved from, so the number is read from the stored entry, still under
    // the lock.
    return m_entries.constLast().sequence;
}

void RequestLog::setResponseStatus(qint64 sequence, int status)
{
    std::lock_guard lock(m_mutex);
    // Searches from the newest, where a pending request is likeliest. A number no longer in the
    // list is ignored.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->sequence == sequence) {
            it->responseStatus = status;
            return;
        }
    }
}

void RequestLog::setClientLeft(qint64 sequence)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->sequence == sequence) {
            it->clientLeft = true;
            return;
        }
    }
}

QList<RecordedRequest> RequestLog::all() const
{
    std::lock_guard lock(m_mutex);
    return m_entries;
}

QList<RecordedRequest> RequestLog::find(const QString &method, const QString &path) const
{
    std::lock_guard lock(m_mutex);
    QList<RecordedRequest> found;
    for (const RecordedRequest &entry : m_entries) {
        if (entry.method == method && entry.path == path)
            found.append(entry);
    }
    return found;
}

std::optional<RecordedRequest> RequestLog::last(const QString &method, const QString &path) const
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
        if (it->method == method && it->path == path)
            return *it;
    }
    return std::nullopt;
}

int RequestLog::count(const QString &method, const QString &path) const
{
    // find() takes the mutex itself; locking it here as well would deadlock.
    return int(find(method, path).size());
}

void RequestLog::clear()
{
    std::lock_guard lock(m_mutex);
    // The numbering goes on, so a late status for a cleared request cannot land on a newer one.
    m_entries.clear();
}

QString RecordedPart::sentFileName() const
{
    QString sent = fileName;
    // Only these three are decoded: "a%22b%20c" becomes a"b%20c, since other percent signs may
    // belong to the name.
    sent.replace(QLatin1String("%22"), QLatin1String("\""));
    sent.replace(QLatin1String("%0D"), QLatin1String("\r"));
    sent.replace(QLatin1String("%0A"), QLatin1String("\n"));
    return sent;
}

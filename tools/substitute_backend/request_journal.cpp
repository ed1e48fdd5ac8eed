/*
 * Writes requests to a JSON-lines file and rebuilds them from it. append() stores the uploaded
 * files first and the line naming them last, so a failed file write leaves no line that refers to
 * it. read() reverses each step of append(), and the two must change together. Both hold the same
 * mutex and open the journal anew on each call. append() does not consult keeps(); that choice is
 * the caller's.
 */
#include "request_journal.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace {

constexpr const char *kJournalName = "requests.jsonl";
constexpr const char *kFilesName = "files";

// The headers as kept: a credential's value stays out of the file (the answer given again
// takes the request's user as recorded, and its service credential for issued), only its
// presence is kept.
QJsonArray headersToJson(const QList<QPair<QByteArray, QByteArray>> &pairs)
{
    static const QList<QByteArray> secret{
        "authorization", "cookie", "tc-x-signature", "tc-x-token"};
    QJsonArray array;
    for (const auto &[name, value] : pairs) {
        // The list is in lower case and the name is lowered to match, so a header added to it must
        // be written in lower case.
        const bool kept = !secret.contains(name.toLower());
        array.append(QJsonArray{QString::fromLatin1(name),
                                kept ? QString::fromLatin1(value) : QStringLiteral("kept-out")});
    }
    return array;
}

QList<QPair<QByteArray, QByteArray>> pairsFromJson(const QJsonArray &array)
{
    QList<QPair<QByteArray, QByteArray>> pairs;
    for (const QJsonValue &value : array) {
        const QJsonArray pair = value.toArray();
        pairs.append({pair.at(0).toString().toLatin1(), pair.at(1).toString().toLatin1()});
    }
    return pairs;
}

// A file part's kept bytes are stored once by their digest: a demo sends the same sample
// files again and again.
QString fileNameOf(const RecordedPart &part)
{
    return QString::fromLatin1(part.sha256) +
           (part.complete() ? QString() : QStringLiteral(".head"));
}

} // namespace

RequestJournal::RequestJournal(const QString &folder)
    : m_folder(folder)
{}

// Everything but GET is kept unless the pattern matches. Its "^/" binds only the first group:
// "/login" must begin the path, while "/download" counts anywhere in it. Entries without "$" are
// prefixes, so "/track" also covers "/track/x", but "upload$" passes over "/upload" alone and
// "/upload/x" is kept.
bool RequestJournal::keeps(const QString &method, const QString &path)
{
    if (method == QLatin1String("GET"))
        return false;
    static const QRegularExpression passing(
        QStringLiteral("^/(login|logout|refresh-token|forgot-password|forwarder|auth/|substitute/|"
                       "log-user/|embed/|track|engage|upload$)|/download|/detail$|/bank-names$"));
    return !passing.match(path).hasMatch();
}

// The file parts must still hold their content here. The copies in the request log have lost it,
// and a part without its bytes would be stored as an empty ".head" file.
bool RequestJournal::append(const JournalEntry &entry)
{
    const RecordedRequest &request = entry.request;
    QJsonArray parts;
    // Held to the end, so that lines from several worker threads do not mix and two of them do not
    // store the same file at once.
    std::lock_guard lock(m_mutex);
    const QDir folder(m_folder);
    // Creates the journal's folder as well, and succeeds when both exist.
    if (!folder.mkpath(QLatin1String(kFilesName)))
        return false;
    for (const RecordedPart &part : request.parts) {
        QJsonObject object{{"name", part.name},
                           {"fileName", part.fileName},
                           {"contentType", part.contentType},
                           {"size", part.size},
                           {"sha256", QString::fromLatin1(part.sha256)}};
        // An empty file name marks a text field, whose content goes into the line itself; read()
        // makes the same test.
        if (part.fileName.isEmpty()) {
            object.insert("content", QString::fromLatin1(part.content.toBase64()));
        } else {
            const QString path =
                folder.filePath(QLatin1String(kFilesName) + QLatin1Char('/') + fileNameOf(part));
            if (!QFile::exists(path)) {
                // QSaveFile puts the file under its final name only at commit(). A kill halfway
                // thus leaves no partial file there, which the exists() check would later accept
                // as already stored.
                QSaveFile file(path);
                if (!file.open(QIODevice::WriteOnly) ||
                    file.write(part.content) != part.content.size() || !file.commit())
                    return false;
            }
        }
        parts.append(object);
    }
    QJsonArray ids;
    for (const QString &id : entry.ids)
        ids.append(id);
    // Bodies go in as base64 because JSON strings cannot carry arbitrary bytes. The sequence,
    // route captures, response status and clientLeft are not written, so read() returns them at
    // their defaults.
    const QJsonObject line{{"at", entry.at},
                           {"method", request.method},
                           {"path", request.path},
                           {"query", QString::fromLatin1(request.query)},
                           {"headers", headersToJson(request.headers)},
                           {"body", QString::fromLatin1(request.body.toBase64())},
                           {"bodySize", request.bodySize},
                           {"bodySha256", QString::fromLatin1(request.bodySha256)},
                           {"multipart", request.multipart},
                           {"parts", parts},
                           {"userId", request.userId},
                           {"ids", ids}};
    QFile file(folder.filePath(QLatin1String(kJournalName)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // The compact form escapes line breaks inside strings, so each entry takes exactly one line,
    // as read() expects.
    const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    return file.write(bytes) == bytes.size() && file.flush();
}

QList<JournalEntry> RequestJournal::read() const
{
    std::lock_guard lock(m_mutex);
    const QDir folder(m_folder);
    QFile file(folder.filePath(QLatin1String(kJournalName)));
    QList<JournalEntry> entries;
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    while (!file.atEnd()) {
        // A line that does not parse gives an empty object and is passed over.
        const QJsonObject line = QJsonDocument::fromJson(file.readLine()).object();
        if (line.isEmpty())
            continue;
        JournalEntry entry;
        entry.at = line.value("at").toInteger();
        RecordedRequest &request = entry.request;
        request.method = line.value("method").toString();
        request.path = line.value("path").toString();
        request.query = line.value("query").toString().toLatin1();
        // Only the raw query is stored, so the decoded items are rebuilt here. An empty query
        // still splits into one empty item, which is skipped.
        for (const QByteArray &item : request.query.split('&')) {
            if (item.isEmpty())
                continue;
            const qsizetype equals = item.indexOf('=');
            const auto decoded = [](QByteArray text) {
                // The plus signs are replaced before the percent decoding, so that an encoded plus
                // survives: "b+c%2Bd" becomes "b c+d".
                return QUrl::fromPercentEncoding(text.replace('+', ' '));
            };
            request.queryItems.append({decoded(item.left(equals)),
                                       equals < 0 ? QString() : decoded(item.mid(equals + 1))});
        }
        request.headers = pairsFromJson(line.value("headers").toArray());
        request.body = QByteArray::fromBase64(line.value("body").toString().toLatin1());
        request.bodySize = line.value("bodySize").toInteger();
        request.bodySha256 = line.value("bodySha256").toString().toLatin1();
        request.multipart = line.value("multipart").toBool();
        request.userId = line.value("userId").toString();
        bool whole = true;
        for (const QJsonValue &value : line.value("parts").toArray()) {
            const QJsonObject object = value.toObject();
            RecordedPart part;
            part.name = object.value("name").toString();
            part.fileName = object.value("fileName").toString();
            part.contentType = object.value("contentType").toString();
            part.size = object.value("size").toInteger();
            part.sha256 = object.value("sha256").toString().toLatin1();
            if (part.fileName.isEmpty()) {
                part.content =
                    QByteArray::fromBase64(object.value("content").toString().toLatin1());
            } else {
                // Looks for the whole file first, then for the ".head" one. The size comes from
                // the line, so complete() still reports a cut file as incomplete.
                QFile kept(folder.filePath(QLatin1String(kFilesName) + QLatin1Char('/') +
                                           QString::fromLatin1(part.sha256)));
                if (!kept.exists())
                    kept.setFileName(kept.fileName() + QStringLiteral(".head"));
                // One file that cannot be opened clears the flag for good, and the whole entry is
                // left out below.
                whole = whole && kept.open(QIODevice::ReadOnly);
                part.content = kept.readAll();
            }
            request.parts.append(part);
        }
        for (const QJsonValue &id : line.value("ids").toArray())
            entry.ids.append(id.toString());
        // A request whose files went missing would be answered as a different one.
        if (whole)
            entries.append(entry);
    }
    return entries;
}

/*
 * Turns HTTP exchanges into debug text in which the values of secret fields are replaced by a
 * fixed mask. logRequest, logRedirect and logReply first ask the logger whether debug detail is
 * written, then put their text together from the static masking functions, which share no state.
 * Header values are judged by isSecretHeader; URL parameters, form parts and JSON keys by
 * isSecretName. A reply body goes through maskBody, which picks a JSON walk, a split into form
 * pairs or a regular-expression scrub.
 */
#include "api_request_logger.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

// Long bodies are cut in the log; masking runs on the whole body first.
constexpr qsizetype kMaxLoggedChars = 16 * 1024;
// A body past this is not parsed to be masked: reading a list of megabytes
// into objects and writing it out again only to keep its first lines would
// hold the window. Its beginning is masked as text instead (as a cut body is).
constexpr qsizetype kMaxParsedBytes = 256 * 1024;

// Counts UTF-16 units, not bytes: a text of 20,000 comes back as its first 16,384 plus a note of
// the total, while one of exactly 16,384 is left whole.
QString cut(const QString &text)
{
    if (text.size() <= kMaxLoggedChars)
        return text;
    return text.left(kMaxLoggedChars) + QStringLiteral("… (%1 characters in all)").arg(text.size());
}

// Plus signs are turned first, so that an encoded plus survives: "a%2Bb+c" gives "a+b c". Callers
// only test the result; the log keeps the name as it was spelled.
QString decodeFormName(QString name)
{
    name.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(name.toUtf8());
}

// Name/value pairs in text that is not valid JSON (a cut or malformed body):
// "name": value and name=value.
QString scrubText(QString text)
{
    static const QRegularExpression jsonPair(
        QStringLiteral(R"re("((?:[^"\\]|\\.)*)"(\s*:\s*)("(?:[^"\\]|\\.)*"|[^,}\]\s]*))re"));
    static const QRegularExpression formPair(
        QStringLiteral(R"re(([^\s=&?"'<>]+)=([^\s&"'<>]*))re"));

    // The match offsets belong to the text as it was searched, so the result grows in out and text
    // is replaced only at the end. A pair with an ordinary name does not move last, so it is
    // copied along with the next stretch.
    const auto replaceAll = [&text](const QRegularExpression &re, int nameGroup, int valueGroup) {
        QString out;
        qsizetype last = 0;
        auto it = re.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            if (!ApiRequestLogger::isSecretName(decodeFormName(m.captured(nameGroup))))
                continue;
            out += QStringView(text).mid(last, m.capturedStart(valueGroup) - last);
            // A quoted value stays quoted: "otp": "1234" becomes "otp": "***", while "otp": 1234
            // becomes "otp": ***.
            out += m.captured(valueGroup).startsWith(QLatin1Char('"'))
                       ? QStringLiteral("\"%1\"").arg(ApiRequestLogger::mask())
                       : ApiRequestLogger::mask();
            last = m.capturedEnd(valueGroup);
        }
        out += QStringView(text).mid(last);
        text = out;
    };
    replaceAll(jsonPair, 1, 3);
    // This pass also reaches pairs inside JSON strings: in "link": "/a?token=x" the first pass
    // leaves link alone, and this one masks the x.
    replaceAll(formPair, 1, 2);
    return text;
}

} // namespace

ApiRequestLogger::ApiRequestLogger(QString clientName)
    : m_clientName(std::move(clientName))
    , m_logger("talvyn.http")
{}

// The two long words match anywhere, so "newPassword" and "access_token" count. The others must be
// the whole name, or "compass" would be masked for its "pass".
bool ApiRequestLogger::isSecretName(const QString &name)
{
    const QString n = name.trimmed().toLower();
    // "signed" is the forwarder's signature of a portal sign-in: a credential
    // like the signature header it becomes.
    return n.contains(QLatin1String("password")) || n.contains(QLatin1String("token")) ||
           n == QLatin1String("otp") || n == QLatin1String("signature") ||
           n == QLatin1String("signed") || n == QLatin1String("authorization") ||
           n == QLatin1String("pass");
}

bool ApiRequestLogger::isSecretHeader(const QString &name)
{
    const QString n = name.trimmed().toLower();
    return n == QLatin1String("authorization") || n == QLatin1String("tc-x-signature") ||
           n == QLatin1String("tc-x-token") || n == QLatin1String("cookie") ||
           n == QLatin1String("set-cookie");
}

QString ApiRequestLogger::maskHeaderValue(const QString &name, const QString &value)
{
    return isSecretHeader(name) ? mask() : value;
}

QString ApiRequestLogger::maskFormEncoded(const QString &text)
{
    QStringList pairs = text.split(QLatin1Char('&'));
    for (QString &pair : pairs) {
        // The name is decoded only for the test, so "pass%77ord=x" is recognised and becomes
        // "pass%77ord=***". A pair without "=" or with an empty name is kept as it is.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq > 0 && isSecretName(decodeFormName(pair.left(eq))))
            pair = pair.left(eq + 1) + mask();
    }
    return pairs.join(QLatin1Char('&'));
}

QString ApiRequestLogger::maskUrl(const QString &url)
{
    const qsizetype q = url.indexOf(QLatin1Char('?'));
    if (q < 0)
        return url;
    // The fragment is kept out of the last parameter's value: in "/a?token=x#top", q is 2 and end
    // is 10, so the 7 characters "token=x" are masked and "#top" is put back.
    qsizetype end = url.indexOf(QLatin1Char('#'), q);
    if (end < 0)
        end = url.size();
    return url.left(q + 1) + maskFormEncoded(url.mid(q + 1, end - q - 1)) + url.mid(end);
}

QJsonValue ApiRequestLogger::maskJson(const QJsonValue &value)
{
    if (value.isObject()) {
        QJsonObject obj = value.toObject();
        // A secret key loses its whole value, nested objects and arrays included, without a walk
        // inside. obj is a copy, so masking for the log does not alter the JSON the caller holds.
        for (auto it = obj.begin(); it != obj.end(); ++it)
            it.value() = isSecretName(it.key()) ? QJsonValue(mask()) : maskJson(it.value());
        return obj;
    }
    if (value.isArray()) {
        QJsonArray arr = value.toArray();
        for (auto it = arr.begin(); it != arr.end(); ++it)
            *it = maskJson(*it);
        return arr;
    }
    return value;
}

// JSON is tried whatever the content type says, so a mislabelled JSON body is still masked by key.
// The content type only decides how a body that did not parse is treated.
QString ApiRequestLogger::maskBody(const QByteArray &body, const QString &contentType)
{
    if (body.isEmpty())
        return {};
    if (body.size() > kMaxParsedBytes) {
        // Cut on a character's start, so the kept text does not end in half of one.
        qsizetype end = qMin(body.size(), kMaxLoggedChars);
        // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character starts
        // at 16,383, byte 16,384 is its second, so the cut moves back to 16,383 and drops the
        // character whole.
        while (end > 0 && end < body.size() && (uchar(body.at(end)) & 0xC0) == 0x80)
            --end;
        return scrubText(QString::fromUtf8(body.left(end))) +
               QStringLiteral("… (%1 bytes in all)").arg(body.size());
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error == QJsonParseError::NoError) {
        const QJsonValue masked =
            maskJson(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
        return QString::fromUtf8(
            masked.isObject() ? QJsonDocument(masked.toObject()).toJson(QJsonDocument::Compact)
                              : QJsonDocument(masked.toArray()).toJson(QJsonDocument::Compact));
    }
    const QString text = QString::fromUtf8(body);
    if (contentType.contains(QLatin1String("x-www-form-urlencoded"), Qt::CaseInsensitive))
        return maskFormEncoded(text.trimmed());
    return scrubText(text);
}

QString ApiRequestLogger::describeForm(const MultipartForm &form)
{
    QStringList lines;
    for (const MultipartPart &part : form.parts) {
        if (part.isFile()) {
            // The file's contents are not read: its size comes from the disk at the time of
            // logging, and is 0 when the file does not exist.
            lines << QStringLiteral("%1: file \"%2\" (%3, %4 bytes)")
                         .arg(part.name,
                              part.fileName,
                              part.contentType.isEmpty()
                                  ? QStringLiteral("application/octet-stream")
                                  : part.contentType)
                         .arg(QFileInfo(part.filePath).size());
        } else {
            lines << QStringLiteral("%1: %2").arg(part.name,
                                                  isSecretName(part.name) ? mask() : part.value);
        }
    }
    return lines.join(QStringLiteral("\n    "));
}

QString ApiRequestLogger::headersText(const QList<std::pair<QString, QString>> &headers) const
{
    QStringList lines;
    for (const auto &[name, value] : headers)
        lines << QStringLiteral("%1: %2").arg(name, maskHeaderValue(name, value));
    return lines.join(QStringLiteral("\n    "));
}

void ApiRequestLogger::logRequest(const QByteArray &method,
                                  const QString &url,
                                  const HeaderList &headers,
                                  const RequestBody &body) const
{
    // Asked before anything else, so that no body is masked and written out as text only to be
    // thrown away.
    if (!m_logger.writes(QtDebugMsg))
        return;
    // All values go in with one arg() call: with chained calls, a "%20" in the URL could be taken
    // for a place marker.
    QString text =
        QStringLiteral("[%1] --> %2 %3\n  headers:\n    %4")
            .arg(m_clientName, QString::fromLatin1(method), maskUrl(url), headersText(headers));
    if (const auto *json = std::get_if<QJsonObject>(&body)) {
        text += QStringLiteral("\n  body: ") +
                cut(QString::fromUtf8(
                    QJsonDocument(maskJson(*json).toObject()).toJson(QJsonDocument::Compact)));
    } else if (const auto *ordered = std::get_if<OrderedJsonObject>(&body)) {
        // toObject() gives a QJsonObject, so the log shows the keys sorted and not in the order
        // they are sent.
        text += QStringLiteral("\n  body: ") +
                cut(QString::fromUtf8(QJsonDocument(maskJson(ordered->toObject()).toObject())
                                          .toJson(QJsonDocument::Compact)));
    } else if (const auto *form = std::get_if<MultipartForm>(&body)) {
        text += QStringLiteral("\n  multipart:\n    ") + describeForm(*form);
    }
    m_logger.d(text);
}

void ApiRequestLogger::logRedirect(const QString &from,
                                   const QString &to,
                                   bool credentialsDropped) const
{
    if (!m_logger.writes(QtDebugMsg))
        return;
    m_logger.d(QStringLiteral("[%1] redirect %2 -> %3%4")
                   .arg(m_clientName,
                        maskUrl(from),
                        maskUrl(to),
                        credentialsDropped ? QStringLiteral(" (other origin: credentials dropped)")
                                           : QString()));
}

void ApiRequestLogger::logReply(const QByteArray &method,
                                const QString &url,
                                const ApiReply &reply,
                                bool bytesReply) const
{
    if (!m_logger.writes(QtDebugMsg))
        return;
    // The URL goes in with the last arg() call on either branch, so percent escapes in it are not
    // filled in by a later one.
    const QString line =
        reply.ok
            ? QStringLiteral("[%1] <-- %2 %3 %4")
                  .arg(m_clientName)
                  .arg(reply.statusCode())
                  .arg(QString::fromLatin1(method), maskUrl(url))
            : QStringLiteral("[%1] <-- failed %2 %3: %4")
                  .arg(m_clientName, QString::fromLatin1(method), maskUrl(url), reply.errorText);
    QString text = line;
    if (reply.response) {
        QList<std::pair<QString, QString>> headers;
        // A header that came several times gets one line per value, each masked by the same name.
        for (auto it = reply.response->headers.cbegin(); it != reply.response->headers.cend(); ++it)
            for (const QString &value : it.value())
                headers.append({it.key(), value});
        text += QStringLiteral("\n  headers:\n    ") + headersText(headers);
        const QString contentType =
            reply.response->headers.value(QStringLiteral("content-type")).join(',');
        // A download is logged by size alone. A success has its bytes in download, while a failure
        // is measured by body.
        if (bytesReply) {
            const qint64 size =
                reply.ok ? reply.response->download.size() : qint64(reply.response->body.size());
            text += QStringLiteral("\n  body: [%1 bytes]").arg(size);
        } else if (!reply.response->body.isEmpty()) {
            text += QStringLiteral("\n  body: ") + cut(maskBody(reply.response->body, contentType));
        }
    }
    // A failure too is developers' detail: the caller tells what it means.
    m_logger.d(text);
}

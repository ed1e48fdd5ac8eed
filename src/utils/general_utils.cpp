#include "general_utils.h"

#include "utils/picked_file_notifier.h"

#include <QLoggingCategory>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <optional>

Q_LOGGING_CATEGORY(lcUtils, "talvyn.utils")

namespace {

const QString kFallbackName = QStringLiteral("file");
const QString kPaymentProofName = QStringLiteral("payment_proof.png");
constexpr qsizetype kMaxNameLength = 255;

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The bytes that %XX escapes stand for, other characters as UTF-8; nothing when
// a '%' is not followed by two hex digits.
std::optional<QByteArray> percentDecode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            bytes += text.sliced(i, 1).toUtf8();
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += char(high * 16 + low);
        i += 2;
    }
    return bytes;
}

std::optional<QString> decodeUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool hasBadPercentEscape(QStringView text)
{
    for (qsizetype i = text.indexOf(u'%'); i >= 0; i = text.indexOf(u'%', i + 1)) {
        if (i + 2 >= text.size() || hexValue(text[i + 1]) < 0 || hexValue(text[i + 2]) < 0)
            return true;
    }
    return false;
}

QString lastPathSegment(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.sliced(cut + 1);
}

// A name made of dots and blanks only ("..", " . ") names nothing.
bool namesNothing(const QString &name)
{
    return std::all_of(
        name.cbegin(), name.cend(), [](QChar c) { return c == u'.' || c.isSpace(); });
}

// RFC 5987 ext-value: charset'language'percent-encoded, in UTF-8 or ISO-8859-1.
std::optional<QString> decodeExtendedValue(const QString &value)
{
    const qsizetype firstQuote = value.indexOf(u'\'');
    const qsizetype secondQuote = firstQuote < 0 ? -1 : value.indexOf(u'\'', firstQuote + 1);
    if (secondQuote < 0)
        return std::nullopt;
    const QString charset = value.first(firstQuote).toLower();
    const QStringView encoded = QStringView(value).sliced(secondQuote + 1);
    const bool printableAscii = std::all_of(encoded.begin(), encoded.end(), [](QChar c) {
        return c.unicode() > 0x20 && c.unicode() < 0x7f;
    });
    if (!printableAscii)
        return std::nullopt;
    const std::optional<QByteArray> bytes = percentDecode(encoded);
    if (!bytes)
        return std::nullopt;
    if (charset == u"utf-8" || charset == u"utf8")
        return decodeUtf8(*bytes);
    if (charset == u"iso-8859-1")
        return QString::fromLatin1(*bytes);
    return std::nullopt;
}

struct DispositionParameter
{
    QString name; // lower case
    QString value;
    bool quoted = false;
};

bool isLinearSpace(QChar c)
{
    return c == u' ' || c == u'\t';
}

/*
 * The parameters after the disposition type (which ends at the first ';').
 * A quoted value runs to its closing quote, a backslash escaping the next
 * character, so a ';' inside it is part of the value; anything between the
 * closing quote and the next ';' is ignored. A value whose quote never closes is
 * dropped. Words without '=' and empty slots are skipped.
 */
QList<DispositionParameter> dispositionParameters(const QString &value, QString *error)
{
    QList<DispositionParameter> parameters;
    const qsizetype n = value.size();
    qsizetype i = value.indexOf(u';');
    if (i < 0)
        return parameters;
    ++i;
    while (i < n) {
        qsizetype j = i;
        while (j < n && value[j] != u'=' && value[j] != u';')
            ++j;
        if (j == n || value[j] == u';') {
            i = j + 1;
            continue;
        }
        DispositionParameter parameter;
        parameter.name = value.sliced(i, j - i).trimmed().toLower();
        i = j + 1;
        while (i < n && isLinearSpace(value[i]))
            ++i;
        if (i < n && value[i] == u'"') {
            bool closed = false;
            for (++i; i < n; ++i) {
                if (value[i] == u'\\' && i + 1 < n) {
                    parameter.value += value[++i];
                } else if (value[i] == u'"') {
                    closed = true;
                    break;
                } else {
                    parameter.value += value[i];
                }
            }
            while (i < n && value[i] != u';')
                ++i;
            ++i;
            if (!closed) {
                *error = QStringLiteral("the quoted value of %1 is not closed").arg(parameter.name);
                continue;
            }
            parameter.quoted = true;
        } else {
            j = value.indexOf(u';', i);
            if (j < 0)
                j = n;
            parameter.value = value.sliced(i, j - i).trimmed();
            i = j + 1;
        }
        parameters.append(parameter);
    }
    return parameters;
}

// The file name a content-disposition value names, as the server wrote it.
QString dispositionFilename(const QString &value, QString *error)
{
    std::optional<QString> plain;
    std::optional<QString> extended;
    bool extendedSeen = false;
    for (const DispositionParameter &parameter : dispositionParameters(value, error)) {
        if (parameter.name == u"filename*" && !extendedSeen) {
            // Only the first filename* counts, even when it cannot be decoded.
            extendedSeen = true;
            if (!parameter.quoted)
                extended = decodeExtendedValue(parameter.value);
            if (!extended)
                *error = QStringLiteral("the filename* value cannot be decoded");
        } else if (parameter.name == u"filename" && !plain) {
            QString name = parameter.value;
            // Some servers wrap an unquoted name in single quotes.
            if (!parameter.quoted && name.size() >= 2 && name.startsWith(u'\'') &&
                name.endsWith(u'\''))
                name = name.sliced(1, name.size() - 2);
            plain = name;
        }
    }
    return extended.value_or(plain.value_or(QString()));
}

QString filenameFromDispositionValue(const std::optional<QString> &value)
{
    if (!value)
        return QString();
    QString error;
    const QString name = lastPathSegment(dispositionFilename(*value, &error)).trimmed();
    if (!error.isEmpty())
        qCWarning(lcUtils).noquote() << "Error extracting filename from headers:" << error;
    if (namesNothing(name))
        return QString();
    const QString safe = GeneralUtils::sanitizeFilename(name);
    qCDebug(lcUtils).noquote() << "Extracted filename:" << safe;
    return safe;
}

bool isContentDisposition(const QString &headerName)
{
    return headerName.compare(u"content-disposition", Qt::CaseInsensitive) == 0;
}

bool isReservedDeviceName(const QString &base)
{
    static const QStringList reserved = [] {
        QStringList names{QStringLiteral("CON"),
                          QStringLiteral("PRN"),
                          QStringLiteral("AUX"),
                          QStringLiteral("NUL")};
        for (int i = 1; i <= 9; ++i)
            names << QStringLiteral("COM%1").arg(i) << QStringLiteral("LPT%1").arg(i);
        return names;
    }();
    return reserved.contains(base.toUpper());
}

bool isControl(QChar c)
{
    // C0, DEL and the C1 range, which Windows accepts but no file name needs.
    const char16_t u = c.unicode();
    return u <= 0x1f || (u >= 0x7f && u <= 0x9f);
}

bool isTrimmedAtEnds(QChar c)
{
    return c == u'.' || c.isSpace() || c == QChar(0xfeff);
}

// The first length units of text, one less when that would split a surrogate pair.
QString leftWholeCharacters(const QString &text, qsizetype length)
{
    if (length > 0 && length < text.size() && text[length - 1].isHighSurrogate())
        --length;
    return text.first(std::min(length, text.size()));
}

// Embedding, override and isolate controls: they can show "\u202Egpj.exe" as
// "exe.jpg", so a name never keeps them.
bool isBidiControl(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069);
}

// The invisible direction marks (left-to-right, right-to-left, Arabic letter
// mark) reorder what is shown just as well; they go without a trace.
bool isDirectionMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200e || u == 0x200f || u == 0x061c;
}

QString withoutTrimmedStart(const QString &text)
{
    qsizetype begin = 0;
    while (begin < text.size() && isTrimmedAtEnds(text[begin]))
        ++begin;
    return text.sliced(begin);
}

QString withoutTrimmedEnd(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && isTrimmedAtEnds(text[end - 1]))
        --end;
    return text.first(end);
}

// Blanks and dots right before the extension ("laporan .pdf") go. The start is
// trimmed, so something of the base stays.
QString withoutBlanksBeforeExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0)
        return name;
    return withoutTrimmedEnd(name.first(dot)) + name.sliced(dot);
}

// At most kMaxNameLength units, the extension kept when it is short enough. The
// blanks and dots the cut leaves at the end of what remains go after it, so the
// result is as trimmed as its input.
QString cutToMaxLength(const QString &name)
{
    if (name.size() <= kMaxNameLength)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name.sliced(dot);
    if (!extension.isEmpty() && extension.size() < 250)
        return withoutTrimmedEnd(
                   leftWholeCharacters(name.first(dot), kMaxNameLength - extension.size())) +
               extension;
    // A long extension goes with the cut; a dot of the base may now be the last
    // one, and a blank before it would go on a second pass.
    return withoutBlanksBeforeExtension(
        withoutTrimmedEnd(leftWholeCharacters(name, kMaxNameLength)));
}

/*
 * A stored file's name as the user gave it, to show: it names the file and is
 * never a path (a copy saved from it is named through sanitizeFilename), so
 * the signs Windows keeps out of its file names stay ('"', ':', '?'). Only what
 * cannot be shown on a line or would show as something else goes: control and
 * bidirectional characters become "_", direction marks go; a name of dots and
 * blanks alone names nothing, and a long one is cut to 255 units keeping its
 * extension.
 */
QString shownName(const QString &name)
{
    QString shown = name;
    shown.removeIf(isDirectionMark);
    for (QChar &c : shown) {
        if (isControl(c) || isBidiControl(c))
            c = u'_';
    }
    return namesNothing(shown) ? kFallbackName : cutToMaxLength(shown);
}

} // namespace

QString GeneralUtils::extractFilenameFromHeaders(const QMap<QString, QStringList> &headers)
{
    std::optional<QString> value;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        if (isContentDisposition(it.key()) && !it.value().isEmpty())
            value = it.value().first();
    }
    return filenameFromDispositionValue(value);
}

QString GeneralUtils::extractFilenameFromHeaders(const QMap<QString, QString> &headers)
{
    std::optional<QString> value;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        if (isContentDisposition(it.key()))
            value = it.value();
    }
    return filenameFromDispositionValue(value);
}

QString GeneralUtils::extractFilenameFromUrl(const QString &url)
{
    const QUrl parsed(url);
    QString error;
    if (!parsed.isValid())
        error = QStringLiteral("the address cannot be parsed");
    else if (hasBadPercentEscape(url))
        error = QStringLiteral("the address holds a bad percent escape");
    std::optional<QString> decoded;
    if (error.isEmpty()) {
        const QString segment = lastPathSegment(parsed.path(QUrl::FullyEncoded));
        if (const std::optional<QByteArray> bytes = percentDecode(segment))
            decoded = decodeUtf8(*bytes);
        if (!decoded)
            error = QStringLiteral("the file name is not valid UTF-8");
    }
    if (!error.isEmpty()) {
        // The address itself stays out of the log: it may carry an access token.
        qCWarning(lcUtils).noquote() << "Error extracting filename from URL:" << error;
        return kFallbackName;
    }
    // A decoded %2F must not smuggle a folder into the name.
    const QString name = shownName(lastPathSegment(*decoded));
    return name.contains(u'.') ? name : kFallbackName;
}

PickedFileNotifier *GeneralUtils::createFileNotifierFromUrl(const QString &url, QObject *parent)
{
    QString name = extractFilenameFromUrl(url);
    if (!name.contains(u'.'))
        name = kPaymentProofName;
    return new PickedFileNotifier(PickedFile{name, 0, std::nullopt, url}, parent);
}

// Beyond the rules in the header: direction marks (U+200E, U+200F, U+061C)
// go without a trace, blanks and dots right before the extension go, and the
// device name is the part before the first dot, as Windows reads it.
QString GeneralUtils::sanitizeFilename(const QString &name)
{
    if (name.isEmpty())
        return name;

    static const QString reservedCharacters = QStringLiteral("<>:\"|?*/\\");
    QString safe = name;
    safe.removeIf(isDirectionMark);
    for (QChar &c : safe) {
        if (reservedCharacters.contains(c) || isControl(c) || isBidiControl(c))
            c = u'_';
    }
    safe = withoutBlanksBeforeExtension(withoutTrimmedEnd(withoutTrimmedStart(safe)));
    safe = cutToMaxLength(safe);

    // Windows takes the part before the first dot, blanks after it ignored, as
    // the device: "AUX.pdf", "aux .tar.gz".
    const qsizetype firstDot = safe.indexOf(u'.');
    const QString stem = withoutTrimmedEnd(firstDot < 0 ? safe : safe.first(firstDot));
    if (isReservedDeviceName(stem)) {
        const QString extension = firstDot < 0 ? QString() : safe.sliced(firstDot);
        // Only a long extension after a device name is cut again; the "_file" it
        // keeps means no device name can come back.
        safe = cutToMaxLength(stem + QStringLiteral("_file") + extension);
    }
    return safe.isEmpty() ? kFallbackName : safe;
}

QString GeneralUtils::formatStringConstantCase(const QString &code)
{
    if (code.isEmpty())
        return QStringLiteral("N/A");
    QStringList words = code.split(u'_');
    for (QString &word : words) {
        if (!word.isEmpty())
            word = word.first(1).toUpper() + word.sliced(1).toLower();
    }
    return words.join(u' ');
}

QString GeneralUtils::oneLine(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue; // one blank for the pair, given by its \n
        const bool breaks = c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f' ||
                            c == QChar(0x85) || c == QChar::LineSeparator ||
                            c == QChar::ParagraphSeparator;
        line.append(breaks ? QChar(u' ') : c);
    }
    return line;
}
